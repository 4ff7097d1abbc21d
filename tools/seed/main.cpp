// Builds the shipped database from data/: halvora-seed <data folder> <output file>.
// The file is written under a temporary name and renamed at the end, so a failed build never
// leaves a half-filled database where the program or the tests would pick it up.
// halvora-seed --schema <data folder> <output file> writes the version of data/schema (its user_version)
// and its tables and columns as C++ (kVersion, knownTables()), which start-up checks every file against.

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>

#include "platform/AppError.h"
#include "platform/DataSeed.h"
#include "platform/Database.h"

namespace {
QString literal(const QString& name) { return QStringLiteral("QStringLiteral(\"") + name + QStringLiteral("\")"); }

int writeSchemaList(const QString& dataDir, const QString& target)
{
    QString text;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open()) return 1;
        try {
            DataSeed::createSchema(db, dataDir);
            QSqlQuery version = Db::runOn(db, QStringLiteral("PRAGMA user_version"));
            const int number = Db::next(version) ? version.value(0).toInt() : 0;
            version.finish();
            text =
                QStringLiteral("static const int kVersion = %1;\n\nstatic Db::Schema knownTables()\n{\n    return {\n")
                    .arg(number);
            for (const auto& [table, columns] : Db::schemaOf(db)) {
                QStringList names;
                for (const QString& column : columns) names << literal(column);
                text += QStringLiteral("        {") + literal(table) + QStringLiteral(", {") +
                        names.join(QStringLiteral(", ")) + QStringLiteral("}},\n");
            }
            text += QStringLiteral("    };\n}\n");
        } catch (const AppError& e) {
            std::fprintf(stderr, "halvora-seed: %s\n", qPrintable(e.description()));
            return 1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("schema"));
    // Written only when it changed, so that a data change that leaves the tables alone rebuilds nothing.
    QFile old(target);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == text.toUtf8()) return 0;
    old.close();
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--schema")) return writeSchemaList(args[2], args[3]);
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: halvora-seed [--schema] <data folder> <output file>\n");
        return 2;
    }
    const QString dataDir = args[1];
    const QString target = args[2];
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    int status = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(temp);
        if (!db.open()) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(temp));
            return 1;
        }
        try {
            QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode = OFF"));
            DataSeed::createSchema(db, dataDir);
            DataSeed::loadAllRows(db, dataDir);
            // The planner's statistics go with the file, so that the program's first search already
            // picks the right index.
            Db::runOn(db, QStringLiteral("ANALYZE"));
        } catch (const AppError& e) {
            std::fprintf(stderr, "halvora-seed: %s\n", qPrintable(e.description()));
            status = 1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    if (status != 0) {
        QFile::remove(temp);
        return status;
    }
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
