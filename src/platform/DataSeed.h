#pragma once
// Builds a database from the text under data/: schema/<TABLE>.sql holds the statements that create a
// table (each ends with ";" at the end of a line), rows/<TABLE>.tsv its shipped rows (a header line of
// column names, then one row per line; fields separated by tabs, an empty field is Null, and "\\",
// "\t", "\n", "\r" escape those characters); schema/user_version.sql sets the version of the tables. The
// seed tool, start-up (from the copy built into the program) and the test fixtures use the same code.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace DataSeed {
// Runs every schema file in name order. Throws AppError.
void createSchema(const QSqlDatabase& db, const QString& dataDir);
// Runs the one schema file of `table` (the table with its indexes). Throws AppError.
void createTable(const QSqlDatabase& db, const QString& dataDir, const QString& table);
// Loads one row file into its table in one transaction. Throws AppError.
void loadTable(const QSqlDatabase& db, const QString& tsvPath, const QString& table);
// The same inside the caller's transaction.
void loadRows(const QSqlDatabase& db, const QString& tsvPath, const QString& table);
// Loads every row file of data/rows. Throws AppError.
void loadAllRows(const QSqlDatabase& db, const QString& dataDir);
// Splits one line of a row file into its fields, undoing the escapes; a Null field is a null QString.
QStringList splitRow(const QString& line);
}  // namespace DataSeed
