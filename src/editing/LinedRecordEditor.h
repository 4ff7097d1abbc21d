#pragma once
// The base of the record editors whose record has lines in a work table (recipes, set meals, set
// workouts), on RecordEditor. The first line added to a new record stores the record early, so that
// the line carries its code; Cancel deletes such a record again. The window gives its records, their
// code and name columns and its store's delete (setRecords).

#include <QString>
#include <functional>

#include "platform/RecordEditor.h"

class LinedRecordEditor : public RecordEditor {
    Q_OBJECT
protected:
    LinedRecordEditor(const QString& formName, QWidget* parent);

    struct Records {
        RecordCursor* cursor = nullptr;
        QString codeColumn;
        QString nameColumn;
        // Deletes the stored record of the code, with its stored lines; throws AppError.
        std::function<void(qint32 code)> deleteStored;
    };
    void setRecords(Records records) { m_records = std::move(records); }

    // The open record's code; 0 for a new record not stored yet.
    qint32 currentCode() const;

    // The end of a Save: runs `store` (which writes the record and commits the cursor's row); a
    // failure is shown in a box (after `onFailure`) and leaves the lines, the changed flag and the
    // buttons as they were; else the record is shown as stored. False when it failed.
    bool storeRecord(const std::function<void()>& store, const std::function<void()>& onFailure = {});
    // True while storeRecord() runs: the cursor's moves then leave nothing to ask.
    bool isStoring() const { return m_storing; }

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
    bool m_storing = false;
};
