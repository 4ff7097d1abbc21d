#pragma once
// What the trend and breakdown graphs read, and the fixed lists behind their choosers.
//
// Every chart over days reads DATERANGE (exercisejournal/DateRange), which the window fills just
// before and empties right after: one row per day of the range, days without entries included, oldest
// first. Values reach SQL only as bound parameters; column names only from the fixed lists here.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "graphs/LineChartLogic.h"
#include "platform/BoundQuery.h"

namespace Graphs {

// Runs a chart statement whose columns are the day, series 1 and (when present) series 2. Throws.
ChartRows readChartRows(const BoundQuery& statement);
// The days DATERANGE holds, oldest first. Throws.
QList<QDate> rangeDays();

// --- nutrients (frmFoodsGraph1) ---
// One item of the nutrient list: "Calories" or a tracked nutrient, with the journal column it sums,
// its NUTRIENTS code and its unit. Slot 0 is "Calories".
struct NutrientItem {
    QString text;
    QString column;  // "Calories_F", "Nutrient1" .. "Nutrient9"
    QString code;    // Nut_Name of a tracked nutrient; empty for "Calories"
    QString unit;    // unit code ("kcal", "g", "mg" ...)
};
// "Calories" and the diet's tracked nutrients, each name and unit paired with its own code; an
// empty slot gives no item.
QList<NutrientItem> nutrientItems();
// "g" -> "grams", "mg" -> "milligrams", "mcg" -> "micrograms", "mcg_DFE" -> "micrograms DFE",
// "mcg_RAE" -> "micrograms RAE"; anything else unchanged.
QString GetUnitNutrient(const QString& unit);
// The recommended amount of the nutrient in the band's column; 0 when none is recommended (stored
// at or below 0) or the nutrient is not in NUTRIENTS. Throws on a failed read.
double recommendedAmount(const QString& code, const QString& bandColumn);
// Day, and the day's sum of the column, Null when the sum is 0 or the day has no entries.
BoundQuery nutrientChart(const QString& column, qint32 diet);
// Its rows (as readChartRows gives them); the calories are summed from days kept between drawings
// (read once a day until a write changes it). Throws.
ChartRows nutrientRows(const QString& column, qint32 diet);

// --- exercise (frmExerciseGraph) ---
const QStringList& exerciseMeasures();  // "Calories", "Time", "Rate"
QString GetExUnits(int index);          // "kCal", "Minutes", "kCal/Minute"
// "Rate" leaves out days without entries and entries of 0 minutes.
BoundQuery exerciseChart(int measure, qint32 diet);

// --- body (frmWeightLossGraph) ---
const QStringList& bodyParts();  // the twelve BODY_MEASUREMENTS columns, "Weight" first
QString GetBodyUnits(int index, const QString& measurementSys);
// The target of the measurement: the goal weight, 26.4/25.8 for BMI, 25/31 for BodyFat, else 0.
double GetBodyRDA(int index, const QString& gender, double goalWeight);
BoundQuery bodyChart(int index, qint32 diet);

// --- diary (frmDiaryGraph) ---
const QStringList& calorieSources();  // "Calories from food", "Calories through exercise"
// Day, the feeling 11 - Subjective_Eval (Null without an entry), the day's kcal of the source (Null
// without rows; a sum of 0 stays 0).
BoundQuery diaryChart(int source, qint32 diet);
// Its rows (as readChartRows gives them); the food calories from the days kept between drawings.
ChartRows diaryRows(int source, qint32 diet);
// " - Excellent" for 10 ... " - Awful" for 1; " kcal" for any other value text.
QString GetWordValue(const QString& valueText);

// --- meal types (frmFoodsGraph2) ---
const QStringList& mealTypeNames();  // "Breakfast", "Lunch", "Supper", "Snack"
struct MealTypeRow {
    QDate day;                      // invalid for the range row
    double sums[4] = {0, 0, 0, 0};  // kcal by meal type; nothing counts 0
    bool hasEntries = false;
};
// One row per day of DATERANGE, oldest first, from the days kept between drawings. Throws.
QList<MealTypeRow> mealTypeDays(qint32 diet);
// The sums over every day of DATERANGE, from the same days. Throws.
MealTypeRow mealTypeRange(qint32 diet);

// --- top ten (frmExerciseGraph2) ---
const QStringList& topTenMeasures();  // "Calories", "Time", "Rate"
struct TopTenRow {
    QDate day;  // invalid in range rows
    QString name;
    double value = 0;
};
// Per day and exercise name, days oldest first, then largest value first (names break ties).
QList<TopTenRow> topTenDays(int measure, const QDate& from, const QDate& to, qint32 diet);
// Per exercise name, its mean per journal entry over the range, largest first.
QList<TopTenRow> topTenAverages(int measure, const QDate& from, const QDate& to, qint32 diet);
// Per exercise name, its total over the range, largest first: the first ten and every row tying
// with the tenth. Only "Calories" (0) and "Time" (1).
QList<TopTenRow> topTenTotals(int measure, const QDate& from, const QDate& to, qint32 diet);
// The range's total kcal or minutes, rounded to a whole number (halves to even); 0 without entries.
qint64 GetGlobalTotal(int measure, const QDate& from, const QDate& to, qint32 diet);

// The pie of global mode: up to nine named slices and "Other exercises" holding the tenth and later
// rows, each a fraction of the total. No slices when the total is 0.
struct PieSlice {
    QString name;
    double fraction = 0;
};
QList<PieSlice> globalSlices(const QList<TopTenRow>& totals, qint64 total);

}  // namespace Graphs
