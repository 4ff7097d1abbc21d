#pragma once
// DATERANGE, the table of days behind every chart over dates (exercise trend, diet analysis, trend
// and breakdown graphs): chart queries LEFT JOIN onto it so that a day without entries still gets
// its point. A TEMP table, never dropped and emptied before every fill, so one chart never breaks or
// inherits another's. Use: fill, run the chart queries, DeleteFromDateRange.

#include <QDate>

namespace DateRange {

// The longest range, in days after its first day: a range holds at most kMaxDays + 1 days.
constexpr qint64 kMaxDays = 1825;

// Calendar days from `first` to `last` (negative when `last` is earlier). Times of day do not count.
qint64 daysBetween(const QDate& first, const QDate& last);

// Creates the connection's DATERANGE when it is missing; an existing one keeps its rows.
void CreateDateRangeTable();

enum class FillResult {
    Filled,    // days + 1 rows, first .. first + days
    Empty,     // days below 0: no rows, no message
    OverLimit  // days above kMaxDays: the five-year message was shown, no rows
};

// Empties DATERANGE (creating it when missing) and fills it with the days first, first + 1 day, ...,
// first + days. Over kMaxDays it shows "You have passed the maximum range of 5 years" and adds
// nothing. Throws AppError when `first` is not a date or a statement fails (the table then keeps no
// half-written range: the emptying and the insert are one transaction).
FillResult FillDateRange(qint64 days, const QDate& first);
// The same for the range from `first` to `last`, both included.
FillResult fillRange(const QDate& first, const QDate& last);

// What fillRange would answer for the range, with its five-year message, leaving DATERANGE as it
// is: for a reader that takes the range by its first and last day rather than from the table.
FillResult checkRange(const QDate& first, const QDate& last);

// Empties DATERANGE (creating it when missing).
void DeleteFromDateRange();

// The number of rows DATERANGE holds (0 when it is missing).
qint64 rowCount();

}  // namespace DateRange
