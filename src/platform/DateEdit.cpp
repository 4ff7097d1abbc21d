#include "platform/DateEdit.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cmath>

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

namespace {

// The keys that open a drop-down list.
bool opensCalendar(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F4) return mods == Qt::NoModifier;
    return (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) && mods == Qt::AltModifier;
}

// The calendar asks for columns as wide as its weekday headings with the style's plain margin round
// a cell's text, but it draws its headings and days as a grid's cells, whose margin keeps the text
// clear of the current cell's ring: wider, so that laid out at the size it asks for, "Mon" read "M…"
// and "Wed" "…". Each column is given the room its widest heading takes as the grid draws it.
void fitHeadings(QCalendarWidget* calendar)
{
    auto* days = calendar->findChild<QTableView*>();
    if (!days || !days->model()) return;
    calendar->ensurePolished();
    const QAbstractItemModel* model = days->model();
    const int margin = days->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, days) + 1;
    qreal widest = 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex heading = model->index(0, column);
        const QVariant font = heading.data(Qt::FontRole);
        const QFontMetricsF metrics(font.canConvert<QFont>() ? font.value<QFont>() : days->font());
        widest = std::max(widest, metrics.horizontalAdvance(heading.data(Qt::DisplayRole).toString()));
    }
    const int cell = int(std::ceil(widest)) + 2 * margin + (days->showGrid() ? 1 : 0);
    const int width = cell * model->columnCount() + 2 * days->frameWidth();
    calendar->setMinimumWidth(std::max(width, calendar->sizeHint().width()));
}

}  // namespace

void DateEdit::mousePressEvent(QMouseEvent* event)
{
    preparedCalendar();
    QDateEdit::mousePressEvent(event);
}

QCalendarWidget* DateEdit::preparedCalendar()
{
    // The calendar is made on first use.
    QCalendarWidget* calendar = calendarPopup() ? calendarWidget() : nullptr;
    if (!calendar || calendar == m_prepared) return calendar;
    // As made, its window hands the box each day the calendar's selection moves to, its arrows'
    // included: each would be a changed date, which an editor acts on at once (a day taken by another
    // record said on the way to the one wanted), and Escape would leave the last. The window's
    // following of the selection is let go, so that the box takes the day chosen by Return or a
    // click alone, which the calendar reports apart; Escape then hands back the day the box holds.
    disconnect(calendar, &QCalendarWidget::selectionChanged, calendar->window(), nullptr);
    fitHeadings(calendar);
    m_prepared = calendar;
    return calendar;
}

void DateEdit::openCalendar()
{
    QCalendarWidget* calendar = preparedCalendar();
    if (!calendar) return;
    // Opened on the box's day, as the arrow opens it: a day moved to and left by Escape would show
    // chosen otherwise.
    calendar->setSelectedDate(QDateEdit::date());
    QWidget* popup = calendar->window();
    popup->adjustSize();
    popup->move(calendarPlace(popup->size()));
    popup->show();
}

QPoint DateEdit::calendarPlace(QSize size) const
{
    // Under the box, on the side the text starts; above it where there is no room below; and inside
    // the screen's free area either way.
    const QRect box(mapToGlobal(QPoint(0, 0)), this->size());
    const QScreen* shown = QGuiApplication::screenAt(box.center());
    const QRect area = (shown ? shown : screen())->availableGeometry();
    QPoint at(layoutDirection() == Qt::RightToLeft ? box.right() + 1 - size.width() : box.left(), box.bottom() + 1);
    if (at.y() + size.height() > area.bottom() + 1) at.setY(box.top() - size.height());
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    return at;
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    if (calendarPopup() && opensCalendar(event)) {
        event->accept();
        if (!isReadOnly()) openCalendar();
        return;
    }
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
