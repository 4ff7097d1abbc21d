#pragma once
// The search behind the find window (frmFindRecipe): the records of one list whose name begins with
// the typed text. The text is bound, so quotes are ordinary characters, while "%" and "_" keep their
// meaning as wildcards of LIKE, which ignores case (of ASCII letters).

#include <QList>
#include <QString>

namespace NameSearch {

enum class Records { Recipes, SetMeals, SetWorkouts, Diets };

struct Found {
    QString name;  // as a line of the list shows it (LongText::line)
    qint64 code = 0;
};

// The records whose name begins with `typed`, by name with case ignored. Throws on a failed read.
QList<Found> namesBeginningWith(Records records, const QString& typed);

}  // namespace NameSearch
