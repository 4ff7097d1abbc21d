#pragma once
// The statements the diet analysis windows read: the current diet's intake per day, or averaged over
// a range filled in DateRange, of the food-guide groups, the 42 nutrients and carbohydrate/fat/protein.
// On a day with entries every amount is a number; a day without entries has Null amounts, so it does
// not count in a range average.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/BoundQuery.h"
#include "platform/RecordCursor.h"

namespace Analysis {

// --- per-entry rows over DATERANGE (at least one row per day) and their sums per day ---
// TheDates, SG_Total, SV_Tot, SF_TOTAL, SDISCFAT, SD_Total, SM_MPF (servings of the groups).
BoundQuery ReqPyramid(qint32 diet);
BoundQuery ReqPyramidSumPerDay(qint32 diet);
// TheDates and "S" + Nut_Name for the 42 nutrients in Nut_Name order.
BoundQuery ReqRDA(qint32 diet);
BoundQuery ReqRDASumPerDay(qint32 diet);
// TheDates, CarbAmt, FatAmt, Protamt: energy in kcal (4, 9 and 4 kcal per gram), because the ratio
// methods split the day's calories.
BoundQuery ReqCarbFatProt(qint32 diet);
BoundQuery ReqCarbFatProtSumPerDay(qint32 diet);
// One row per journal day of the diet from `from` to `to` (both included), "S" + Nut_Name columns.
BoundQuery reqRDA2s(const QDate& from, const QDate& to, qint32 diet);

// --- the views' rows: daily rows (one per day of DATERANGE, oldest first) and the one row of range
// averages (first column an empty text) ---
// The daily rows are keyed by the days DATERANGE holds when called (read then; throws AppError):
// a row's day totals are read when a cursor first needs them, for its days by value, so the rows
// outlive the emptying of DATERANGE and a long range costs only the days browsed.
RecordCursor::KeyedRows GetDailyPyramidData(qint32 diet);
BoundQuery GetTotalPyramidData(qint32 diet);
RecordCursor::KeyedRows GetDailyRDAData(qint32 diet);
BoundQuery GetTotalRDAData(qint32 diet);
RecordCursor::KeyedRows GetDailyCarbFatProtData(qint32 diet);
BoundQuery GetTotalCarbFatProtData(qint32 diet);
// One row: "AvgOfS" + Nut_Name, the mean of the day totals of reqRDA2s.
BoundQuery GetAverageRDAData(const QDate& from, const QDate& to, qint32 diet);

// --- range averages as the windows show them ---
// The views' range rows (as GetTotalPyramidData, GetTotalCarbFatProtData and GetTotalRDAData give
// them over DATERANGE filled from `from` to `to`) and the recommended-amounts table's
// (GetAverageRDAData). A range with `from` after `to` holds no days: its averages are Null.
enum class RangeTotal { Pyramid, CarbFatProt, RDA, Table };
BoundQuery rangeTotalStatement(RangeTotal kind, qint32 diet, const QDate& from, const QDate& to);
struct RangeRow {
    QStringList columns;
    QVariantList values;
};
// The row of rangeTotalStatement, without DATERANGE, summed from the diet's day totals: each day's
// totals are read once (dayTotalReads, for each stretch of days a range asks that is not read
// yet) and kept until a write changes that day (a journal entry or day) or every day (a food's values
// or portions), another connection commits or another file opens; so a new range over days already
// read costs no pass over its entries. Throws AppError.
RangeRow rangeTotal(RangeTotal kind, qint32 diet, const QDate& from, const QDate& to);
// The statements that read the day totals rangeTotal keeps, for the diet's days from `first` to
// `last`: its entries (day, food, grams) day by day, the foods among them with each amount per 100 g
// in the order of the kind's columns, and the days the journal lists.
struct DayTotalReads {
    BoundQuery entries, foods, journalDays;
};
DayTotalReads dayTotalReads(RangeTotal kind, qint32 diet, const QDate& first, const QDate& last);

// --- the recommended-amounts table (frmRDA2) ---
// A nutrient the band recommends an amount of, as the table lists it.
struct Recommended {
    QString userName, units, description;
    double amount = 0;  // above 0
    QString nutName;
};
// The nutrients with an amount above 0 in the band's column (recommendationColumn), by user name;
// one stored at or below 0 recommends none and is left out. Throws AppError, also on an amount that
// is Null.
QList<Recommended> recommendedNutrients(const QString& bandColumn);

// The aliases under which the daily and the range statements return the 42 nutrients.
const QStringList& dailyRdaAliases();
const QStringList& rangeRdaAliases();

}  // namespace Analysis
