#pragma once
// The date finder every dated journal opens (tag in gCaller) to jump to one of its stored days;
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
