#pragma once
// Stored texts of any length, shown as far as a control can show them. Another tool may write a name,
// an address or a note of a million characters into the database; laying such a text out whole (a
// list row, a label, a tooltip, a message) holds the window for seconds, and no such control shows more
// than a screenful of it anyway: it is given the text's beginning, cut at a whole character.
//
// A text box is different: what it shows a person may change, and what nobody changed must go back to
// the database byte for byte. A box gives back other characters than it was given (a multi-line box
// turns CR LF, a lone CR and the Unicode line and paragraph separators into LF and a non-breaking space
// into a space), and one line of a million characters holds a box for seconds at every key. So a box
// is given the text as it shows it (`Shown`): a multi-line box the whole text with its line ends as
// the box writes them and any line too long to lay out at once broken for showing only, a one-line box
// the whole text, or of a text too long to lay out at once its beginning and "…" standing for the
// rest. stored() turns what the box holds back into the text to store: the stored text while the box
// is unchanged; else the box's text, with the parts before and after what the person changed taken
// from the stored text as they were (so "…" kept keeps the rest, and "…" deleted deletes it).

#include <QChar>
#include <QList>
#include <QMetaType>
#include <QString>

namespace LongText {

// The most a one-line control lays out (a list row, a grid cell, a label, a tooltip): more than any
// screen shows on one line.
inline constexpr int kLine = 1000;
// The most a message quotes of a stored text (an address it could not open).
inline constexpr int kQuote = 200;
// The longest line a text box lays out in one piece: a box stays quick to open and to type in up to
// this, and slows with the length of its longest line beyond it.
inline constexpr int kBox = 10000;

// Whether the text is longer than `limit` characters.
inline bool isLong(const QString& text, int limit) { return text.size() > limit; }
// The first `limit` characters (one fewer when the last would be half a character); the text itself
// when it is no longer.
QString beginning(const QString& text, int limit);
// The text for a one-line control or a message: whole when it is no longer than `limit`, else its
// beginning ended with "…".
QString line(const QString& text, int limit = kLine);

// A stored text as a text box shows it.
struct Shown {
    // A stretch where the shown text and the stored one differ in length: a CR LF shown as one line
    // end, a line broken for showing (stored as nothing), "…" standing for the rest.
    struct Stretch {
        int shown = 0, shownLength = 0;
        int stored = 0, storedLength = 0;
    };
    QString whole;  // as stored
    QString text;   // as the box shows it, and gives it back unchanged
    // The invisible character that marks a line break made only for showing (one the stored text does
    // not hold); none when no line was broken.
    QChar softBreak;
    QList<Stretch> stretches;  // in order
    // False when the box gave back other characters than it was given in ways not known here: then an
    // unchanged box stores the stored text and a changed one what it holds.
    bool mapped = true;
};

// How a multi-line box shows `whole`.
Shown forBox(const QString& whole);
// How a one-line box shows `whole`.
Shown forLine(const QString& whole);
// The text to store for what the box holds (`boxText`).
QString stored(const Shown& shown, const QString& boxText);

}  // namespace LongText

Q_DECLARE_METATYPE(LongText::Shown)
