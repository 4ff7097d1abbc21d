/*
 * Looks up one body measurement for a diet, either the latest or the earliest day that holds a
 * non-NULL, non-zero value. It also gives the current weight with a fallback. The column name is
 * checked against a fixed list before it is pasted into the SQL.
 */
#include "app/BodyColumns.h"

#include <QSqlQuery>
#include <QStringList>

#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Values.h"

namespace BodyColumns {

bool isMeasurementColumn(const QString& column)
{
    static const QStringList columns = {
        QStringLiteral("Weight"),   QStringLiteral("Waist"), QStringLiteral("Calf"),   QStringLiteral("Hips"),
        QStringLiteral("Forearms"), QStringLiteral("Chest"), QStringLiteral("Biceps"), QStringLiteral("Thighs"),
        QStringLiteral("Abdomen"),  QStringLiteral("Neck"),  QStringLiteral("BMI"),    QStringLiteral("BodyFat")};
    return columns.contains(column);
}

std::optional<Reading> find(qint32 dietCode, const QString& column, Which which)
{
    // Only a listed name may reach the query text; anything else is refused with error 3265 before
    // any SQL is built.
    if (!isMeasurementColumn(column))
        throw AppError(3265, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                            "requested name or ordinal."));
    const QString order = which == Which::Latest ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // The value tests skip both NULL and 0. The sort order together with LIMIT 1 picks the single
    // latest or earliest such day.
    QSqlQuery query = Db::run(QStringLiteral("SELECT TheDate, %1 FROM BODY_MEASUREMENTS WHERE Diet_Code = ? AND "
                                             "%1 IS NOT NULL AND %1 <> 0 ORDER BY TheDate %2 LIMIT 1")
                                  .arg(column, order),
                              {dietCode});
    if (!Db::next(query)) return std::nullopt;
    Reading reading;
    // TheDate is read as ISO text, so a value in another format gives an invalid QDate.
    reading.date = QDate::fromString(query.value(0).toString(), Qt::ISODate);
    reading.value = Values::number(query.value(1));
    return reading;
}

float currentWeight(qint32 dietCode, float startingWeight)
{
    const std::optional<Reading> latest = find(dietCode, QStringLiteral("Weight"));
    // For example, a latest weight of 82.5 is returned as is, while no row gives the
    // startingWeight passed in.
    return latest && latest->value > 0 ? static_cast<float>(latest->value) : startingWeight;
}

}  // namespace BodyColumns
