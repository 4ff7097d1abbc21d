/*
 * Implements the shared behaviour of record-editing windows. It hooks a record cursor so that each
 * move first asks WillMove() and afterwards reports MoveComplete(). It switches lists of controls
 * between browsing and new-record modes, where the mode is whatever caption the cancel button
 * shows. It also provides the leave, save, cancel and delete flows. A save always runs the focused
 * control's field checks before saveRecord(), and Cancel and Delete run inside trap() with
 * numbered steps, ending on the last row or the window's empty state.
 */
#include "platform/RecordEditor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"

namespace {
// One function-local instance shared by every editor; while it is empty, showMessage answers
// false, so every question reads as declined.
RecordEditor::MessageShower& shower()
{
    static RecordEditor::MessageShower instance;
    return instance;
}

// The field checks attached to a control, or to the control it belongs to (a spin box's line edit).
// A validated field has its own check and a window may attach another: all of them count.
QList<FieldCheck*> checksOf(QWidget* widget)
{
    // Walks up from the control toward its window and takes the first level that has direct
    // FieldCheck children; a spin box's inner line edit has none, so the spin box's checks are
    // used. Widgets above the window are never searched.
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const auto checks = w->findChildren<FieldCheck*>(QString(), Qt::FindDirectChildrenOnly);
        if (!checks.isEmpty()) return checks;
    }
    return {};
}
}  // namespace

const QString RecordEditor::ExitCaption = QStringLiteral("&Exit");
const QString RecordEditor::CancelCaption = QStringLiteral("&Cancel");

void RecordEditor::setMessageShower(MessageShower messageShower) { shower() = std::move(messageShower); }

bool RecordEditor::showMessage(const QString& textWithMode) { return shower() ? shower()(textWithMode) : false; }

RecordEditor::RecordEditor(const QString& formName, QWidget* parent, ErrorScope::Logging logging)
    : QWidget(parent), m_formName(formName), m_logging(logging)
{
    setObjectName(formName);
}

RecordEditor::~RecordEditor() { detachCursor(); }

void RecordEditor::attachCursor(RecordCursor* cursor, NavigatorBar* navigator, LeaveCheck leaveCheck)
{
    // Detaching first removes the previous cursor's hook and connections, so re-attaching never
    // leaves two cursors calling this window.
    detachCursor();
    m_cursor = cursor;
    if (navigator) navigator->setCursor(cursor);
    if (!cursor) return;
    // With AfterLoad no hook is set yet, so moves made while the rows are loaded ask no leave
    // question.
    if (leaveCheck == LeaveCheck::Now) startLeaveCheck();
    connect(cursor, &RecordCursor::moveComplete, this, [this] { MoveComplete(); });
}

void RecordEditor::startLeaveCheck()
{
    if (!m_cursor) return;
    m_cursor->setWillMove([this](RecordCursor::Move, int) {
        // The flag is raised only while the hook runs, so dropNewIfRefused can tell that a save
        // came from the leave question; the rollback clears it even when WillMove throws.
        QScopedValueRollback<bool> asking(m_askingToMove, true);
        return WillMove();
    });
}

void RecordEditor::detachCursor()
{
    if (!m_cursor) return;
    // Clearing the hook before disconnecting means a later move on the cursor reaches nothing in
    // this window.
    m_cursor->setWillMove({});
    disconnect(m_cursor, nullptr, this, nullptr);
    m_cursor = nullptr;
}

void RecordEditor::setBrowseControls(const QList<QWidget*>& controls)
{
    m_browse.clear();
    // Entries are QPointers, so a deleted control becomes null and setEnabled skips it.
    for (QWidget* w : controls) m_browse << w;
}

void RecordEditor::setRecordControls(const QList<QWidget*>& controls)
{
    m_record.clear();
    for (QWidget* w : controls) m_record << w;
}

void RecordEditor::setEditControls(const QList<QWidget*>& controls)
{
    m_edit.clear();
    for (QWidget* w : controls) m_edit << w;
}

void RecordEditor::setEnabled(const QList<QPointer<QWidget>>& controls, bool enabled)
{
    for (const QPointer<QWidget>& w : controls)
        if (w) w->setEnabled(enabled);
}

// Without a cancel button the window is never in new mode.
bool RecordEditor::isNewMode() const { return m_cancel && m_cancel->text() == m_newCaption; }

void RecordEditor::setNewCaption()
{
    if (m_cancel) m_cancel->setText(m_newCaption);
}

void RecordEditor::setRegularCaption()
{
    if (m_cancel) m_cancel->setText(m_regularCaption);
}

