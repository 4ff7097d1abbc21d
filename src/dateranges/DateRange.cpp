/*
 * Keeps the connection's TEMP DATERANGE table: it is created on demand and emptied before each
 * fill. checkRange applies the same limits as a fill without touching the table.
 */
#include "dateranges/DateRange.h"

#include "app/Messages.h"
#include "platform/Clock.h"
#include "platform/Database.h"

namespace DateRange {

namespace {
const QString kOverLimitMessage = QStringLiteral("You have passed the maximum range of 5 years,1");

// Looks only in sqlite_temp_master, so a shipped non-temp DATERANGE does not count.
bool tableExists()
{
    return Db::scalar(
               QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table' AND name = 'DATERANGE'"))
               .toInt() > 0;
}
}  // namespace

qint64 daysBetween(const QDate& first, const QDate& last) { return first.daysTo(last); }

// The CHECK accepts only text that date() gives back unchanged, so only the canonical YYYY-MM-DD
// form can be stored.
void CreateDateRangeTable()
{
    // The same definition as the shipped table; as a TEMP table it shadows that one and belongs to
    // this connection alone.
    Db::run(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS DATERANGE ("
                       "TheDates TEXT NOT NULL CHECK (date(TheDates, '+0 days') IS TheDates))"));
}

FillResult FillDateRange(qint64 days, const QDate& first)
{
    // Over the limit the table is still emptied, so a chart query run anyway sees no days left
    // from an earlier range.
    if (days > kMaxDays) {
        DeleteFromDateRange();
        Messages::ShowMessage(kOverLimitMessage);
        return FillResult::OverLimit;
    }
    if (!first.isValid())
        throw AppError(ErrNo::TypeMismatch, QStringLiteral("The first day of the range is not a date"));
    CreateDateRangeTable();
    Db::Transaction transaction;
    Db::run(QStringLiteral("DELETE FROM temp.DATERANGE"));
    // Each offset that the four copies of SEQUENCE_GENERATOR sum to, when it is below days + 1,
    // adds first plus that many days: days 2 gives offsets 0, 1 and 2, so three rows. With days
    // below 0 nothing is inserted and the table stays empty.
    if (days >= 0) {
        Db::run(
            QStringLiteral("INSERT INTO temp.DATERANGE (TheDates) "
                           "SELECT date(?, '+' || (SQ1.Units + SQ2.Tens + SQ3.Hundreds + SQ4.Thousands) || ' days') "
                           "FROM SEQUENCE_GENERATOR AS SQ1, SEQUENCE_GENERATOR AS SQ2, SEQUENCE_GENERATOR AS SQ3, "
                           "SEQUENCE_GENERATOR AS SQ4 "
                           "WHERE SQ1.Units + SQ2.Tens + SQ3.Hundreds + SQ4.Thousands < ?"),
            {Dates::toText(first), days + 1});
    }
    transaction.commit();
    return days >= 0 ? FillResult::Filled : FillResult::Empty;
}

FillResult fillRange(const QDate& first, const QDate& last)
{
    if (!first.isValid() || !last.isValid())
        throw AppError(ErrNo::TypeMismatch, QStringLiteral("The range has no date"));
    return FillDateRange(daysBetween(first, last), first);
}

// Makes the same checks and shows the same message as fillRange, but over the limit DATERANGE is
// not emptied.
FillResult checkRange(const QDate& first, const QDate& last)
{
    if (!first.isValid() || !last.isValid())
        throw AppError(ErrNo::TypeMismatch, QStringLiteral("The range has no date"));
    const qint64 days = daysBetween(first, last);
    if (days > kMaxDays) {
        Messages::ShowMessage(kOverLimitMessage);
        return FillResult::OverLimit;
    }
    return days >= 0 ? FillResult::Filled : FillResult::Empty;
}

void DeleteFromDateRange()
{
    // Creating the table first keeps the DELETE from failing on a connection that never filled a
    // range.
    CreateDateRangeTable();
    Db::run(QStringLiteral("DELETE FROM temp.DATERANGE"));
}

qint64 rowCount()
{
    if (!tableExists()) return 0;
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM temp.DATERANGE")).toLongLong();
}

}  // namespace DateRange
