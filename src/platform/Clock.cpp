#include "platform/Clock.h"

#include <QLocale>
#include <optional>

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

// SQLite's year 0000, the year before 0001, is the year QDate numbers -1 (it has no year 0): a stored
// day of that year is read as a date of the year -1 and written back as it was stored.
QString Dates::toText(const QDate& date)
{
    if (date.year() == -1) return QStringLiteral("0000") + date.toString(QStringLiteral("-MM-dd"));
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString Dates::shown(const QDate& date, const QString& format, const QLocale& locale)
{
    QString text = locale.toString(date, format);
    if (date.year() != -1) return text;
    if (format.contains(QLatin1String("yyyy"))) return text.replace(QLatin1String("-0001"), QLatin1String("0000"));
    return text.replace(QLatin1String("-1"), QLatin1String("00"));
}

QString Dates::shown(const QDate& date, QLocale::FormatType format)
{
    return shown(date, QLocale().dateFormat(format));
}

namespace {
// The stored form "yyyy-MM-dd" read digit by digit (the year 0000 as -1): the general parser of
// QDate::fromString costs some microseconds a call, and charts and date lists read thousands of days.
// Anything else is left to that parser.
std::optional<QDate> storedDay(const QString& text)
{
    if (text.size() < 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-')) return std::nullopt;
    int fields[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, ends[3] = {4, 7, 10};
    for (int f = 0; f < 3; ++f) {
        for (int i = starts[f]; i < ends[f]; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') return std::nullopt;
            fields[f] = fields[f] * 10 + (c - u'0');
        }
    }
    return QDate(fields[0] == 0 ? -1 : fields[0], fields[1], fields[2]);
}
}  // namespace

QDate Dates::fromValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return QDate();
    if (value.metaType().id() == QMetaType::QDate) return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime) return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    if (const std::optional<QDate> day = storedDay(text)) return *day;
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

double Dates::daysUntil(const QDate& date, const QDateTime& from)
{
    const QDateTime start(date, QTime(0, 0), from.timeSpec());
    return double(from.msecsTo(start)) / 86400000.0;
}
