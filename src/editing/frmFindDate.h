#pragma once
// The date finder every dated journal opens under its tag to jump to one of its stored days;
// "&Choose Entry" hands the date to the receiver the journal registered under its tag (DateFinder).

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

    // Shows the finder modally over the days of the tag's journal; returns how it closed.
    static int Find(const QString& callerTag);
    // The tag the finder was opened with: whose days it lists and where a choice goes.
    const QString& callerTag() const { return m_caller; }
    // Fills the finder for the tag: what Find does before it shows the finder.
    void Form_Load(const QString& callerTag);

    QListView* lstDates;
    DateEdit* DTPChooseDate;
    QLabel* Label1;
    QPushButton* cmdChoose;
    QPushButton* cmdCancel;

private:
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
