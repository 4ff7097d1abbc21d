#include "editing/DateFinder.h"

#include "platform/Clock.h"
#include "platform/Database.h"

std::optional<DateFinder::Source> DateFinder::sourceFor(const QString& tag)
{
    static const QList<Source> sources = {
        {QStringLiteral("MealJournal"), QStringLiteral("MEAL_JOURNAL_PARENT"), QStringLiteral("Find meal entry: ")},
        {QStringLiteral("ExerciseJournal"), QStringLiteral("EXERCISE_JOURNAL_PARENT"),
         QStringLiteral("Find workout entry: ")},
        {QStringLiteral("frmDiaryHK"), QStringLiteral("DIARY"), QStringLiteral("Find diary entry: ")},
        {QStringLiteral("BodyJournal"), QStringLiteral("BODY_MEASUREMENTS"),
         QStringLiteral("Find body journal entry: ")},
    };
    for (const Source& source : sources)
        if (source.tag == tag) return source;
    return std::nullopt;
}

QList<QDate> DateFinder::dates(const Source& source, qint32 diet)
{
    // The table name is one of the fixed names above, never text from outside.
    QSqlQuery query = Db::run(
        QStringLiteral("SELECT TheDate FROM ") + source.table + QStringLiteral(" WHERE Diet_Code = ? ORDER BY TheDate"),
        {diet});
    QList<QDate> result;
    while (Db::next(query)) {
        const QDate date = Dates::fromValue(query.value(0));
        if (date.isValid()) result << date;
    }
    return result;
}

QStringList DateFinder::dayTexts(const Source& source, qint32 diet)
{
    // Read as the dates above are (the first ten characters of the trimmed value), checked by SQLite
    // so that no day is parsed here; the table name is one of the fixed names above.
    QSqlQuery query =
        Db::run(QStringLiteral("SELECT Day FROM (SELECT substr(trim(TheDate), 1, 10) AS Day FROM ") + source.table +
                    QStringLiteral(" WHERE Diet_Code = ?) WHERE date(Day, '+0 days') IS Day ORDER BY Day"),
                {diet});
    QStringList result;
    while (Db::next(query)) result << query.value(0).toString();
    return result;
}
