#include "shell/SchemaSteps.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>

#include "platform/AppError.h"
#include "platform/DataSeed.h"
#include "platform/Database.h"
#include "shell/KnownSchema.h"

namespace SchemaSteps {

namespace {

// The tables each later version of the program added, in the order they came; every other table of
// today's was in the first version's files. No version added a column to a table it already had.
const QList<QStringList>& addedTables()
{
    static const QList<QStringList> added = {
        // the foods, their portions, groups and servings, and the exercises
        {QStringLiteral("ABBREV"), QStringLiteral("EX_DICTIONARY"), QStringLiteral("EX_GROUP"),
         QStringLiteral("FD_GROUP"), QStringLiteral("PYRAMID_DATA"), QStringLiteral("WEIGHT")},
        // the menu generator
        {QStringLiteral("FOODS_FOR_GENERATOR"), QStringLiteral("FOR_MEAL_GENERATOR"), QStringLiteral("GENERATETEMP")},
    };
    return added;
}

// The step that added the table: 0 for the first version's tables.
int stepOf(const QString& table)
{
    for (int step = 0; step < addedTables().size(); ++step)
        if (addedTables()[step].contains(table, Qt::CaseInsensitive)) return step + 1;
    return 0;
}

struct Plan {
    QString lacking;     // what the file lacks that its own version held, in words; empty when nothing
    QStringList tables;  // today's tables its version did not have yet, to be made
};

// Which earlier version made the file, told by its tables: the latest step of which it holds a table.
// A table of that step or of an earlier one is missing from the file, not from its version: the file is
// refused for one that start-up reads, and is left without any other, which the windows that read it
// name, as for a file of today's version.
Plan planFor(const Db::Schema& held)
{
    QHash<QString, QSet<QString>> names;
    for (const auto& [table, columns] : held) {
        QSet<QString>& set = names[table.toLower()];
        for (const QString& column : columns) set.insert(column.toLower());
    }
    int latest = 0;
    for (const auto& entry : KnownSchema::tables())
        if (names.contains(entry.first.toLower())) latest = std::max(latest, stepOf(entry.first));
    Plan plan;
    for (const auto& [table, columns] : KnownSchema::tables()) {
        const auto found = names.constFind(table.toLower());
        if (found == names.constEnd()) {
            if (stepOf(table) > latest)
                plan.tables << table;
            else if (KnownSchema::neededAtStart(table))
                return {QStringLiteral("the table %1").arg(table), {}};
            continue;
        }
        for (const QString& column : columns)
            if (!found->contains(column.toLower())) return {QStringLiteral("the column %1.%2").arg(table, column), {}};
    }
    return plan;
}

// Each index (with its table and the text that makes it), as sqlite_master lists them; SQLite's own
// indexes of a table's keys are left out.
struct Index {
    QString table, sql;
};
QHash<QString, Index> indexesOf(const QSqlDatabase& db)
{
    QHash<QString, Index> indexes;
    QSqlQuery rows = Db::runOn(
        db, QStringLiteral("SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
    while (Db::next(rows))
        indexes.insert(rows.value(0).toString().toLower(), {rows.value(1).toString(), rows.value(2).toString()});
    return indexes;
}

// A database in memory of its own, for the shipped schema to be made in.
class MemoryDatabase {
public:
    MemoryDatabase()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(kName);
            throw AppError(ErrNo::Database, QStringLiteral("cannot open a database in memory"));
        }
    }
    ~MemoryDatabase()
    {
        QSqlDatabase::database(kName, false).close();
        QSqlDatabase::removeDatabase(kName);
    }
    MemoryDatabase(const MemoryDatabase&) = delete;
    MemoryDatabase& operator=(const MemoryDatabase&) = delete;
    QSqlDatabase db() const { return QSqlDatabase::database(kName, false); }

private:
    static inline const QString kName = QStringLiteral("halvora_today");
};

// Today's indexes, as the shipped schema makes them.
QHash<QString, Index> todaysIndexes()
{
    const MemoryDatabase today;
    DataSeed::createSchema(today.db(), shippedData());
    return indexesOf(today.db());
}

// The indexes earlier versions made that today's schema no longer makes, as they made them. Only these
// are dropped: any other index the file holds and today's schema does not make is the person's own (or
// another tool's) and is kept.
bool retired(const QString& name, const Index& index)
{
    static const QHash<QString, QString> earlier = {
        {QStringLiteral("abbrev_fdgrp_cd"), QStringLiteral("CREATE INDEX ABBREV_FdGrp_Cd ON ABBREV (FdGrp_Cd)")}};
    const auto found = earlier.constFind(name);
    return found != earlier.constEnd() && found->compare(index.sql.simplified(), Qt::CaseInsensitive) == 0;
}

// The indexes of today's tables made as today's schema makes them: a missing one created, one of
// another definition made again, one no longer used dropped. Answers the tables whose indexes changed.
QStringList stepIndexes(const QSqlDatabase& db)
{
    const QHash<QString, Index> today = todaysIndexes();
    const QHash<QString, Index> held = indexesOf(db);
    QStringList changed;
    const auto note = [&changed](const QString& table) {
        if (!changed.contains(table, Qt::CaseInsensitive)) changed << table;
    };
    for (auto it = held.constBegin(); it != held.constEnd(); ++it) {
        if (today.contains(it.key()) || !retired(it.key(), *it)) continue;
        Db::runOn(db, QStringLiteral("DROP INDEX \"%1\"").arg(it.key()));
        note(it->table);
    }
    for (auto it = today.constBegin(); it != today.constEnd(); ++it) {
        const auto found = held.constFind(it.key());
        if (found != held.constEnd() && found->sql.simplified().compare(it->sql.simplified(), Qt::CaseInsensitive) == 0)
            continue;
        if (found != held.constEnd()) Db::runOn(db, QStringLiteral("DROP INDEX \"%1\"").arg(it.key()));
        Db::runOn(db, it->sql);
        note(it->table);
    }
    return changed;
}

// The links table of the first versions refused an address stored twice or an empty one, which the
// links window stores: it is made again as today's, with its rows.
void stepLinks(const QSqlDatabase& db)
{
    QSqlQuery definition =
        Db::runOn(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'LINKS'"));
    if (!Db::next(definition) || !definition.value(0).toString().contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive))
        return;
    definition.finish();
    // The person's own indexes of the table go with it: they are made again on the new one.
    QStringList ownIndexes;
    for (const Index& index : indexesOf(db))
        if (index.table.compare(QLatin1String("LINKS"), Qt::CaseInsensitive) == 0) ownIndexes << index.sql;
    Db::runOn(db, QStringLiteral("ALTER TABLE LINKS RENAME TO LINKS_EARLIER"));
    DataSeed::createTable(db, shippedData(), QStringLiteral("LINKS"));
    Db::runOn(db, QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) SELECT DietCode, URL, Comments FROM "
                                 "LINKS_EARLIER ORDER BY rowid"));
    Db::runOn(db, QStringLiteral("DROP TABLE LINKS_EARLIER"));
    for (const QString& sql : ownIndexes) Db::runOn(db, sql);
}

