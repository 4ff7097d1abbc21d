/*
 * Copies the generated menu in GENERATETEMP into one diet's meal-journal day or into a new set
 * meal. copyToJournal first reads every menu line with its food's calories and nine tracked
 * nutrient values from ABBREV, scaled by the line's grams. Then, inside one transaction, it
 * creates or clears the day and inserts one child row per line. copyToSetMeal inserts the parent
 * row first and copies all lines under its new key with one INSERT ... SELECT. The meal-code
 * mapping lives both in journalMealCode and in that statement's CASE, so the two must be changed
 * together.
 */
#include "generator/MenuCopies.h"

#include "app/GlobalVariables.h"
#include "app/NutrientColumns.h"
#include "mealjournal/MealJournalStore.h"
#include "platform/Database.h"
#include "platform/Numbers.h"

namespace MenuCopies {

// Matching is exact and case-sensitive; "SK", an empty code and any unknown code all become "K".
QString journalMealCode(const QString& generatorCode)
{
    if (generatorCode == QLatin1String("BT")) return QStringLiteral("B");
    if (generatorCode == QLatin1String("LH")) return QStringLiteral("L");
    if (generatorCode == QLatin1String("SR")) return QStringLiteral("S");
    return QStringLiteral("K");
}

void copyToJournal(qint32 diet, const QDate& day, bool overwrite)
{
    const QString date = day.toString(Qt::ISODate);
    // The tracked nutrients are read only from the columns their codes name.
    QStringList columns;
    // A slot whose code has no column selects NULL, so the query keeps thirteen columns and
    // value(4 + k) below stays aligned with slot k + 1.
    for (int k = 1; k <= 9; ++k) {
        const QString column = NutrientColumns::canonical(G().gNutrient[k]);
        columns << (column.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("a.") + column);
    }
    // TwiceTA * Multiplier is the line's weight in grams; a line whose food is absent from ABBREV
    // is dropped by the inner join.
    QSqlQuery lines = Db::run(QStringLiteral("SELECT g.NDB_No, g.MType, g.TwiceTA * g.Multiplier, a.Energ_Kcal, %1 "
                                             "FROM GENERATETEMP AS g INNER JOIN ABBREV AS a ON g.NDB_No = a.NDB_No "
                                             "ORDER BY g.ID")
                                  .arg(columns.join(QStringLiteral(", "))));
    QList<QVariantList> entries;
    while (Db::next(lines)) {
        const double grams = lines.value(2).toDouble();
        // Per-100-gram values scale by grams / 100: 150 g of a food with 250 kcal per 100 g gives
        // Unit_Amount 1.5 and Calories_F 375.
        QVariantList entry = {diet,
                              date,
                              lines.value(0).toInt(),
                              journalMealCode(lines.value(1).toString()),
                              0,
                              static_cast<float>(grams / 100),
                              Numbers::toInt32(grams * lines.value(3).toDouble() / 100)};
        for (int k = 0; k < 9; ++k) {
            const QVariant value = lines.value(4 + k);
            // A NULL nutrient stays NULL instead of becoming 0.
            entry << (value.isNull() ? QVariant() : QVariant(static_cast<float>(grams * value.toDouble() / 100)));
        }
        entries.append(entry);
    }

    Db::Transaction transaction;
    const bool exists = MealJournal::CheckIfDateExists(diet, day);
    // Overwrite deletes only the day's child rows and keeps its parent row; an existing day
    // without overwrite keeps its rows and receives the new ones as well.
    if (exists && overwrite) {
        Db::run(QStringLiteral("DELETE FROM MEAL_JOURNAL_CHILD WHERE Diet_Code = ? AND TheDate = ?"), {diet, date});
    }
    if (!exists)
        Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, ?)"), {diet, date});
    for (const QVariantList& entry : entries)
        Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Seq_No, "
                               "Unit_Amount, Calories_F, Nutrient1, Nutrient2, Nutrient3, Nutrient4, Nutrient5, "
                               "Nutrient6, Nutrient7, Nutrient8, Nutrient9) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                entry);
    transaction.commit();
}

qint64 copyToSetMeal(const QString& name, qint32 diet)
{
    Db::Transaction transaction;
    QSqlQuery parent =
        Db::run(QStringLiteral("INSERT INTO SET_MEALS_PARENT (MealName, DietCode) VALUES (?, ?)"), {name, diet});
    // The key of the row just inserted, not the largest key of the table.
    const qint64 id = parent.lastInsertId().toLongLong();
    // Amount uses the same grams / 100 unit as the journal's Unit_Amount, and ORDER BY ID keeps
    // the menu order.
    Db::run(QStringLiteral("INSERT INTO SET_MEALS_CHILD (ID, NDB_No, Portion, Amount, MealType) "
                           "SELECT ?, NDB_No, 0, TwiceTA * Multiplier / 100, "
                           "CASE MType WHEN 'BT' THEN 'B' WHEN 'LH' THEN 'L' WHEN 'SR' THEN 'S' ELSE 'K' END "
                           "FROM GENERATETEMP ORDER BY ID"),
            {id});
    transaction.commit();
    return id;
}

}  // namespace MenuCopies
