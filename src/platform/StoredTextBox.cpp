#include "platform/StoredTextBox.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

StoredTextBox::StoredTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChange, this, &StoredTextBox::contentsChanged);
}

void StoredTextBox::showStored(const QString& text)
{
    const LongText::Shown shown = LongText::forBox(text);
    // The text is stored() while the box takes it in, for whoever follows its changes.
    m_edits = LongText::Edits(shown, shown.text);
    {
        QScopedValueRollback<bool> showing(m_showing, true);
        setPlainText(shown.text);
    }
    m_edits = LongText::Edits(shown, documentText(0, document()->characterCount() - 1));
}

QString StoredTextBox::documentText(int from, int to) const
{
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void StoredTextBox::contentsChanged(int at, int removed, int added)
{
    if (m_showing) return;
    const int length = document()->characterCount() - 1;
    const int from = std::clamp(at, 0, length);
    m_edits.change(at, removed, documentText(from, std::clamp(at + added, from, length)), m_pasted, m_by);
    // A change reported otherwise than it was made: the whole text is compared again, and what the
    // box shows as it was keeps its stored form.
    if (m_edits.shown().size() != length) m_edits.change(0, int(m_edits.shown().size()), documentText(0, length));
}

QMimeData* StoredTextBox::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(LongText::readable(m_edits.storedBetween(cursor.selectionStart(), cursor.selectionEnd())));
    return data;
}

void StoredTextBox::insertFromMimeData(const QMimeData* source)
{
    // A paste of a clipboard that holds no text (nothing copied since the desktop started, or the
    // program that copied has exited) does nothing; the box's own paste would end the program on a
    // clipboard that holds no format at all.
    if (!source || source->text().isEmpty()) return;
    const QString text = source->text();
    // A line too long to lay out at once holds the box for seconds, as it would at opening: the paste
    // goes in as opening lays a stored text in, in pieces after line ends made for showing only.
    const QTextCursor cursor = textCursor();
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    const int before = cursor.selectionStart() - first.position();
    const int after = last.position() + last.length() - 1 - cursor.selectionEnd();
    m_pasted = LongText::forPaste(text, before, after);
    const bool inPieces = std::any_of(m_pasted.stretches.cbegin(), m_pasted.stretches.cend(),
                                      [](const LongText::Shown::Stretch& s) { return s.storedLength == 0; });
    if (!inPieces) {
        QPlainTextEdit::insertFromMimeData(source);
    } else {
        QMimeData pieces;
        pieces.setText(m_pasted.shown);
        QPlainTextEdit::insertFromMimeData(&pieces);
    }
    // A drop reports its change once the dropped text is in (and text moved within the box, the place
    // it left with it): dropEvent lets go of the paste then.
    if (!m_dropping) m_pasted = {};
}

void StoredTextBox::dropEvent(QDropEvent* event)
{
    QScopedValueRollback<bool> dropping(m_dropping, true);
    QPlainTextEdit::dropEvent(event);
    m_pasted = {};
}

void StoredTextBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        QScopedValueRollback<LongText::Edits::By> by(
            m_by, event->matches(QKeySequence::Undo) ? LongText::Edits::By::Undo : LongText::Edits::By::Redo);
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    passShowBreaks(event);
    QPlainTextEdit::keyPressEvent(event);
}

void StoredTextBox::passShowBreaks(QKeyEvent* event)
{
    const bool selecting =
        event->matches(QKeySequence::SelectPreviousChar) || event->matches(QKeySequence::SelectNextChar);
    const bool back = (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) ||
                      event->matches(QKeySequence::DeleteStartOfWord) ||
                      event->matches(QKeySequence::MoveToPreviousChar) ||
                      event->matches(QKeySequence::SelectPreviousChar);
    const bool forward = event->matches(QKeySequence::Delete) || event->matches(QKeySequence::DeleteEndOfWord) ||
                         event->matches(QKeySequence::MoveToNextChar) || event->matches(QKeySequence::SelectNextChar);
    QTextCursor cursor = textCursor();
    if ((!back && !forward) || (cursor.hasSelection() && !selecting)) return;
    int place = cursor.position();
    if (back) {
        while (place > 0 && m_edits.isShowBreak(place - 1)) --place;
    } else {
        while (m_edits.isShowBreak(place)) ++place;
    }
    if (place == cursor.position()) return;
    cursor.setPosition(place, selecting ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(cursor);
}

void StoredTextBox::undoOrRedo(bool redo)
{
    QScopedValueRollback<LongText::Edits::By> by(m_by, redo ? LongText::Edits::By::Redo : LongText::Edits::By::Undo);
    if (redo)
        this->redo();
    else
        undo();
}

void StoredTextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    // The menu's Undo and Redo undo as the keys do.
    QObject* control = nullptr;
    for (QObject* child : children())
        if (child->inherits("QWidgetTextControl")) control = child;
    for (QAction* action : menu->actions()) {
        const bool redo = action->objectName() == QStringLiteral("edit-redo");
        if (!control || (!redo && action->objectName() != QStringLiteral("edit-undo"))) continue;
        QObject::disconnect(action, &QAction::triggered, control, nullptr);
        connect(action, &QAction::triggered, this, [this, redo] { undoOrRedo(redo); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
