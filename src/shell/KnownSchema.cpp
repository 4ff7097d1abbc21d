/*
 * Serves the program's known tables, built from knownTables() on the first call and then kept,
 * with their version, and splits them into the four tables start-up needs and all the others.
 */
#include "shell/KnownSchema.h"

namespace KnownSchema {

namespace {
#include "KnownSchema.inc"
}  // namespace

const Db::Schema& tables()
{
    static const Db::Schema schema = knownTables();
    return schema;
}

int version() { return kVersion; }

bool neededAtStart(const QString& table)
{
    static const QStringList needed = {QStringLiteral("DIETS"), QStringLiteral("NUTRIENTS"), QStringLiteral("ABBREV"),
                                       QStringLiteral("BODY_MEASUREMENTS")};
    // Matched without regard to case.
    return needed.contains(table, Qt::CaseInsensitive);
}

QStringList spared()
{
    QStringList tables;
    for (const auto& entry : KnownSchema::tables())
        if (!neededAtStart(entry.first)) tables << entry.first;
    return tables;
}

}  // namespace KnownSchema
