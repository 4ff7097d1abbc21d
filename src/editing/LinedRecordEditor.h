#pragma once
// The base of the record editors whose record has lines in a work table (recipes, set meals, set
// workouts), on RecordEditor. The first line added to a new record stores the record early, so that
// the line carries its code (GetCode); Cancel deletes such a record again. The window gives its
// records and lines, their code and name columns, its store's insert and delete (setRecords), and
// supplies the line dialog (openLineDialog).

#include <QString>
#include <functional>

#include "editing/EntryDialog.h"
#include "platform/RecordEditor.h"

class LinedRecordEditor : public RecordEditor {
    Q_OBJECT
protected:
    LinedRecordEditor(const QString& formName, QWidget* parent);

    struct Records {
        RecordCursor* cursor = nullptr;  // the records
        RecordCursor* lines = nullptr;   // the open record's lines in the grid
        QString codeColumn;
        QString nameColumn;
        // Deletes the stored record of the code, with its stored lines; throws AppError.
        std::function<void(qint32 code)> deleteStored;
        // Stores the new record as the window shows it and answers its code; throws AppError. The
        // pending row then takes the code and is committed (the window sets any other column it
        // wrote, input ignored).
        std::function<qint32()> insertShown;
        // The window's check of a new record before it is stored for its first line (its message
        // shown, false when it refuses); also run before a failed line's report. None: no check.
        std::function<bool()> check;
        // Where the window keeps the open record's code for its lines (GetCode sets it).
        qint32* openCode = nullptr;
        // The error scope of GetCode, named after the window's own procedure.
        QString getCodeProcedure;
    };
    void setRecords(Records records) { m_records = std::move(records); }

    // The open record's code; 0 for a new record not stored yet.
    qint32 currentCode() const;

    // The open record's code for its lines, into Records::openCode: a new record is stored first
    // (after the window's check), so that its lines carry its code. False when it was refused or
    // failed (reported).
    bool GetCode();
    // False, once said, when the records could not be read as the window opened: a command that needs
    // them (Save) names what kept them from the window, as its opening did.
    bool recordsRead(const char* procedure);
    // The first line becomes the chosen one when none is.
    void SetRecordOnGrid();
    // The Add button (reported as `procedure`): the open record's code, then `choose`, the window's
    // chooser, whose pick reaches the line dialog.
    void addLine(const char* procedure, const std::function<void()>& choose);
    // The Change and Delete buttons (reported as `procedure`): the grid's chosen line in the line
    // dialog, once the open record has its code.
    void openLine(EntryMode mode, const char* procedure);
    // Opens the line dialog on the grid's chosen line (Update, Delete); a written line marks the
    // record changed, and the grid is rebuilt unless the dialog was cancelled.
    virtual void openLineDialog(EntryMode mode) = 0;

    // The end of a Save: runs `store` (which writes the record and commits the cursor's row); a
    // failure is shown in a box (after `onFailure`) and leaves the lines, the changed flag and the
    // buttons as they were; else the record is shown as stored. False when it failed. The base's
    // `storing` guard is raised while `store` runs.
    bool storeRecord(const std::function<void()>& store, const std::function<void()>& onFailure = {});

    // Find (reported as cmdFind_Click): the find-by-name dialog lists the records of `kind`; the chosen
    // one, its code kept in Records::openCode, becomes current.
    void findRecord(const QString& kind);

    // The Cancel button: closes the window unless a new record is open; otherwise (reported as
    // cmdCancel_Click) drops the new record, deleting it again when a line stored it, and ends as
    // showLastOrEmpty(whenEmpty).
    void cancelNewRecord(const std::function<void()>& whenEmpty);
    // The Delete button (reported as cmdDelete_Click): on a stored record, asks `question` followed by
    // its name; deletes it and moves to the last record left, or runs whenEmpty when none is left.
    void deleteAsked(const QString& question, const std::function<void()>& whenEmpty);

private:
    // Deletes the open record and takes it off the cursor, its changes forgotten.
    void deleteOpenRecord();

    Records m_records;
};
