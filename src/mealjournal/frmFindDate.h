#pragma once
// The date finder every dated journal opens to jump to one of its stored days.
//
// The opener sets gCaller to its tag ("MealJournal", "ExerciseJournal", "frmDiaryHK", "BodyJournal")
// and shows the finder modally. The finder lists the current diet's dates of that journal, oldest
// first; its picker narrows the list to the dates on or after the picked day. "&Choose Entry" hands
// the selected date to the receiver that the journal registered under its tag (DateFinder) and
// closes; "&Exit" closes and hands nothing back. With nothing to choose the button is disabled.
// Failures are reported as "Error <n> (<description>) in procedure <p> of Form frmFindDate at <s>"
// and not logged.

#include <QDialog>

#include "platform/DateEdit.h"

class QLabel;
class QListView;
class DateListModel;
class QPushButton;

class frmFindDate : public QDialog {
    Q_OBJECT
public:
    explicit frmFindDate(QWidget* parent = nullptr);

    QListView* lstDates;
    DateEdit* DTPChooseDate;
    QLabel* Label1;
    QPushButton* cmdChoose;
    QPushButton* cmdCancel;

private:
    void Form_Load();
    void InitializeRecordSet();
    void DTPChooseDate_Change();
    void cmdChoose_Click();
    void cmdCancel_Click();
    void showDates(const QDate& from);

    QString m_caller;
    DateListModel* m_dates;
    // Set while the picker is given its first date, so that it filters nothing.
    bool ignoreInput = false;
};
