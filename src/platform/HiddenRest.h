#pragma once
// The hidden rest of a long stored name in a one-line box. A one-line box lays out a line whole; of a
// stored text longer than LongText::kBox it is given the beginning and "…" standing for the rest (a
// mark), and the rest is kept here while that mark is in the box, wherever the person's edits move it.
// An edit that takes the mark away takes the rest with it. A "…" the person typed or pasted, even one
// ending what replaced the whole text, is their own character: each edit is followed from the choice
// or the cursor it was made at, to know which "…" is a mark. Undo and Redo bring back a text the box
// held, with its marks.
//
// Copy and Cut of a choice that holds a mark carry the characters it stands for, and pasting them back
// brings them back behind a mark of their own (so a box may hold more than one). What deletes without a
// choice never takes a mark with the characters it stands for: Backspace after it or Delete before it
// deletes one of them, and so does an input method's delete of the character there (on-screen keyboards
// and several composition engines delete so instead of by the keys); a key or an input method's delete
// that takes a word or more stops at it. An input method's commit replaces as typing does.

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QPoint;
namespace LongText {
struct Shown;
}

class HiddenRest : public QObject {
public:
    // Shows the stored `text` in `box`: whole, or of a text too long to lay out at once its beginning
    // and a mark for the rest, the box's beginning in view. A text longer than the box's length limit
    // (another tool wrote it) is shown whole all the same; the limit holds what is typed.
    static void show(QLineEdit* box, const QString& text);
    // The text to store: the stored text byte for byte while the box shows it unchanged, else what the
    // box shows with each mark's rest in its place.
    static QString storedText(const QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HiddenRest(QLineEdit* box, const LongText::Shown& shown);
    static HiddenRest* of(const QLineEdit* box);

    // A "…" in the box at `at`, standing for the stored characters `rest`.
    struct Mark {
        int at;
        QString rest;
    };
    using Marks = QList<Mark>;
    // Where the box's cursor and choice stand.
    struct Place {
        int cursor = 0, selectionStart = -1, selectionLength = 0;
        bool operator==(const Place& other) const
        {
            return cursor == other.cursor && selectionStart == other.selectionStart &&
                   selectionLength == other.selectionLength;
        }
    };
    enum class By { Edit, Undo, Redo };

    QString stored() const;
    QString storedBetween(int from, int to) const;
    const Mark* markBetween(int from, int to, bool last = false) const;
    Place place() const;

    bool key(const QKeyEvent* key);
    bool inputMethod(const QInputMethodEvent* event);
    void undoOrRedo(bool redo);
    bool carry(bool cut);
    bool pasteBack();
    bool keepMarks(const QKeyEvent* key);
    bool deleteUpTo(int from, int to, bool back, bool copies = false);
    int wordEdge(bool back);
    void showMenu(const QPoint& at);

    void noteState();
    qsizetype heldState(size_t key, bool back) const;
    void follow(const QString& now);
    void followEdit(const QString& was, const QString& now);

    // What a box of a stored text last put on the clipboard where its choice held a mark: the stored
    // characters, and the text the clipboard was given (U+FFFD for a byte that is no character). Pasted
    // into such a box while the clipboard holds that text, the stored characters come back byte for
    // byte. One for all the boxes, as the clipboard is.
    struct Carried {
        QString put;
        QString stored;
    };
    static Carried s_carried;

    QLineEdit* m_box;
    QString m_whole;
    QString m_shown;
    QString m_followed;  // the text as the latest change followed left it
    bool m_mapped = true;
    Marks m_marks;                 // in the order they stand in the box
    std::optional<Mark> m_coming;  // the mark an edit made here puts in, where it goes
    // What the box held before the change it reports, and where its cursor and choice stood.
    QString m_before;
    Place m_at;
    By m_by = By::Edit;  // whose change the box reports: the person's edit, or their Undo or Redo
    // The texts the box held, oldest first, each with its marks and the place it was left from, and the
    // one it holds: Undo and Redo bring the marks back with the text. A text is kept as its hash.
    struct State {
        size_t key;
        Marks marks;
        Place left;
    };
    QList<State> m_states;
    qsizetype m_state = 0;
};
