/*
 * Provides shared actions for record windows whose records own lines: getting the current record's
 * code, opening and adding lines, storing, cancelling, finding and deleting records. A new record
 * is stored as soon as its first line needs a code, so Cancel later has to delete the stored row
 * rather than just drop the edit. The chosen code is written through m_records.openCode, which the
 * window and its line dialogs read.
 */
#include "editing/LinedRecordEditor.h"

#include <QScopedValueRollback>

#include "editing/frmFindRecipe.h"
#include "platform/AppError.h"
#include "platform/ModalSeam.h"
#include "platform/RecordCursor.h"

LinedRecordEditor::LinedRecordEditor(const QString& formName, QWidget* parent) : RecordEditor(formName, parent) {}

qint32 LinedRecordEditor::currentCode() const
{
    if (!m_records.cursor->onRow()) return 0;
    const QVariant code = m_records.cursor->value(m_records.codeColumn);
    // Off a row, Null, or invalid all give 0, which GetCode treats as no current record.
    return code.isNull() || !code.isValid() ? 0 : code.toInt();
}

bool LinedRecordEditor::GetCode()
{
    return trap(m_records.getCodeProcedure, [&](ErrorScope& s) {
        s.step(10);
        RecordCursor* records = m_records.cursor;
        // Records the window could not read give no code: what kept them from it is said again.
        records->throwLoadFailure();
        if (records->isAdding()) {
            // A line needs its record's code: the new record is stored now, as the window shows it.
            // The table may take no record without the fields the window checks, so they come first.
            if (m_records.check && !m_records.check()) return false;
            s.step(20);
            const qint32 code = m_records.insertShown();
            {
                // ignoreInput stops the window's change handlers from treating the code it writes
                // itself as an edit by the person.
                QScopedValueRollback<bool> guard(ignoreInput, true);
                records->setValue(m_records.codeColumn, code);
            }
            records->commitEdit();
        }
        s.step(30);
        const qint32 code = currentCode();
        // Error 3021 is raised when, even after the insert, there is no current record whose code
        // is not 0.
        if (code == 0) throw AppError(3021, QStringLiteral("No current record."));
        *m_records.openCode = code;
        return true;
    });
}

bool LinedRecordEditor::recordsRead(const char* procedure)
{
    return trap(procedure, [&] { m_records.cursor->throwLoadFailure(); });
}

void LinedRecordEditor::SetRecordOnGrid()
{
    trap("SetRecordOnGrid", [&] {
        RecordCursor* lines = m_records.lines;
        // When the lines cursor has rows but no current one, it moves to the first row, so the
        // line dialog opens on a real row.
        if (!lines->onRow() && lines->count() > 0) lines->moveFirst();
    });
}

void LinedRecordEditor::addLine(const char* procedure, const std::function<void()>& choose)
{
    trap(procedure, [&] {
        if (!GetCode()) return;
        choose();
    });
}

void LinedRecordEditor::openLine(EntryMode mode, const char* procedure)
{
    trap(procedure, [&](ErrorScope& scope) {
        // If an error is reported, the window's check runs again first, so its message is shown
        // together with the error.
        if (m_records.check) scope.beforeReport([this] { m_records.check(); });
        SetRecordOnGrid();
        if (!GetCode()) return;
        openLineDialog(mode);
    });
}

bool LinedRecordEditor::storeRecord(const std::function<void()>& store, const std::function<void()>& onFailure)
{
    try {
        // The storing flag is raised only while store runs and is put back on both success and
        // failure.
        QScopedValueRollback<bool> guard(storing, true);
        store();
    } catch (const std::exception& e) {
        // Nothing was written: the lines, the change flag and the buttons stay as they were.
        if (onFailure) onFailure();
        Modal::tellFailure(e);
        dropNewIfRefused(e);
        return false;
    }
    setChanged(false);
    RecordsExist();
    SetFormRegular();
    return true;
}

void LinedRecordEditor::deleteOpenRecord()
{
    // The stored record is deleted before the cursor row is removed, so a failing delete leaves
    // the row on screen.
    m_records.deleteStored(currentCode());
    setChanged(false);
    if (m_records.cursor->isEditing()) m_records.cursor->cancelEdit();
    m_records.cursor->removeCurrent();
}

void LinedRecordEditor::cancelNewRecord(const std::function<void()>& whenEmpty)
{
    if (!isNewMode()) {
        close();
        return;
    }
    trap("cmdCancel_Click", [&](ErrorScope& s) {
        s.step(10);
        setChanged(false);
        // A record still being added was never stored, so cancelling the edit is enough.
        if (m_records.cursor->isAdding()) {
            m_records.cursor->cancelEdit();
        } else {
            // The first line stored the new record: it goes again, with anything stored under it.
            s.step(20);
            deleteOpenRecord();
        }
        s.step(30);
        showLastOrEmpty(whenEmpty);
    });
}

void LinedRecordEditor::findRecord(const QString& kind)
{
    trap("cmdFind_Click", [&](ErrorScope& s) {
        s.step(10);
        // Records the window could not read cannot be found either.
        m_records.cursor->throwLoadFailure();
        const qint32 wanted = frmFindRecipe::FindCode(kind);
        *m_records.openCode = wanted;
        if (wanted == 0) return;
        s.step(20);
        RecordCursor* records = m_records.cursor;
        // An empty cursor has no row to search, so find is not called.
        if (!records->moveFirst()) return;
        const QString& column = m_records.codeColumn;
        records->find(
            [wanted, &column](const RecordCursor& c, int row) { return c.valueAt(row, column).toInt() == wanted; });
    });
}

void LinedRecordEditor::deleteAsked(const QString& question, const std::function<void()>& whenEmpty)
{
    RecordCursor* records = m_records.cursor;
    trap("cmdDelete_Click", [&](ErrorScope& s) {
        records->throwLoadFailure();
        if (!records->onRow() || records->isAdding()) return;
        s.step(10);
        // The record's name is put into the question, and if the person declines, nothing is
        // deleted.
        if (!showMessage(question + records->value(m_records.nameColumn).toString() + QStringLiteral(",2"))) return;
        s.step(20);
        deleteOpenRecord();
        s.step(30);
        // After a delete the last record is shown; only when none are left does the window's
        // whenEmpty run.
        if (records->count() > 0) {
            records->moveLast();
            RecordsExist();
            return;
        }
        s.step(40);
        whenEmpty();
    });
}
