#pragma once
// The meal journal's storage: a diet's days, their food entries, and the day buffer MJTEMP through
// which the journal edits the open day. Buffered entries carry the day's date and are re-dated when
// it changes, so grid, totals and save agree. Every failure throws AppError.

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

#include "editing/BufferTable.h"

namespace MealJournal {

// The meal options of the journal: all meals, or one meal type.
enum class MealFilter { All, Breakfast, Lunch, Supper, Snack };
// "B", "L", "S", "K"; empty for All.
QString mealCode(MealFilter filter);

// --- days ---
// The diet's days, oldest first, as (Diet_Code, TheDate) rows.
const QString& daysQuery();
// True when the diet has a stored day on that date.
bool CheckIfDateExists(qint32 diet, const QDate& date);
// The day after the diet's latest day, or today (the program's clock) for a diet without days.
QDate GetNextDate(qint32 diet);

enum class SaveResult { Saved, DateTaken };
// Stores the open day in one transaction: a new day (`loadedDate` invalid) is inserted, a stored day
// is moved from `loadedDate` to `date`; then the entries stored under `loadedDate` are replaced by
// the buffered entries dated `date`. DateTaken (nothing written) when the diet already has a day on
// `date`; any other failure throws, nothing written either.
SaveResult saveDay(qint32 diet, const QDate& loadedDate, const QDate& date);
// Deletes the day and its entries in one transaction.
void deleteDay(qint32 diet, const QDate& date);

// The grams of a stored entry as SQL, for every query that scales the food tables to what was eaten:
// `join` joins the entry's portion to MEAL_JOURNAL_CHILD aliased c, `expression` is then the grams
// (100 g per unit for portion 0, else the portion's weight per measure, an Amount of 0 read as 1),
// Null when the portion row is gone.
struct GramsSql {
    QString join;
    QString expression;
};
const GramsSql& entryGramsSql();

// --- the buffer ---
BufferTable& buffer();
void CreateTempTable();
void DeleteFromTempTable();
// Loads the diet's stored entries of the day into the buffer, with grams and servings: an entry
// whose portion row is gone has Null grams and servings, one whose food has no servings row has zero
// servings; none is left out.
void PrepareTempTable(qint32 diet, const QDate& day);
// Stamps the buffered entries dated `from` with `to`.
void redateBuffer(const QDate& from, const QDate& to);

// The values an entry dialog puts into a buffered entry.
struct EntryValues {
    QString mealType;                   // "B", "L", "S" or "K"
    qint32 unitSeqNo = 0;               // WEIGHT.Seq, 0 = "100 grams"
    double unitAmount = 0;              // number of units
    QVariant calories;                  // whole kcal, or Null
    std::array<QVariant, 9> nutrients;  // shown amounts, or Null
    float weight = 0;                   // grams per unit (only written by an insert)
    float grains = 0, vegetables = 0, fruits = 0, milk = 0, meats = 0, fats = 0;
};
// Adds an entry of the food to the buffer under the date; answers its Entry_Code.
qint32 addEntry(qint32 diet, const QDate& day, qint32 food, const EntryValues& values);
// Changes portion, amount, meal type, calories, nutrients and servings of a buffered entry.
void updateEntry(qint32 entryCode, const EntryValues& values);
void deleteEntry(qint32 entryCode);

// --- grid and totals ---
// Columns of the grid rows, in grid order (0..16): Meal_Type, Entry_Code, Unit_Seq_No, Food_Code,
// Entry, Measure, Amount, Calories, Nutrient1..Nutrient9. Numbers are raw; the view formats them.
const QStringList& gridColumns();
// The buffered entries of the day under the filter whose food exists, in the order they were added.
// Measure is "100 grams" for portion 0, the portion's text, or empty when the portion is gone.
QList<QVariantList> gridRows(const QDate& day, MealFilter filter);

// The day's sums under the filter, by position: 0 calories, 1..9 the tracked nutrients, 10 grains,
// 11 vegetables, 12 fruits, 13 fats, 14 milk, 15 meats. A sum over no value is empty.
using DaySums = std::array<std::optional<double>, 16>;
DaySums GetSums(const QDate& day, MealFilter filter);

// The calories of the diet's stored entries of the day under the filter, read without the buffer;
// empty when it has none.
std::optional<double> storedCalories(qint32 diet, const QDate& day, MealFilter filter);

// --- plan box and reminder ---
// The calories burnt on the day by the diet's exercise entries; empty when there is none.
std::optional<double> exerciseCalories(qint32 diet, const QDate& day);
// Writes the "no exercise" reminder switch into every diet.
void UpdateDietTable(bool on);

}  // namespace MealJournal