// A file made before the version number was kept: the tables its version lacked, made and filled
// with the shipped rows, and the links table as today's.
void stepFromUnnumbered(const QSqlDatabase& db, const Plan& plan)
{
    for (const QString& table : plan.tables) {
        DataSeed::createTable(db, shippedData(), table);
        const QString rows = shippedData() + QStringLiteral("/rows/") + table + QStringLiteral(".tsv");
        if (QFile::exists(rows)) DataSeed::loadRows(db, rows, table);
    }
    stepLinks(db);
}

}  // namespace

QString shippedData() { return QStringLiteral(":/shipped"); }

QString bringUp(const QString& path, bool readOnly)
{
    const QSqlDatabase db = Db::connection();
    const Plan plan = planFor(Db::schemaOf(db));
    if (!plan.lacking.isEmpty()) return Db::describe(Db::OpenResult::Incomplete, path, plan.lacking);
    const QString file = QDir::toNativeSeparators(path);
    if (readOnly) {
        if (plan.tables.isEmpty()) return QString();
        return QStringLiteral(
                   "The database file %1 comes from an earlier version of Halvora and is read-only, so it cannot "
                   "be brought up to this version: make the file and its folder writable, then start Halvora "
                   "again.")
            .arg(file);
    }
    try {
        Db::Transaction transaction(db);
        stepFromUnnumbered(db, plan);
        QStringList analysed = plan.tables;
        for (const QString& table : stepIndexes(db))
            if (!analysed.contains(table, Qt::CaseInsensitive)) analysed << table;
        // The planner's statistics of the tables made or indexed anew, as the shipped file has them.
        for (const QString& table : analysed) Db::runOn(db, QStringLiteral("ANALYZE \"%1\"").arg(table));
        Db::runOn(db, QStringLiteral("PRAGMA user_version = %1").arg(KnownSchema::version()));
        transaction.commit();
    } catch (const AppError& e) {
        return QStringLiteral(
                   "The database file %1 comes from an earlier version of Halvora and could not be brought up to "
                   "this version, so it is left as it was. %2")
            .arg(file, e.description());
    }
    return QString();
}

}  // namespace SchemaSteps
