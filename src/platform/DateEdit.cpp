#include "platform/DateEdit.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

#include "platform/Clock.h"

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent)
{
    // The widest range the box takes; SQLite's dates go lower, down to the year 0.
    setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_setting) forgetEarlyDate();
    });
}

void DateEdit::setDate(QDate date)
{
    QScopedValueRollback<bool> setting(m_setting, true);
    if (date.isValid() && date < minimumDate()) {
        // Set before the box moves, so that a handler of dateChanged reads the date as set.
        m_early = date;
        setSpecialValueText(Dates::shown(date, displayFormat(), locale()));
        QDateEdit::setDate(minimumDate());
        return;
    }
    forgetEarlyDate();
    QDateEdit::setDate(date);
}

QDate DateEdit::date() const { return m_early.isValid() ? m_early : QDateEdit::date(); }

void DateEdit::forgetEarlyDate()
{
    if (!m_early.isValid()) return;
    m_early = QDate();
    setSpecialValueText(QString());
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    // As when the box is left: the text is read, and only a changed date is sent. The key goes on to
    // the window (a dialog's default button), as QDateEdit lets it.
    interpretText();
    event->ignore();
    emit editingFinished();
}
