#pragma once
// Copies a set meal, a set workout or the generated menu into the current diet's journal on a day
// picked on a month calendar that opens on today. A day the diet already has is overwritten only
// after the user agrees; declining closes the window. The copy is one transaction (JournalCopy): on
// a failure the journal is as it was, the error is reported, and no "copied" message follows. A
// line the journal cannot hold is refused with "Entry is too large." and nothing is written.
//
// ParentForm names the source ("SetMeals", "SetExercises", "Generator"); a set meal or set workout is
// the one whose code its editor hands over.

#include <QDialog>
#include <QElapsedTimer>

class QCalendarWidget;
class QPushButton;

class frmCopyTo : public QDialog {
    Q_OBJECT
public:
    explicit frmCopyTo(QWidget* parent = nullptr);

    static QString ParentForm;
    // Sets ParentForm and shows the window modally, copying the set `setCode` (unused for the
    // generated menu).
    static void Open(const QString& parentForm, qint32 setCode = 0);

    QCalendarWidget* MonthView1;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void cmdOK_Click();
    void TypedDay_Change(int digit);
    // Takes the year typed in the calendar's year box while the box shows: the page and the chosen day
    // go to that year.
    void TypedYear_Take();
    bool DateExists(bool& exists);
    bool CopyToJournal(bool overwrite);
    QString GetTheMessage() const;

    bool m_busy = false;
    qint32 m_setCode = 0;
    // The day the digits typed last make, and when the last was typed.
    int m_typedDay = 0;
    QElapsedTimer m_typedAt;
};
