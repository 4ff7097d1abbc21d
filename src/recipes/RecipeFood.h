#pragma once
// A saved recipe as a food, for the recipe editor's "&Add to foods": its per-100-gram composition from
// the stored lines (never the editing buffer), weighted by each line's grams. Sums are kept in single
// precision, as the food table keeps them. A recipe weighing 0 g is weightless(), one whose figures the
// food table cannot hold is tooLarge, for the caller to refuse.

#include <QString>
#include <QStringList>
#include <vector>

namespace Recipes {

enum class ValuedSet {
    Nutrients,  // the 42 nutrient columns of ABBREV, in slot order
    Servings,   // the 30 servings columns of PYRAMID_DATA, in slot order
};
const QStringList& columnsOf(ValuedSet set);

struct Composition {
    std::vector<float> per100;  // one value a slot
    float totalGrams = 0;
    int lines = 0;  // lines that took part
    // A sum or a value per 100 g beyond single precision: the food table could not hold the recipe,
    // and the values are not filled.
    bool tooLarge = false;
    bool weightless() const { return lines > 0 && totalGrams == 0; }
};
Composition compose(ValuedSet set, qint32 recipe);

// True when a food of that name exists (the name as it is stored, compared as the food table compares
// names).
bool InFoodDictionary(const QString& name);

// Inserts the food (group, name, the 42 nutrient values) and its servings row (the 30 servings)
// under the number its own insert produced, in one transaction. Answers that number.
qint32 addToFoods(const QString& group, const QString& name, const std::vector<float>& nutrients,
                  const std::vector<float>& servings);

}  // namespace Recipes
