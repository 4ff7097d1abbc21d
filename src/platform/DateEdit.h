#pragma once
// The date box of every dated editor.
//
// A QDateEdit starts at 1752-09-14 and can go no lower than 0100-01-01, so it shows an earlier date
// as another one and hands that one back, and a save then moves the record. A DateEdit spans every
// date the box can show, and shows a date below its lowest as that date's own text: date() answers
// it as it was set, until the user picks another date.
//
// Return and Enter judge the typed date as leaving the box does: dateChanged only when the date
// changed (a QDateEdit sends it on Return even for the date it holds, and for a date shown below its
// range sends its lowest date instead).
//
// setDate() and date() stand in for QDateEdit's (which are not virtual): editors hold a DateEdit*.

#include <QDateEdit>

class DateEdit : public QDateEdit {
    Q_OBJECT

public:
    explicit DateEdit(QWidget* parent = nullptr);

    void setDate(QDate date);
    QDate date() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void forgetEarlyDate();

    QDate m_early;  // the date shown as text below the box's range, until the user picks another
    bool m_setting = false;
};
