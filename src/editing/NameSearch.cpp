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
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 LIKE ? ORDER BY %2 COLLATE NOCASE")
                            .arg(QLatin1String(source.code), QLatin1String(source.name), QLatin1String(source.table));
    QSqlQuery query = Db::run(sql, {typed + QLatin1Char('%')});
    QList<Found> found;
    while (Db::next(query)) found.append({query.value(1).toString(), query.value(0).toLongLong()});
    return found;
}

}  // namespace NameSearch
