/*
 * Maps each DatedTable to its SQL table and lists a diet's TheDate values from that table in the
 * requested order.
 */
#include "dateranges/DatedDays.h"

#include "platform/Clock.h"
#include "platform/Database.h"

QString datedTableName(DatedTable table)
{
    switch (table) {
        case DatedTable::MealJournal:
            return QStringLiteral("MEAL_JOURNAL_PARENT");
        case DatedTable::ExerciseJournal:
            return QStringLiteral("EXERCISE_JOURNAL_PARENT");
        case DatedTable::BodyMeasurements:
            return QStringLiteral("BODY_MEASUREMENTS");
        case DatedTable::Diary:
            return QStringLiteral("DIARY");
    }
    // Reached only for a value outside the enum; the query would then name no table and fail.
    return QString();
}

QList<QDate> datedDays(DatedTable table, qint32 diet, bool ascending)
{
    // The table name is joined into the text because SQL cannot bind a table name. It comes only
    // from the switch above, while the diet is bound as a parameter.
    QSqlQuery q = Db::run(QStringLiteral("SELECT TheDate FROM ") + datedTableName(table) +
                              QStringLiteral(" WHERE Diet_Code = ? ORDER BY TheDate ") +
                              (ascending ? QStringLiteral("ASC") : QStringLiteral("DESC")),
                          {diet});
    QList<QDate> days;
    while (Db::next(q)) days << Dates::fromValue(q.value(0));
    return days;
}
