#include "platform/Clock.h"

namespace {
QDateTime& fixedRef()
{
    static QDateTime fixed;
    return fixed;
}
}  // namespace

QDateTime Clock::now() { return fixedRef().isValid() ? fixedRef() : QDateTime::currentDateTime(); }
QDate Clock::today() { return now().date(); }
void Clock::setFixed(const QDateTime& moment) { fixedRef() = moment; }
void Clock::reset() { fixedRef() = QDateTime(); }

QString Dates::toText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QDate Dates::fromValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return QDate();
    if (value.metaType().id() == QMetaType::QDate) return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime) return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

double Dates::daysUntil(const QDate& date, const QDateTime& from)
{
    const QDateTime start(date, QTime(0, 0), from.timeSpec());
    return double(from.msecsTo(start)) / 86400000.0;
}
