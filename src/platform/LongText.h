#pragma once
// Stored texts of any length, shown as far as a control can show them. Another tool may write a name,
// an address or a note of a million characters into the database; laying such a text out whole (a
// list row, a label, a tooltip, a message) holds the window for seconds, and no such control shows more
// than a screenful of it anyway: it is given the text's beginning, cut at a whole character.
//
// A text box is different: what it shows a person may change, and what nobody changed must go back to
// the database byte for byte. A box gives back other characters than it was given (a multi-line box
// ends a line at CR LF, a lone CR and the Unicode line and paragraph separators, and gives each back as
// LF), and one line of a million characters holds a box for seconds at every key. So a box is given the
// text as it shows it (`Shown`): a multi-line box the whole text with its line ends as the box writes
// them and any line too long to lay out at once broken for showing only, a one-line box the whole text,
// or of a text too long to lay out at once its beginning and "…" standing for the rest.
//
// A multi-line box keeps the stored text up to date with each change as it happens (`Edits`): every
// character nobody touched keeps its stored form wherever the changes are, and a break made for showing
// is no character of the text. A one-line box's "…" is followed edit by edit (HiddenRest): kept, it
// keeps the rest; deleted or replaced, it takes the rest with it.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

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

// A stored text read as its bytes. Another tool may store bytes that are not UTF-8 (a stray byte, an
// overlong form, a surrogate written as bytes); read as text they would become U+FFFD and be written
// back so. Here each such byte becomes a character no text holds, a lone low surrogate from U+DC80 to
// U+DCFF, which `bytesOf` writes back as the byte: every character nobody touched keeps its bytes.
QString fromBytes(const QByteArray& bytes);
// The bytes to store of a text read by `fromBytes` and perhaps changed since.
QByteArray bytesOf(const QString& text);
// The text with each lone surrogate as U+FFFD, as a control shows it and other programs take it.
QString readable(const QString& text);
// readable(fromBytes(bytes)), reading the bytes once where they are UTF-8 throughout.
QString readableFromBytes(const QByteArray& bytes);

// A stored text as a text box shows it.
struct Shown {
    // A stretch where the shown text and the stored one differ in length: a CR LF shown as one line
    // end, a line end made for showing (stored as nothing), "…" standing for the rest.
    struct Stretch {
        int shown = 0, shownLength = 0;
        int stored = 0, storedLength = 0;
    };
    QString whole;             // as stored
    QString text;              // as the box shows it, and gives it back unchanged
    QList<Stretch> stretches;  // in order
};

// How a multi-line box shows `whole`: its line ends as LF, and a line too long to lay out at once in
// pieces, each after the first following an LF made for showing only.
Shown forBox(const QString& whole);
// How a one-line box shows `whole`.
Shown forLine(const QString& whole);

// A stored text as a multi-line box shows it, kept up to date as the box changes: each change is
// applied to the stored text where it happened, so every character nobody touched keeps its stored
// form, and a line end made for showing is stored as nothing.
class Edits {
public:
    Edits() = default;
    // `boxText`: what the box shows, given `shown.text` (line ends as LF). Should the box show
    // something else, the stored text is kept while nothing changes, and a change stores what the box
    // holds.
    Edits(const Shown& shown, const QString& boxText);

    const QString& shown() const { return m_now.shown; }
    // The text to store.
    const QString& stored() const { return m_kept ? m_whole : m_now.stored; }
    // Whether the shown character at `place` is a line end made only for showing.
    bool isShowBreak(int place) const;
    // The stored characters of what the box shows from `from` to `to`.
    QString storedBetween(int from, int to) const;

    // What made a change: the person's edit, or the box undoing or redoing earlier ones.
    enum class By { Edit, Undo, Redo };
    // A shown text and the stored one with the stretches where they differ in length (relative).
    struct Piece {
        QString shown, stored;
        QList<Shown::Stretch> stretches;
    };

    // What the box showed from `at` on, `removed` characters of it, became `added` (line ends as LF).
    // `pasted`: the text pasted or dropped there as the box was given it (`forPaste`), its stored form
    // the text as its source held it, kept as it is where the box shows it as `added`. Undo and Redo
    // give back each change they take back or make again as it was stored, so what is stored is
    // always what the box shows.
    void change(int at, int removed, const QString& added, const Piece& pasted = {}, By by = By::Edit);

    // Where what the latest change added is shown: from `first`, `second` characters (none after a
    // change that added nothing, and after Undo and Redo).
    std::pair<int, int> lastAdded() const { return m_lastAdded; }

private:
    std::optional<Piece> pastedIn(int at, int removed, const QString& added, const Piece& pasted) const;
    bool replay(int at, int removed, const QString& added, By by);

    Piece m_now;
    // One change: what was shown from `at` on (`before`) became `after`, each with its stored form.
    struct Step {
        int at;
        Piece before, after;
    };
    QList<Step> m_done;    // changes made, latest last, for Undo
    QList<Step> m_undone;  // changes undone, the next to redo last
    std::pair<int, int> m_lastAdded{0, 0};
    QString m_whole;
    bool m_kept = false;  // the box showed other characters: the stored text until something changes
};

// How a multi-line box is given a text pasted or dropped into a line that holds `before` characters
// ahead of the place and `after` behind it: as `forBox` shows a stored text, its line ends as LF, and
// where the line it makes would be too long to lay out at once, in pieces after line ends made for
// showing only (the first piece counting `before`, the rest of the line put in a piece of its own
// where it and the last piece are too long for one). Its stored form is `pasted` as it is.
Edits::Piece forPaste(const QString& pasted, int before, int after);

}  // namespace LongText
