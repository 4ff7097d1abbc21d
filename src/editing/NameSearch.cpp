/*
 * Each list is mapped to its table and its code and name columns, and the records whose name
 * starts with the typed text are read in case-ignoring name order. sourceOf chooses the columns.
 * namesBeginningWith binds the typed text as the query's one parameter and turns each row into a
 * Found holding the shown line of the name and the code.
 */
#include "editing/NameSearch.h"

#include <QSqlQuery>

#include "platform/Database.h"
#include "platform/LongText.h"

namespace NameSearch {

namespace {
struct Source {
    const char* table;
    const char* code;
    const char* name;
};

// Diets reaches the return after the switch, so any value that matches no case also reads DIETS.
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
    const QString table = QLatin1String(source.table);
    // Each name read only as far as a line shows it: another tool may have stored one a million
    // characters long.
    QList<Found> found;
    // The appended "%" makes this a prefix match: typing "ab" binds "ab%". Column 0 of each row is
    // the code and column 1 is the name.
    for (const QVariantList& row : Db::rowsInKeyOrder({table,
                                                       code + QStringLiteral(", ") + Db::lineAsBytes(name),
                                                       QStringLiteral("FROM %1 WHERE %2 LIKE ?").arg(table, name),
                                                       name + QStringLiteral(" COLLATE NOCASE"),
                                                       {typed + QLatin1Char('%')}}))
        found.append({LongText::line(Db::shownText(row.value(1))), row.value(0).toLongLong()});
    return found;
}

}  // namespace NameSearch
