#pragma once
// Stored texts of any length, shown as far as a control can show them. Another tool may write a name,
// an address or a note of a million characters into the database; laying such a text out whole (a
// list row, a label, a tooltip, a message, a text box) holds the window for seconds, and no control
// shows more than a screenful of it anyway. A control is given the text's beginning, cut at a whole
// character; what was stored stays as it is, and the window keeps the whole text to store or use.

#include <QString>

namespace LongText {

// The most a one-line control lays out (a list row, a grid cell, a label, a tooltip): more than any
// screen shows on one line.
inline constexpr int kLine = 1000;
// The most a message quotes of a stored text (an address it could not open).
inline constexpr int kQuote = 200;
// The most a text box lays out of a stored text: some pages to read.
inline constexpr int kBox = 10000;

// Whether the text is longer than `limit` characters.
inline bool isLong(const QString& text, int limit) { return text.size() > limit; }
// The first `limit` characters (one fewer when the last would be half a character); the text itself
// when it is no longer.
QString beginning(const QString& text, int limit);
// The text for a one-line control or a message: whole when it is no longer than `limit`, else its
// beginning ended with "…".
QString line(const QString& text, int limit = kLine);
// The text for a text box: whole when it is no longer than `limit`, else its beginning and a last line
// saying how many characters more are stored (and `note`, when given).
QString box(const QString& text, int limit = kBox, const QString& note = QString());

}  // namespace LongText