void RecordEditor::setModeCaptions(const QString& newCaption, const QString& regularCaption)
{
    m_newCaption = newCaption;
    m_regularCaption = regularCaption;
}

void RecordEditor::enterFirstBox()
{
    if (!m_firstBox || !m_firstBox->isEnabled() || !m_firstBox->isVisibleTo(window())) return;
    m_firstBox->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(m_firstBox.data())) box->selectAll();
}

void RecordEditor::SetFormNew()
{
    setEnabled(m_browse, false);
    setEnabled(m_edit, true);
}

void RecordEditor::SetFormRegular()
{
    // Browse controls stay disabled while the caption still says a new record is open.
    setEnabled(m_browse, !isNewMode());
    setEnabled(m_edit, true);
}

void RecordEditor::RecordsExist()
{
    setEnabled(m_record, true);
    setRegularCaption();
}

void RecordEditor::NoRecords() { setEnabled(m_record, false); }

void RecordEditor::discardChanges()
{
    if (m_cursor && m_cursor->isEditing()) m_cursor->cancelEdit();
    m_changed = false;
}

bool RecordEditor::leaveUnchanged()
{
    // Drops a pending edit on a stored row that changed nothing, so the move is not refused for
    // it; a pending new row is left in place.
    if (m_cursor && m_cursor->isEditing() && !m_cursor->isAdding())
        m_cursor->cancelEdit();  // an edit that changed nothing
    return true;
}

bool RecordEditor::leaveRecord()
{
    if (!m_changed) return leaveUnchanged();
    // OK saves, and a refused save vetoes the move; any other answer discards the changes and lets
    // the move go on.
    if (showMessage(m_leaveQuestion)) return saveChecked();
    discardChanges();
    return true;
}

bool RecordEditor::focusedFieldAccepts() const
{
    QWidget* focused = QApplication::focusWidget();
    // With no focus, or focus in another window, there is nothing to check.
    if (!focused || focused->window() != window()) return true;
    for (FieldCheck* check : checksOf(focused))
        if (!check->recheck()) return false;
    return true;
}

bool RecordEditor::saveChecked() { return focusedFieldAccepts() && saveRecord(); }

bool RecordEditor::dropNewIfRefused(const std::exception& failure)
{
    // Drops the record only when the file refuses writes, the leave question is not running, a new
    // record is open and Cancel is enabled; the answer is whether the click really left new mode.
    if (!Db::refusesWrites(failure) || m_askingToMove || !isNewMode() || !m_cancel || !m_cancel->isEnabled())
        return false;
    m_cancel->click();
    return !isNewMode();
}

void RecordEditor::showLastOrEmpty(const std::function<void()>& whenEmpty)
{
    if (m_cursor && m_cursor->count() > 0) {
        m_cursor->moveLast();
        RecordsExist();
        SetFormRegular();
    } else if (whenEmpty) {
        whenEmpty();
    } else {
        NoRecords();
    }
}

void RecordEditor::cancelNewOrClose(const std::function<void()>& alsoForget, const std::function<void()>& whenEmpty)
{
    if (!isNewMode()) {
        close();
        return;
    }
    trap("cmdCancel_Click", [&](ErrorScope& scope) {
        scope.step(10);
        discardChanges();
        if (alsoForget) alsoForget();
        scope.step(20);
        if (whenEmpty) {
            showLastOrEmpty(whenEmpty);
            return;
        }
        // When the window gives no empty state, an empty cursor falls back to the new-record form
        // with the record controls disabled.
        showLastOrEmpty([this] {
            SetFormNew();
            NoRecords();
        });
    });
}

void RecordEditor::deleteRecord(const std::function<void()>& removeStored, const std::function<void()>& whenEmpty)
{
    trap("cmdDelete_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // Any answer but OK ends the handler; a new unsaved row or no current row also ends it
        // without deleting.
        if (!showMessage(QStringLiteral("Are you sure that you want to delete this record?,2"))) return;
        if (!m_cursor || !m_cursor->onRow() || m_cursor->isAdding()) return;
        scope.step(20);
        removeStored();
        scope.step(30);
        removeRow();
        scope.step(40);
        // removeCurrent leaves the cursor on the following row or at EOF; the last row is chosen
        // instead, as in showLastOrEmpty.
        if (m_cursor->count() > 0)
            m_cursor->moveLast();
        else
            whenEmpty();
    });
}

void RecordEditor::removeRow()
{
    if (!m_cursor) return;
    // The pending edit is dropped before the row is taken off, so no pending values outlive it.
    if (m_cursor->isEditing()) m_cursor->cancelEdit();
    m_cursor->removeCurrent();
}
