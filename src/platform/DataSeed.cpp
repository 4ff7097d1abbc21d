/*
 * Builds tables and rows from the text files under a data folder. Schema files are split into
 * statements that run one by one; row files are parsed line by line and inserted through one
 * prepared statement. createSchema and loadAllRows walk their folders in name order, and loadTable
 * wraps loadRows in a transaction. Failures to read a file, prepare or run a statement, or match a
 * row to its header are thrown as AppError, naming the file and the line or statement. Names taken
 * from files reach SQL text only after passing the plain-identifier check.
 */
#include "platform/DataSeed.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "platform/AppError.h"
#include "platform/Database.h"

namespace DataSeed {

namespace {
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw AppError(ErrNo::Database, QStringLiteral("cannot read %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

void runSchemaFile(const QSqlDatabase& db, const QString& path)
{
    // A statement ends at a semicolon followed only by spaces or tabs before a line break or the
    // end of the text; the separator is consumed, so each statement runs without its semicolon.
    static const QRegularExpression statementEnd(QStringLiteral(";[ \\t]*(\\r?\\n|$)"));
    // Whole-line comments go before splitting, so a semicolon ending a comment line cannot end a
    // statement; a comment after code on the same line stays.
    static const QRegularExpression comment(QStringLiteral("^\\s*--[^\\n]*$"), QRegularExpression::MultilineOption);
    QString text = readText(path);
    text.remove(comment);
    const QString name = QFileInfo(path).fileName();
    const QStringList statements = text.split(statementEnd, Qt::SkipEmptyParts);
    for (const QString& statement : statements) {
        // SkipEmptyParts drops only empty pieces; a piece of whitespace alone, such as the line
        // break after the last statement, is skipped here.
        if (statement.trimmed().isEmpty()) continue;
        QSqlQuery query(db);
        if (!query.exec(statement))
            throw Db::errorOf(query.lastError(), name + QStringLiteral(": ") + statement.simplified());
    }
}
}  // namespace

void createSchema(const QSqlDatabase& db, const QString& dataDir)
{
    const QDir dir(dataDir + QStringLiteral("/schema"));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : files) runSchemaFile(db, dir.filePath(name));
}

void createTable(const QSqlDatabase& db, const QString& dataDir, const QString& table)
{
    // The name becomes part of a file path, so only a plain identifier is taken.
    if (!Db::isPlainIdentifier(table)) throw AppError(ErrNo::Database, QStringLiteral("bad table name %1").arg(table));
    runSchemaFile(db, dataDir + QStringLiteral("/schema/") + table + QStringLiteral(".sql"));
}

QStringList splitRow(const QString& line)
{
    QStringList fields;
    QString field;
    // Tells a field with no characters, kept as a null QString (Null), from one that held
    // something: "a\t\tb" gives "a", null, "b".
    bool empty = true;
    auto finish = [&] {
        fields << (empty ? QString() : field);
        field = QString();
        empty = true;
    };
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('\t')) {
            finish();
            continue;
        }
        empty = false;
        // A backslash that ends the line has nothing after it and is kept as a literal backslash.
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            const QChar n = line[++i];
            if (n == QLatin1Char('t'))
                field += QLatin1Char('\t');
            else if (n == QLatin1Char('n'))
                field += QLatin1Char('\n');
            else if (n == QLatin1Char('r'))
                field += QLatin1Char('\r');
            else
                field += n;
        } else {
            field += c;
        }
    }
    // The last field has no tab after it, so it is closed here; an empty line gives one null
    // field.
    finish();
    return fields;
}

void loadRows(const QSqlDatabase& db, const QString& tsvPath, const QString& table)
{
    if (!Db::isPlainIdentifier(table)) throw AppError(ErrNo::Database, QStringLiteral("bad table name %1").arg(table));
    const QString text = readText(tsvPath);
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break leaves an empty last piece, which is not a row.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) return;
    const QStringList columns = lines.first().split(QLatin1Char('\t'));
    for (const QString& column : columns)
        if (!Db::isPlainIdentifier(column))
            throw AppError(ErrNo::Database, QStringLiteral("bad column name %1 in %2").arg(column, tsvPath));
    QStringList quoted;
    QStringList marks;
    for (const QString& column : columns) {
        // Columns are quoted so that names matching SQL keywords still work.
        quoted << QLatin1Char('"') + column + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    QSqlQuery insert(db);
    if (!insert.prepare(sql)) throw Db::errorOf(insert.lastError(), sql);
    for (int n = 1; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QStringList fields = splitRow(line);
        if (fields.size() != columns.size())
            throw AppError(ErrNo::Database, QStringLiteral("%1 line %2: %3 fields, %4 columns")
                                                .arg(tsvPath)
                                                .arg(n + 1)
                                                .arg(fields.size())
                                                .arg(columns.size()));
        for (int i = 0; i < fields.size(); ++i)
            insert.bindValue(i, fields[i].isNull() ? QVariant() : QVariant(fields[i]));
        if (!insert.exec()) throw Db::errorOf(insert.lastError(), QStringLiteral("%1 line %2").arg(tsvPath).arg(n + 1));
    }
}

void loadTable(const QSqlDatabase& db, const QString& tsvPath, const QString& table)
{
    // When loadRows throws, commit is never reached and the transaction is rolled back, so no row
    // of the file stays.
    Db::Transaction transaction(db);
    loadRows(db, tsvPath, table);
    transaction.commit();
}

void loadAllRows(const QSqlDatabase& db, const QString& dataDir)
{
    const QDir dir(dataDir + QStringLiteral("/rows"));
    const QStringList files = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    // The table is the file name without its last extension: "FOOD.tsv" loads into FOOD.
    for (const QString& name : files) loadTable(db, dir.filePath(name), QFileInfo(name).completeBaseName());
}

}  // namespace DataSeed
