#pragma once
// The arithmetic of a food entry, shared by the meal journal's, recipe, set-meal and menu-generator
// entry dialogs: every figure is its value per 100 g times the grams over 100. The shown (rounded)
// numbers are what an entry stores. Nutrient codes are checked against the nutrient table before
// they reach any statement.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace FoodEntry {

// The nine tracked-nutrient codes of bySlot 1..9 (index 0 unused), each checked to be one of the 42
// nutrient columns (Energ_Kcal aside). Throws AppError naming the first code that is not.
QStringList checkedNutrientCodes(const std::array<QString, 10>& bySlot);

// A food's name and its ten values per 100 g: [0] Energ_Kcal, [1..9] the tracked nutrients.
struct Per100 {
    qint32 ndbNo = 0;
    QString name;
    std::array<QVariant, 10> values;  // Null where the food records no value
};
// Throws when the food does not exist.
Per100 GetDietNutrientsPer100(qint32 food, const QStringList& nutrientCodes);

// One measure of a food: Amount measures weigh Gm_Wgt grams.
struct Portion {
    qint32 seq = 0;   // WEIGHT.Seq; 0 is "100 grams"
    QString measure;  // Msre_Desc
    QVariant amount;
    QVariant gramWeight;
};
// The food's stored portions in Seq order, then the implicit "100 grams" (Seq 0, 1 measure of 100 g).
QList<Portion> GetFoodPortions(qint32 food);
const QString& hundredGrams();

// Grams in one unit of the measure: Gm_Wgt / Amount, an Amount of 0 read as 1. Throws when Gm_Wgt is
// Null (a portion whose weight is unknown cannot be eaten).
float GetGramWeights(const Portion& portion);

// The ten amounts for a quantity of the measure: each caption is the amount rounded to two decimals
// in the mask "#####.00" (".50", "52.00"), empty for a Null value; `values` holds the same shown
// numbers (Null for empty captions), as they are to be stored.
struct Amounts {
    std::array<QString, 10> captions;
    std::array<QVariant, 10> values;
};
Amounts CalculateAmounts(const Per100& food, double quantity, float gramsPerUnit);

// Whether a line's calories must fit the journals' calorie column (journalCalories): a line that may
// become a journal entry does (a meal entry, a set meal's line, a generated menu's line); a recipe's
// ingredient line, kept in single precision and never an entry, does not.
enum class CalorieLimit { Journal, None };

// True when every figure of an entry of this quantity can be kept: the quantity, the grams eaten and
// the ten amounts within single precision, and, with the journal's limit, the calories shown within
// the journal's column.
bool fits(const Per100& food, double quantity, float gramsPerUnit, CalorieLimit limit = CalorieLimit::Journal);

// The check of a typed amount: empty when an entry can take it, else the message to show with OK
// only: "Entry must be numeric.,1", "Entry must be positive.,1" or "Entry is too large.,1".
QString amountMessage(const Per100& food, const QString& text, float gramsPerUnit,
                      CalorieLimit limit = CalorieLimit::Journal);

// The stored calories of an entry: the shown calories rounded to a whole number (halves to even), a
// 32-bit integer; Null stays Null. Throws on overflow. (Entries stored before the journal's limit was
// checked may hold more than it: they still open and total.)
QVariant wholeCalories(const QVariant& shownCalories);

// The six food-guide servings of an entry, the food's servings per 100 g scaled to the grams eaten.
// A food without a servings row gives six zeros, as does an unrecorded (Null) serving for its group;
// `missing` then says what was missing, so the dialog can tell the user.
struct Servings {
    float grains = 0, vegetables = 0, fruits = 0, fats = 0, milk = 0, meats = 0;
    QString missing;  // empty when every serving was found
};
Servings GetPyramidValues(qint32 food, float gramsPerUnit, float quantity);

}  // namespace FoodEntry
