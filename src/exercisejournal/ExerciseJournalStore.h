#pragma once
// The exercise journal's storage: a diet's days, their entries, and the day buffer EJTEMP (a
// BufferTable) through which the journal edits the open day. Buffered entries carry the day's date and
// are re-dated when it changes, so grid, totals and save agree. Every function takes its diet, so a
// window keeps working on the diet it was opened with.

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "editing/BufferTable.h"

namespace ExerciseJournal {

// --- days ---
// The diet's days, oldest first, as (Diet_Code, TheDate) rows.
const QString& daysQuery();
// True when the diet has a stored day on that date.
bool CheckIfDateExists(qint32 diet, const QDate& date);
// The day after the diet's latest day, or today (the program's clock) for a diet without days.
QDate GetNextDate(qint32 diet);
// The diet's first and last day; empty when it has none.
struct Span {
    QDate first;
    QDate last;
};
std::optional<Span> GetMaxMinDates(qint32 diet);

enum class SaveResult { Saved, DateTaken };
// Stores the open day in one transaction: a new day (`loadedDate` invalid) is inserted, a stored day
// is moved from `loadedDate` to `date`; then the entries stored under `loadedDate` are replaced by
// the buffered entries dated `date`. DateTaken (nothing written) when the diet already has another
// day on `date`; any other failure throws with nothing written, as does a buffer whose load failed.
SaveResult saveDay(qint32 diet, const QDate& loadedDate, const QDate& date);
// Deletes the day and its entries in one transaction.
void deleteDay(qint32 diet, const QDate& date);

// --- the buffer ---
BufferTable& buffer();
void CreateTempTable();
void DeleteFromTempTable();
// Loads the diet's stored entries of the day into the buffer, in the order they were stored.
void PrepareTempTable(qint32 diet, const QDate& day);
// Stamps the buffered entries dated `from` with `to`.
void redateBuffer(const QDate& from, const QDate& to);

// Adds an entry to the buffer; answers its Entry_Code. `calories` is Null or a whole number.
qint32 addEntry(qint32 diet, const QDate& day, qint32 exercise, double minutes, const QVariant& calories);
// Changes the minutes and calories of a buffered entry.
void updateEntry(qint32 entryCode, double minutes, const QVariant& calories);
void deleteEntry(qint32 entryCode);

// --- grid and totals ---
// Columns of the grid rows: Entry_Code, Exercise_Code, Description, Duration, Calories.
const QStringList& gridColumns();
// The buffered entries of the day whose exercise exists, in the order they were added.
QList<QVariantList> gridRows(qint32 diet, const QDate& day);
// The day's sums over every buffered entry of the date (also those whose exercise is gone);
// empty over no value.
struct DaySums {
    std::optional<double> calories;
    std::optional<double> minutes;
};
DaySums GetSums(qint32 diet, const QDate& day);

// --- plan box ---
// The calories of the diet's meals on the day; empty when it has no meal entry.
std::optional<double> foodCalories(qint32 diet, const QDate& day);
// Writes the "no meals" reminder switch into every diet.
void UpdateDietTable(bool on);

// --- trend chart ---
enum class Measure { Calories, Time, Rate };
// "Calories", "Time", "Rate" (the combo's texts); empty for any other text.
std::optional<Measure> measureFor(const QString& text);
// The reference value ("500", "30", "0") and the unit caption of a measure.
QString GetExerciseRDA(Measure measure);
QString unitCaption(Measure measure);

struct ChartRow {
    QDate day;
    std::optional<double> value;  // empty: no point on that day
    double reference = 0;
};
// The chart's rows over the diet's whole span, one per day in ascending order ("Rate": only the days
// with entries, each the mean of its entries' own rates, leaving out entries of 0 minutes). Empty for
// a diet without days, and after the five-year message for a span over the limit.
QList<ChartRow> GetChartData(qint32 diet, Measure measure);
// Every how many categories a label stands: 1 below 10 rows, else rows / 10 with halves to even.
int labelStep(int rows);

}  // namespace ExerciseJournal
