#include "editing/NameSearch.h"

#include <QSqlQuery>

#include "platform/Database.h"

namespace NameSearch {

namespace {
struct Source {
    const char* table;
    const char* code;
    const char* name;
};

Source sourceOf(Records records)
{
    switch (records) {
        case Records::Recipes:
            return {"RECIPE_PARENT", "RecipeCode", "RecipeName"};
        case Records::SetMeals:
            return {"SET_MEALS_PARENT", "ID", "MealName"};
        case Records::SetWorkouts:
            return {"SET_EX_PARENT", "ID", "ExName"};
        case Records::Diets:
            break;
    }
    return {"DIETS", "Diet_Code", "Diet_Name"};
}
}  // namespace

QList<Found> namesBeginningWith(Records records, const QString& typed)
{
    const Source source = sourceOf(records);
    const QString code = QLatin1String(source.code), name = QLatin1String(source.name);
    const QString where = QStringLiteral(" FROM %1 WHERE %2 LIKE ?").arg(QLatin1String(source.table), name);
    QList<Found> found;
    for (const QVariantList& row : Db::rowsInKeyOrder(
             QStringLiteral("SELECT ") + code + where + QStringLiteral(" ORDER BY %1 COLLATE NOCASE").arg(name),
             QStringLiteral("SELECT %1, CAST(%2 AS BLOB)").arg(code, name) + where, {typed + QLatin1Char('%')}))
        found.append({Db::shownText(row.value(1)), row.value(0).toLongLong()});
    return found;
}

}  // namespace NameSearch
