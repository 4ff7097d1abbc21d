#pragma once
// Brings a database file made by an earlier version of the program up to today's tables, columns and
// indexes when it opens, keeping every row it holds. The shipped schema and rows are built into the
// program (data/ as the resource ":/shipped"), so the tables added since are made and filled as the
// shipped database has them.

#include <QString>

namespace SchemaSteps {

// Where the shipped schema and rows are, in DataSeed's layout.
QString shippedData();

// For the open file, which Db::openFile() found below KnownSchema::version(): brings it up in one
// transaction and answers an empty text, or answers the one sentence start-up refuses the file with,
// the file left as it was. Refused are a file that lacks a table or column its own version held, a
// read-only file that lacks tables (it cannot take them), and a file the step could not be written
// to. A read-only file that lacks no table is left as it is, to be viewed.
QString bringUp(const QString& path, bool readOnly);

}  // namespace SchemaSteps
