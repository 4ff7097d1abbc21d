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
// F4, Alt+Down and Alt+Up open the calendar of a box that has one, as they open a drop-down list (a
// QDateEdit steps the date on Alt+Down and Alt+Up and does nothing on F4), under the box and inside
// the screen. The arrows move in the calendar without touching the box; Return takes the day shown
// chosen, as a click on it does, and Escape closes it with the box as it was. Its weekday headings
// read whole: the calendar is as wide as its grid draws them.
//
// setDate() and date() stand in for QDateEdit's (which are not virtual): editors hold a DateEdit*.

#include <QDateEdit>
#include <QPointer>

class QCalendarWidget;

class DateEdit : public QDateEdit {
    Q_OBJECT

public:
    explicit DateEdit(QWidget* parent = nullptr);

    void setDate(QDate date);
    QDate date() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void forgetEarlyDate();
    // The calendar, made ready once: its moves kept from the box, its headings given their room.
    QCalendarWidget* preparedCalendar();
    void openCalendar();
    QPoint calendarPlace(QSize size) const;

    QDate m_early;  // the date shown as text below the box's range, until the user picks another
    bool m_setting = false;
    QPointer<QCalendarWidget> m_prepared;
};
