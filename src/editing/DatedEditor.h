#pragma once
// The base of the editors of one record per day of a diet (the meal and exercise journals through
// DayJournalEditor, the body journal, the diary), on the record-editor base: the navigator and the
// day commands they all have, the date row (the picker with the day's long text beside it), the
// check of a picked date against the days already taken, and Find over the date finder. A window
// places the row and says what a picked, a taken and a free date do to its record.

#include <QDate>
#include <functional>

#include "platform/RecordEditor.h"

class DateEdit;
class NavigatorBar;
class QGroupBox;
class QLabel;

class DatedEditor : public RecordEditor {
    Q_OBJECT
public:
    // --- the controls every dated editor has ---
    QGroupBox* freDate = nullptr;
    QLabel* lblDate = nullptr;
    NavigatorBar* Adodc1 = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The day the date finder hands back to Find; the body journal and the diary also keep here the
    // day the picker held when the user entered it, which a refused date goes back to.
    QDate TheDate;

protected:
    DatedEditor(const QString& formName, const QString& finderTag, QWidget* parent,
                ErrorScope::Logging logging = ErrorScope::NoLog);

    // The diet whose records the window shows.
    virtual qint32 editorDiet() const = 0;

    // --- the date row ---
    // The picker (a calendar, a date taken when the box is left, the short date format with a
    // four-digit year) and the bold lblDate in freDate, which the window has made and lays out. A date
    // the user picks is checked in an error scope named `changeProcedure`; a date another record has
    // is refused with `takenMessage` (",1").
    DateEdit* buildDateRow(const char* pickerName, const QString& changeProcedure, const QString& takenMessage);
    DateEdit* datePicker() const { return m_picker; }
    // Shows a day in the picker and its long text beside it, input ignored; an invalid day leaves the
    // picker and empties the text.
    void showDate(const QDate& date);
    // The long text of a day beside the picker ("Monday, 04. March 2024" unless the window words it
    // otherwise).
    virtual QString dayCaption(const QDate& date) const;

    // --- what a picked date does, in this order ---
    // Whether a picked date is looked at at all (else it stays in the picker unchecked).
    virtual bool takesPickedDate() const { return true; }
    // The day a refused date goes back to; read before the record follows the picked one.
    virtual QDate dateToRestore() const = 0;
    // The open record follows the picked date: by default only a new record not yet shown as stored.
    virtual void followPickedDate(const QDate& picked);
    // Whether another record of the diet has the date; throws AppError.
    virtual bool dateTaken(const QDate& picked) = 0;
    // A free date: what the window shows and marks.
    virtual void dateAccepted(const QDate& picked) = 0;
    // A taken date, after the message: the picker and the record go back to `back`.
    virtual void dateRefused(const QDate& back) = 0;
    // After a check that failed (reported).
    virtual void dateCheckFailed() {}

    // True while the message dialog is showing (a second message would stack on it).
    static bool messageShown();

    // Find (reported as cmdFind_Click): the date finder, under the window's tag, lists the days of
    // editorDiet() and hands its choice back into TheDate, which starts as the day shown. A day other
    // than the one shown that the cursor holds (by its TheDate column) becomes current.
    void findDay(const std::function<QDate()>& shownDay);

private:
    void pickerChanged();

    QString m_finderTag;
    DateEdit* m_picker = nullptr;
    QString m_changeProcedure;
    QString m_takenMessage;
};
