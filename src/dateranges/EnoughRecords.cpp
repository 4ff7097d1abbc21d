/*
 * Counts the current diet's rows in the chosen table, under trapErrors.
 */
#include "dateranges/EnoughRecords.h"

#include "app/GlobalVariables.h"
#include "dateranges/DatedDays.h"
#include "platform/Database.h"
#include "platform/Values.h"

bool EnoughRecords(DatedTable table, const QString& window, ErrorScope::Logging logging, bool* failed)
{
    // failed starts true and is cleared only after the count is read, so any throw before that
    // leaves it set. A count of 1 answers false with failed false.
    if (failed) *failed = true;
    return trapErrors(QStringLiteral("EnoughRecords"), window, logging, [&](ErrorScope& scope) {
        scope.step(20);
        const QString sql =
            QStringLiteral("SELECT count(*) FROM ") + datedTableName(table) + QStringLiteral(" WHERE Diet_Code = ?");
        scope.step(60);
        const qint32 rows = Values::int32(Db::scalar(sql, {G().gDietCode}));
        scope.step(70);
        if (failed) *failed = false;
        return rows >= 2;
    });
}
