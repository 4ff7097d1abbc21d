#pragma once
// The multi-line text box of a stored text (a diary entry, a comment, instructions, a description).
// It shows a text of any length, with any line ends, and stores what the person wrote and nothing
// else: the text is kept up to date with each change as the person makes it (LongText::Edits), so
// every character nobody touched keeps its stored form. A line too long to lay out at once is shown
// in pieces; the line ends between them are made for showing only: they are never stored, copied,
// cut or dragged out, and the keys that delete or step over a character pass them as if they were
// not there. Copy, cut and drag give the stored characters of what is chosen; a paste or drop that
// brings no text does nothing.

#include <QPlainTextEdit>

#include "platform/LongText.h"

class StoredTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit StoredTextBox(QWidget* parent = nullptr);

    // Shows `text` as stored (empty for a new record).
    void showStored(const QString& text);
    // The text to store: the stored text byte for byte while nobody changed it.
    QString stored() const { return m_edits.stored(); }
    // The stored characters of what the box shows from `from` to `to`.
    QString storedBetween(int from, int to) const { return m_edits.storedBetween(from, to); }
    // Where what the latest change added is shown: from `first`, `second` characters.
    std::pair<int, int> lastAdded() const { return m_edits.lastAdded(); }
    // Whether the change the box is making is Undo's or Redo's.
    bool undoing() const { return m_by != LongText::Edits::By::Edit; }

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void contentsChanged(int at, int removed, int added);
    // What the document holds from `from` to `to`, its paragraph ends as LF.
    QString documentText(int from, int to) const;
    // Moves the cursor past line ends made for showing before a key deletes or steps over a character.
    void passShowBreaks(QKeyEvent* event);
    void undoOrRedo(bool redo);
    // Whose change the document reports: the person's, or Undo's or Redo's.
    LongText::Edits::By m_by = LongText::Edits::By::Edit;

    LongText::Edits m_edits;
    bool m_showing = false;
    bool m_dropping = false;
    // What is being pasted or dropped, as the box is given it.
    LongText::Edits::Piece m_pasted;
};
