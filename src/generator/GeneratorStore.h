#pragma once
// The menu generator's reads and writes outside a generation run, for its windows: the lines of each
// meal and the menu's totals (frmGenerate), a food's values and the writing of a menu line
// (frmAddUptDelGE), and a line's alternates in the TEMP table XCHANGETEMP (frmXchange).
// Failures throw AppError.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

#include "editing/FoodEntry.h"

namespace GeneratorStore {

// One line of the menu, or one alternate, as a list shows it.
struct ListedLine {
    QString name;      // ABBREV.Shrt_Desc
    double grams = 0;  // TwiceTA * Multiplier
    qint32 food = 0;
    qint64 id = 0;
};
// The menu lines of one meal ("BT", "LH", "SR", "SK") in the order they were added.
QList<ListedLine> mealLines(const QString& meal);

// The menu's grains, vegetables, fruits, fats, dairy and meats (0 each for an empty menu).
std::array<double, 6> groupTotals();
// The menu's calories and nine tracked nutrients (`nutrientCodes`, slots 1..9); a code that names no
// nutrient column gives an empty value.
std::array<QVariant, 10> nutrientTotals(const std::array<QString, 10>& nutrientCodes);

// --- a menu line ---
// The food's name and its calories and nine tracked nutrients per 100 g (empty values where the food
// or the column is missing).
FoodEntry::Per100 foodPer100(qint32 food, const std::array<QString, 10>& nutrientCodes);
void deleteFood(qint32 food);
// A new line of `grams` of the food in the meal; a food without servings or generator values gets none.
void addLine(qint32 food, double grams, const QString& meal);
// Every line of the food set to `grams` in the meal, its calories from `kcalPer100`.
void changeLines(qint32 food, double grams, const QString& meal, const QVariant& kcalPer100);

// --- alternates ---
// Creates the work table when missing and empties it.
void startAlternates();
// Empties the work table; errors are ignored, as the table is emptied again before the next search.
void clearAlternates();
// The first menu line of the food: its seven amounts (grains, veg, fruits, dairy, meats, calories,
// fats; each as its single's decimal, Numbers::singleAsDecimal), its food group and the generator's group of
// that; none when the food has no line or its food group is not the generator's.
struct MenuLineAmounts {
    std::array<double, 7> amounts{};
    QString fdGrpCd;
    QString mainType;
};
std::optional<MenuLineAmounts> lineOf(qint32 food);
// Puts into the work table every other food of the line's group whose seven amounts, at a multiplier
// from `start` to `end` in steps of `step`, lie within 0.6 and 1.4 times the line's.
void addAlternates(qint32 oldFood, const MenuLineAmounts& line, const QString& meal, float start, float end,
                   float step);
// The alternates whose name (its first 40 characters) starts with `prefix`, by name.
QList<ListedLine> alternates(const QString& prefix);
// Every line of the old food out, and the alternate `id` of `chosen` in with a new ID, in one transaction.
void exchange(qint32 oldFood, qint32 chosen, qint64 id);

}  // namespace GeneratorStore
