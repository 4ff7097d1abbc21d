#pragma once
// The 42 nutrient columns of ABBREV, the only names that may be placed into SQL text as columns.
// A tracked-nutrient code comes from a stored diet row; it is used as a column only after it was
// found here, and then in the spelling written here.

#include <QString>
#include <QStringList>

namespace NutrientColumns {
// The 42 column names in slot order (the order of NUTRIENTS by Nut_Name).
const QStringList& all();
// The column's own spelling when the code names one (ignoring case, as SQL does), else "".
QString canonical(const QString& code);
}  // namespace NutrientColumns
