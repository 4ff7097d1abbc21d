#pragma once
// A saved recipe as a food: its per-100-gram composition and the food it becomes.
//
// The composition reads the recipe's stored lines (never the editing buffer), each weighing its
// amount times the grams of one unit of its measure ("100 grams" is one unit of 100 g; a portion
// row's Amount of 0 counts as one measure). A line whose food has no row in the valued table, or
// whose portion row is gone, is left out, weight included. Each value is the mean of the
// ingredients' values per 100 g weighted by their grams; an empty value counts as 0. The sums are
// kept in single precision, as the food table keeps them.
//
// A recipe without lines gives zeros; so does one whose lines weigh 0 g in all, which the caller can
// tell (weightless()) and refuse, since nothing can be said per 100 g of it.
//
// Failures throw AppError: a database error, or a value beyond single precision.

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
    bool weightless() const { return lines > 0 && totalGrams == 0; }
};
Composition compose(ValuedSet set, qint32 recipe);

// True when a food of that name exists (the name compared as the food table compares names).
bool InFoodDictionary(const QString& name);

// Inserts the food (group, name, the 42 nutrient values) and its servings row (the 30 servings)
// under the number its own insert produced, in one transaction. Answers that number.
qint32 addToFoods(const QString& group, const QString& name, const std::vector<float>& nutrients,
                  const std::vector<float>& servings);

}  // namespace Recipes
