#pragma once
// The set meals' storage: set meals, their food lines and the buffer SMTEMP the set-meal editor edits
// through. A line added in the buffer gets a key above every loaded one; a food without a servings row
// counts zero servings rather than being dropped.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

#include "editing/BufferTable.h"

class RecordCursor;

namespace SetMeals {

// All set meals by name into `cursor`: ID, MealName (kept byte for byte), DietCode, Notes.
void loadMeals(RecordCursor& cursor);

// Inserts a set meal row; answers the code its insert produced.
qint32 insertMeal(const QString& name, qint32 dietCode);
// Stores the set meal (inserted when `code` is 0, else updated) and replaces its stored lines by its
// buffered ones, in one transaction. Answers the set meal's code.
qint32 saveMeal(qint32 code, const QString& name, qint32 dietCode);
// Deletes the set meal's row and its stored lines in one transaction.
void deleteMeal(qint32 code);

// --- the buffer ---
BufferTable& buffer();
void CreateTempTable();
void DropTempTable();
void DeleteFromTempTable();
// Replaces the buffer by the set meal's stored lines, with weights and servings.
void PrepareTempTable(qint32 meal);

// The line's weight in units of 100 g: measures x grams per measure / 100.
double lineWeight(double amount, float gramsPerUnit);

struct Line {
    qint32 food = 0;
    qint32 portion = 0;  // WEIGHT.Seq, 0 = "100 grams"
    double amount = 0;   // number of measures
    QString mealType;    // "B", "L", "S" or "K"
    float gramsPerUnit = 100;
};
// Adds a line to the set meal's buffer; answers its EntryCode.
qint32 addLine(qint32 meal, const Line& line);
// Rewrites measure, amount, meal type, weight and servings of one buffered line (its food stays).
void updateLine(qint32 entryCode, const Line& line);
// Removes the buffered line of the set meal with that EntryCode.
void deleteLine(qint32 meal, qint32 entryCode);

// --- grid and totals ---
// "" (every line), or one of "B", "L", "S", "K".
// Columns of the grid rows: NDB_No, Name, Measure, Amount, MealType, EntryCode, Portion.
const QStringList& gridColumns();
QList<QVariantList> gridRows(qint32 meal, const QString& mealType);

// The sixteen totals of the shown lines: [0] calories, [1..9] the tracked nutrients, then grains,
// vegetables, fruits, milk, meats, fats. A sum over no value is Null. `nutrientCodes` are checked
// ABBREV columns (FoodEntry::checkedNutrientCodes).
std::array<QVariant, 16> sums(qint32 meal, const QString& mealType, const QStringList& nutrientCodes);

}  // namespace SetMeals
