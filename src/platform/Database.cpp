#include "platform/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QtEndian>
#include <limits>

#include "platform/Clock.h"
#include "platform/LongText.h"
#include "platform/Numbers.h"
#include "platform/SaidInAction.h"
#include "platform/WorkCount.h"

namespace {
const QString kConnection = QStringLiteral("halvora");
// Set at the first sign that the open file is damaged; cleared when a file is opened.
bool g_damaged = false;
// Counts the files opened, so that a cache never takes one connection's rows for another's.
quint64 g_openings = 0;
int g_openTransactions = 0;                            // open transactions of the shared connection
Db::TextEncoding g_encoding = Db::TextEncoding::Utf8;  // the open file's
// The tables of the program the open file may lack (openFile's `spared`): only the windows that read
// one of them cannot serve.
QStringList g_spared;
// What kept SQLite from undoing the save cut short in the last file found Unfinished.
enum class Unfinished {
    // The file or its folder cannot be written.
    FileOrFolder,
    // The save was undone, but the journal cannot be deleted (its folder cannot be written): the
    // records are whole, but the file cannot be read while the journal stays.
    JournalLeft,
    // The journal cannot be written (another account's, or made read-only): SQLite reads no journal it
    // could not finish with, so nothing was undone.
    JournalUnwritable
};
Unfinished g_unfinished = Unfinished::FileOrFolder;

bool isDamageCode(int nativeCode)
{
    const int primary = nativeCode & 0xff;
    return primary == 11 /* SQLITE_CORRUPT */ || primary == 26 /* SQLITE_NOTADB */;
}

bool isFull(int nativeCode) { return (nativeCode & 0xff) == 13 /* SQLITE_FULL */; }

// Another connection, of another program or another copy of SQLite's tools, holds a lock that keeps
// this statement from finishing once SQLite's wait for it has run out.
bool isHeld(int nativeCode) { return (nativeCode & 0xff) == 5 /* SQLITE_BUSY */; }

QString heldMessage(const QString& file)
{
    return QStringLiteral(
               "Another program holds the database file %1 (it is reading or writing it), so nothing was "
               "saved. Close that program or let it finish, then try again.")
        .arg(QDir::toNativeSeparators(file));
}

// A write the file refuses: opened read-only, made read-only since, or deleted or moved from under the
// open connection (SQLite then refuses every write as to a read-only file). A journal that cannot be
// made beside the file, or a failed write to a file that is gone, is the same to the user.
bool isUnwritable(int nativeCode, const QString& file)
{
    const int primary = nativeCode & 0xff;
    if (primary == 8 /* SQLITE_READONLY */ || primary == 14 /* SQLITE_CANTOPEN */) return true;
    return primary == 10 /* SQLITE_IOERR */ && !file.isEmpty() && !QFileInfo::exists(file);
}

QString unwritableMessage(const QString& file)
{
    const QString shown = QDir::toNativeSeparators(file);
    if (!QFileInfo::exists(file))
        return QStringLiteral(
                   "The database file %1 is gone: it was deleted or moved while the program ran. "
                   "Nothing was saved.")
            .arg(shown);
    return QStringLiteral("The database file %1 cannot be written: nothing was saved.").arg(shown);
}

// How many of the program's three main tables are in the file; -1 when the file cannot be read
// (SQLite's extended result code into `failure`). Every file of the program holds them all, but for the
// foods' table, which the first version lacked; a file with two of them is the program's, and what it
// lacks is named.
int ourTables(const QSqlDatabase& db, int* failure = nullptr)
{
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                   "name IN ('DIETS', 'ABBREV', 'NUTRIENTS')")) ||
        !probe.next()) {
        if (failure) *failure = probe.lastError().nativeErrorCode().toInt();
        return -1;
    }
    return probe.value(0).toInt();
}

// The table a "no such table" failure names, when it is one the open file was allowed to lack.
QString sparedTableOf(int nativeCode, const QString& text)
{
    static const QLatin1String prefix("no such table: ");
    if ((nativeCode & 0xff) != 1 /* SQLITE_ERROR */ || !text.startsWith(prefix)) return QString();
    QString table = text.mid(prefix.size()).trimmed();
    if (table.startsWith(QLatin1String("main."), Qt::CaseInsensitive)) table = table.mid(5);
    for (const QString& spared : g_spared)
        if (spared.compare(table, Qt::CaseInsensitive) == 0) return spared;
    return QString();
}

// A table of the program missing from the open file, which lacks its own tables too: the file was
// emptied or replaced under the running program. A missing work table of the connection is no damage.
bool tablesGone(int nativeCode, const QString& text)
{
    if ((nativeCode & 0xff) != 1 /* SQLITE_ERROR */ || !text.startsWith(QLatin1String("no such table")) ||
        !Db::isOpen())
        return false;
    const int found = ourTables(Db::connection());
    return found >= 0 && found < 3;
}

QString fullMessage()
{
    const QString file = QDir::toNativeSeparators(Db::connection().databaseName());
    return file.isEmpty()
               ? QStringLiteral("The disk is full: nothing was saved. Free some space on it, then try again.")
               : QStringLiteral(
                     "The disk is full: nothing was saved. Free some space on the disk that holds %1, "
                     "then try again.")
                     .arg(file);
}

bool isRead(const QString& sql)
{
    const QString head = sql.trimmed().left(6);
    return head.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
           head.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
}
}  // namespace

namespace Db {

AppError errorOf(const QSqlError& error, const QString& doing)
{
    const int code = error.nativeErrorCode().toInt();
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.text().trimmed();
    if (text.isEmpty()) text = QStringLiteral("unknown database error");
    const QString spared = sparedTableOf(code, text);
    if (!spared.isEmpty()) return AppError::forUser(ErrNo::MissingTable, lackingMessage(spared), code);
    if ((isDamageCode(code) && isOpen()) || tablesGone(code, text)) {
        g_damaged = true;
        return AppError::forUser(ErrNo::Database, damagedMessage(), code);
    }
    if (isFull(code)) return AppError::forUser(ErrNo::Database, fullMessage(), code);
    const QString file = isOpen() ? connection().databaseName() : QString();
    if (!file.isEmpty() && isHeld(code)) return AppError::forUser(ErrNo::Database, heldMessage(file), code);
    if (!file.isEmpty() && isUnwritable(code, file))
        return AppError::forUser(ErrNo::Database, unwritableMessage(file), code);
    if (text.contains(QLatin1String("pattern too complex")))
        return AppError::forUser(ErrNo::Database, QStringLiteral("The search text is too long: shorten it."), code);
    if (!doing.isEmpty()) text += QStringLiteral(" (") + doing + QLatin1Char(')');
    return AppError(ErrNo::Database, text, code);
}

bool isDamaged() { return g_damaged; }

QString damagedMessage()
{
    return QStringLiteral("The database file %1 is damaged; nothing more will be written to it.")
        .arg(QDir::toNativeSeparators(connection().databaseName()));
}

Schema schemaOf(const QSqlDatabase& db)
{
    Schema schema;
    QSqlQuery query = runOn(db, QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m, "
                                               "pragma_table_info(m.name) AS p WHERE m.type = 'table' AND "
                                               "m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY m.name, p.cid"));
    while (next(query)) {
        const QString table = query.value(0).toString();
        if (schema.isEmpty() || schema.last().first != table) schema.append({table, {}});
        schema.last().second << query.value(1).toString();
    }
    return schema;
}

namespace {
int fileVersionOf(const QSqlDatabase& db)
{
    QSqlQuery query = runOn(db, QStringLiteral("PRAGMA user_version"));
    return next(query) ? query.value(0).toInt() : 0;
}

Db::TextEncoding encodingOf(const QSqlDatabase& db)
{
    QSqlQuery query = runOn(db, QStringLiteral("PRAGMA encoding"));
    const QString name = next(query) ? query.value(0).toString() : QString();
    if (name.compare(QLatin1String("UTF-16le"), Qt::CaseInsensitive) == 0) return Db::TextEncoding::Utf16le;
    if (name.compare(QLatin1String("UTF-16be"), Qt::CaseInsensitive) == 0) return Db::TextEncoding::Utf16be;
    return Db::TextEncoding::Utf8;
}

// The first table or column of `expected` the file lacks, in words, leaving out the tables it may lack;
// empty when it holds them all.
QString firstMissing(const QSqlDatabase& db, const Schema& expected, const QStringList& spared)
{
    if (expected.isEmpty()) return QString();
    QHash<QString, QSet<QString>> held;
    for (const auto& [table, columns] : schemaOf(db)) {
        QSet<QString>& names = held[table.toLower()];
        for (const QString& column : columns) names.insert(column.toLower());
    }
    for (const auto& [table, columns] : expected) {
        const auto found = held.constFind(table.toLower());
        if (found == held.constEnd()) {
            if (spared.contains(table, Qt::CaseInsensitive)) continue;
            return QStringLiteral("the table %1").arg(table);
        }
        for (const QString& column : columns)
            if (!found->contains(column.toLower())) return QStringLiteral("the column %1.%2").arg(table, column);
    }
    return QString();
}
}  // namespace

OpenResult openFile(const QString& path, const Schema& expected, QString* missing, int version,
                    const QStringList& spared)
{
    release();
    g_damaged = false;
    g_unfinished = Unfinished::FileOrFolder;
    g_spared = spared;
    SaidInAction::begin();  // what was said of another file is not said of this one
    const QString file = path.trimmed();
    const QFileInfo info(file);
    if (!info.exists()) return OpenResult::Missing;
    if (info.isDir()) return OpenResult::NotAFile;
    // A pipe or a device is never opened: reading it could wait for ever or never end.
    if (!info.isFile()) return OpenResult::NotRegular;
    if (!info.isReadable()) return OpenResult::Unreadable;
    if (info.size() == 0) return OpenResult::Empty;
    OpenResult result = OpenResult::Damaged;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(file);
        if (db.open()) {
            // A file that is not a database opens fine and fails at the first read.
            int extended = 0;
            const int found = ourTables(db, &extended);
            const int code = extended & 0xff;
            if (found >= 2) {
                QString lacking;
                bool listed = true;
                bool newer = false;
                try {
                    // A file of an earlier version is brought up to today's by the caller, which
                    // judges what it lacks then.
                    const int held = version == 0 ? 0 : fileVersionOf(db);
                    if (version == 0 || held >= version) lacking = firstMissing(db, expected, spared);
                    newer = version > 0 && held > version;
                } catch (const AppError&) {
                    listed = false;  // a catalogue that cannot be read whole: a damaged file
                }
                if (listed && lacking.isEmpty() && newer) {
                    // What a newer version stored may mean what this one cannot know: the file is read
                    // on a connection that cannot write, so nothing of this version is written over it.
                    db.close();
                    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
                    if (!db.open()) listed = false;
                }
                if (listed && lacking.isEmpty()) {
                    QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
                    // A page cache that holds the food table and its indexes: SQLite's default
                    // (2 MB) is smaller than the shipped file, so searches kept reading it again.
                    QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size = -65536"));
                    g_encoding = encodingOf(db);
                    ++g_openings;
                    if (newer) return OpenResult::Newer;
                    const QFileInfo folder(info.absolutePath());
                    // SQLite writes its journal beside the file, so the folder must be writable too.
                    if (!info.isWritable() || !folder.isWritable()) return OpenResult::ReadOnly;
                    return OpenResult::Opened;
                }
                if (missing) *missing = lacking;
                result = listed ? OpenResult::Incomplete : OpenResult::Damaged;
            } else if (found >= 0) {
                result = OpenResult::NotOurs;
            } else if (code == 5 /* SQLITE_BUSY */ || code == 6 /* SQLITE_LOCKED */) {
                result = OpenResult::InUse;
            } else if ((code == 8 /* SQLITE_READONLY */ || code == 10 /* SQLITE_IOERR */ ||
                        code == 14 /* SQLITE_CANTOPEN */) &&
                       QFileInfo::exists(file + QStringLiteral("-journal"))) {
                // A save cut short left its journal beside the file: SQLite undoes it at the first
                // read, which writes the file and deletes the journal. Where the file, its folder or the
                // journal cannot be written (a person's own rights, never root's) that read fails: before
                // the undoing, where the file or the journal cannot be written (SQLite then cannot open
                // the journal); after it, where only the folder cannot be, when the journal cannot be
                // deleted (SQLITE_IOERR_DELETE).
                result = OpenResult::Unfinished;
                g_unfinished = extended == 2570 ? Unfinished::JournalLeft
                               : code == 14     ? Unfinished::JournalUnwritable
                                                : Unfinished::FileOrFolder;
            } else {
                result = OpenResult::Damaged;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
    return result;
}

bool refusesWrites(const std::exception& failure)
{
    const auto* error = dynamic_cast<const AppError*>(&failure);
    return error && (error->nativeCode() & 0xff) == 8 /* SQLITE_READONLY */;
}

void runUnasked(const QString& sql, const QVariantList& values)
{
    try {
        run(sql, values);
    } catch (const AppError& failure) {
        if (!refusesWrites(failure)) throw;
    }
}

bool open(const QString& path)
{
    const OpenResult result = openFile(path);
    return result == OpenResult::Opened || result == OpenResult::ReadOnly;
}

QString lackingMessage(const QString& table)
{
    return QStringLiteral(
               "The database file %1 lacks the table %2, which this window needs; the rest of your records "
               "are at hand in the other windows.")
        .arg(QDir::toNativeSeparators(connection().databaseName()), table);
}

bool holdsTable(const QString& table)
{
    return scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM main.sqlite_master WHERE type = 'table'"
                                 " AND name = ? COLLATE NOCASE)"),
                  {table})
        .toBool();
}

void needTables(const QStringList& tables)
{
    for (const QString& table : tables)
        if (!holdsTable(table)) throw AppError::forUser(ErrNo::MissingTable, lackingMessage(table));
}

QString describe(OpenResult result, const QString& path, const QString& missing)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (result) {
        case OpenResult::Opened:
            return QString();
        case OpenResult::Missing:
            return QStringLiteral("The database file %1 is missing.").arg(file);
        case OpenResult::NotAFile:
            return QStringLiteral("%1 is a folder, not the database file.").arg(file);
        case OpenResult::NotRegular:
            return QStringLiteral(
                       "%1 is not a file (it is a pipe, a device or the like), so it cannot be the "
                       "database file.")
                .arg(file);
        case OpenResult::Empty:
            return QStringLiteral("The database file %1 is empty: it holds no records.").arg(file);
        case OpenResult::Incomplete:
            return QStringLiteral(
                       "The file %1 is not a database Halvora can open: it lacks %2, so it comes from "
                       "another program or another version.")
                .arg(file, missing);
        case OpenResult::Unreadable:
            return QStringLiteral("The database file %1 cannot be read: you have no permission to open it.").arg(file);
        case OpenResult::Damaged:
            return QStringLiteral("The database file %1 is damaged or is not a database.").arg(file);
        case OpenResult::NotOurs:
            return QStringLiteral("The file %1 is a database, but not a Halvora database.").arg(file);
        case OpenResult::InUse:
            return QStringLiteral("The database file %1 is in use by another program.").arg(file);
        case OpenResult::Unfinished:
            if (g_unfinished == Unfinished::JournalUnwritable)
                return QStringLiteral(
                           "The database file %1 holds a save that was cut short, which can be undone only where "
                           "you can write the file, its folder and the journal of that save (%2), which you "
                           "cannot write now: make them writable, then start Halvora again.")
                    .arg(file, QDir::toNativeSeparators(path + QStringLiteral("-journal")));
            if (g_unfinished == Unfinished::JournalLeft)
                return QStringLiteral(
                           "The database file %1 held a save that was cut short. It has been undone and your "
                           "records are as they were before it, but the journal of that save (%2) cannot be "
                           "deleted, so the file cannot be read: make its folder writable, then start Halvora "
                           "again.")
                    .arg(file, QDir::toNativeSeparators(path + QStringLiteral("-journal")));
            return QStringLiteral(
                       "The database file %1 holds a save that was cut short, which can be undone only where "
                       "you can write both the file and its folder: make them writable, then start Halvora "
                       "again.")
                .arg(file);
        case OpenResult::ReadOnly:
            return QStringLiteral(
                       "The database file %1 is read-only: you can look at your records, but nothing "
                       "can be saved.")
                .arg(file);
        case OpenResult::Newer:
            return QStringLiteral(
                       "The database file %1 comes from a newer version of Halvora: you can look at your "
                       "records here, but nothing can be saved with this version.")
                .arg(file);
    }
    return QString();
}

void release()
{
    if (!QSqlDatabase::contains(kConnection)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(kConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
}

int fileVersion() { return fileVersionOf(connection()); }

bool isOpen() { return QSqlDatabase::contains(kConnection) && QSqlDatabase::database(kConnection, false).isOpen(); }

QSqlDatabase connection()
{
    if (!QSqlDatabase::contains(kConnection)) return QSqlDatabase();
    return QSqlDatabase::database(kConnection, false);
}

Statement::Statement(const QString& sql, const QSqlDatabase& db)
    : m_guarded(db.connectionName() == kConnection && !isRead(sql))
{
    if (!db.isValid() || !db.isOpen()) throw AppError(ErrNo::NotOpen, QStringLiteral("The database is not open"));
    refuseWhenDamaged();
    m_query = QSqlQuery(db);
    m_query.setForwardOnly(true);
    // The statement's text stays out of the report: users get SQLite's own message. A statement
    // SQLite refuses to prepare (a table gone) counts as run: the guards count what was tried.
    if (!m_query.prepare(sql)) {
        WorkCount::statementRun();
        throw errorOf(m_query.lastError(), QString());
    }
}

void Statement::refuseWhenDamaged() const
{
    if (g_damaged && m_guarded) throw AppError::forUser(ErrNo::Database, damagedMessage());
}

namespace {
// A single-precision value goes in as its decimal of at most seven significant digits (63.8, not
// 63.7999992370605), so the file shows what the window showed.
QVariant bindable(const QVariant& value)
{
    if (value.typeId() == QMetaType::Float) return Numbers::singleAsDecimal(value.toFloat());
    return value;
}
}  // namespace

Statement& Statement::bind(const QString& name, const QVariant& value)
{
    m_query.bindValue(name, bindable(value));
    return *this;
}

Statement& Statement::exec(const QVariantList& values)
{
    // The file may have been found damaged since the statement was prepared.
    refuseWhenDamaged();
    for (int i = 0; i < values.size(); ++i) m_query.bindValue(i, bindable(values[i]));
    WorkCount::statementRun();
    if (!m_query.exec()) throw errorOf(m_query.lastError(), QString());
    return *this;
}

bool Statement::next() { return Db::next(m_query); }

QSqlQuery runOn(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    Statement statement(sql, db);
    statement.exec(values);
    return std::move(statement.query());
}

QSqlQuery run(const QString& sql, const QVariantList& values) { return runOn(connection(), sql, values); }

namespace {
// The bytes of the texts and byte arrays in the row the query stands on. The driver holds the row's
// values already; past the last column it answers an invalid value.
qint64 rowBytes(const QSqlQuery& query)
{
    qint64 bytes = 0;
    for (int column = 0;; ++column) {
        const QVariant value = query.value(column);
        switch (value.typeId()) {
            case QMetaType::UnknownType:
                return bytes;
            case QMetaType::QString:
                bytes += 2 * static_cast<const QString*>(value.constData())->size();
                break;
            case QMetaType::QByteArray:
                bytes += static_cast<const QByteArray*>(value.constData())->size();
                break;
            default:
                break;
        }
    }
}
}  // namespace

bool next(QSqlQuery& query)
{
    if (query.next()) {
        WorkCount::rowStepped(rowBytes(query));
        return true;
    }
    if (query.lastError().isValid()) throw errorOf(query.lastError(), QStringLiteral("reading rows"));
    return false;
}

QList<QVariantList> rows(QSqlQuery& query)
{
    const int width = query.record().count();
    QList<QVariantList> out;
    while (next(query)) {
        QVariantList row;
        row.reserve(width);
        for (int c = 0; c < width; ++c) row << query.value(c);
        out << row;
    }
    return out;
}

QVariant scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = run(sql, values);
    if (next(query)) return query.value(0);
    return QVariant();
}

TextEncoding textEncoding() { return g_encoding; }

QVariant textFromBytes(const QVariant& bytes)
{
    if (bytes.isNull()) return QVariant(QMetaType::fromType<QString>());
    const QByteArray stored = bytes.toByteArray();
    if (g_encoding == TextEncoding::Utf8) return LongText::fromBytes(stored);
    // UTF-16 units as they are, a lone surrogate among them kept as such (SQLite never stores half a
    // unit).
    const qsizetype units = stored.size() / 2;
    QString text(units, Qt::Uninitialized);
    if (g_encoding == TextEncoding::Utf16le)
        qFromLittleEndian<char16_t>(stored.constData(), units, text.data());
    else
        qFromBigEndian<char16_t>(stored.constData(), units, text.data());
    return text;
}

void textsFromBytes(QList<QVariantList>& rows, const QList<int>& columns)
{
    for (QVariantList& row : rows)
        for (const int column : columns)
            if (column < row.size()) row[column] = textFromBytes(row.at(column));
}

QVariant textToStore(const QVariant& text)
{
    if (text.isNull()) return text;
    const QString value = text.toString();
    if (value.isEmpty()) return value;
    if (g_encoding == TextEncoding::Utf8) return LongText::bytesOf(value);
    // SQLite casts bytes bound to a statement to a text as UTF-8 whatever the file's encoding, and
    // turns a lone surrogate into U+FFFD on the way; a text bound as such goes into a UTF-16 file
    // unit for unit.
    return value;
}

QString shownText(const QVariant& bytes)
{
    if (bytes.isNull()) return QString();
    if (g_encoding == TextEncoding::Utf8) return LongText::readableFromBytes(bytes.toByteArray());
    return LongText::readable(textFromBytes(bytes).toString());
}

void shownTexts(QList<QVariantList>& rows, const QList<int>& columns)
{
    for (QVariantList& row : rows)
        for (const int column : columns)
            if (column < row.size()) row[column] = shownText(row.at(column));
}

QString lineAsBytes(const QString& column)
{
    // One character more than a line shows, so that a longer text is seen to be longer.
    if (g_encoding == TextEncoding::Utf8) {
        // SQLite counts a lead byte with the continuation bytes after it as one character: the cut
        // never parts a character, and each one it counts is at least one character shown.
        return QStringLiteral("CAST(substr(%1, 1, %2) AS BLOB)").arg(column).arg(LongText::kLine + 1);
    }
    // The stored units, cut as bytes: SQLite's character view of a UTF-16 text goes through UTF-8, where
    // a lone half of a pair takes the unit after it into a character nobody stored. A pair the cut
    // parts lies past what a line shows.
    return QStringLiteral("substr(CAST(%1 AS BLOB), 1, %2)").arg(column).arg(2 * (LongText::kLine + 1));
}

void eachWholeNumber(const QString& sql, const QVariantList& values, const std::function<void(qint64)>& take)
{
    // As bytes: the text never needs widening to UTF-16 and back (in a UTF-16 file its digits are
    // narrowed).
    const QVariant stored = scalar(QStringLiteral("WITH numbers(n) AS (") + sql +
                                       QStringLiteral(") SELECT CAST(group_concat(n) AS BLOB) FROM numbers"),
                                   values);
    // No row, or only Nulls.
    if (stored.isNull()) return;
    const QByteArray joined =
        g_encoding == TextEncoding::Utf8 ? stored.toByteArray() : textFromBytes(stored).toString().toLatin1();
    const auto noNumber = [&joined] {
        return AppError(ErrNo::TypeMismatch,
                        QStringLiteral("A key is not a whole number: %1").arg(QString::fromUtf8(joined.left(40))));
    };
    // Each number is gathered as its negative, which holds the lowest one, -9223372036854775808, too
    // (its positive is one past the highest).
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 negated = 0;
    bool negative = false;
    bool digits = false;
    const auto hand = [&] {
        if (!digits || (!negative && negated == lowest)) throw noNumber();
        take(negative ? negated : -negated);
        negated = 0;
        negative = false;
        digits = false;
    };
    for (const char c : joined) {
        if (c == ',') {
            hand();
        } else if (c == '-' && !negative && !digits) {
            negative = true;
        } else if (c >= '0' && c <= '9') {
            const int digit = c - '0';
            if (negated < (lowest + digit) / 10) throw noNumber();
            negated = negated * 10 - digit;
            digits = true;
        } else {
            throw noNumber();
        }
    }
    hand();
}

namespace {
// The tables of the open file another tool made WITHOUT ROWID, by lower-case name, as far as they were
// asked about, and the opening they belong to.
QHash<QString, bool> g_withoutRowid;
quint64 g_withoutRowidOpening = 0;

// Whether the table has no rowid, read from the file's schema once an opening. The words are looked
// for anywhere in the statement that made it, which every version of SQLite keeps: a table whose
// statement holds them otherwise (in a comment) is only read the slower way, every row still once.
bool withoutRowid(const QString& table)
{
    if (g_withoutRowidOpening != g_openings) {
        g_withoutRowid.clear();
        g_withoutRowidOpening = g_openings;
    }
    const QString key = table.toLower();
    const auto known = g_withoutRowid.constFind(key);
    if (known != g_withoutRowid.constEnd()) return *known;
    const QVariant found = Db::scalar(QStringLiteral("SELECT sql LIKE '%WITHOUT%ROWID%' FROM main.sqlite_master "
                                                     "WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                                      {table});
    // A table the file lacks is not noted: reading it says so, and another program may make it.
    if (!found.isValid()) return false;
    g_withoutRowid.insert(key, found.toBool());
    return found.toBool();
}

// The reads made while it lasts see one state of the file: a write of another program waits for its
// end (or, on a file in write-ahead mode, stays unseen until then). Inside a transaction already open
// (ours or a savepoint's) the savepoint nests in it, and the reads see what that transaction sees.
// Nothing is written, so unlike Transaction it runs on a file found damaged too.
class ReadSnapshot {
public:
    ReadSnapshot()
    {
        if (!Db::isOpen()) throw AppError(ErrNo::NotOpen, QStringLiteral("The database is not open"));
        QSqlQuery begin(Db::connection());
        WorkCount::statementRun();
        if (!begin.exec(QStringLiteral("SAVEPOINT halvora_read")))
            throw Db::errorOf(begin.lastError(), QStringLiteral("begin reading"));
    }
    ~ReadSnapshot()
    {
        // Ends the read transaction it began, if it began one; a failure that ended the transaction
        // during the reads took the savepoint with it, and this finds nothing to end then.
        QSqlQuery end(Db::connection());
        WorkCount::statementRun();
        end.exec(QStringLiteral("RELEASE halvora_read"));
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;
};
}  // namespace

QList<QVariantList> rowsInKeyOrder(const SortedList& list, QStringList* columns)
{
    const auto names = [columns](const QSqlQuery& query, int first) {
        if (!columns) return;
        columns->clear();
        const QSqlRecord record = query.record();
        for (int i = first; i < record.count(); ++i) *columns << record.fieldName(i);
    };
    if (withoutRowid(list.table)) {
        QSqlQuery read = run(QStringLiteral("SELECT ") + list.columns + QLatin1Char(' ') + list.from +
                                 QStringLiteral(" ORDER BY ") + list.order,
                             list.values);
        names(read, 0);
        return Db::rows(read);
    }
    const QString rowid = list.table + QStringLiteral(".rowid");
    const ReadSnapshot snapshot;
    // The places of the rowids in the list, and for each place the next one of the same rowid.
    QHash<qint64, qsizetype> firstPlace;
    QList<qsizetype> samePlace;
    QList<qint64> order;
    eachWholeNumber(
        QStringLiteral("SELECT ") + rowid + QLatin1Char(' ') + list.from + QStringLiteral(" ORDER BY ") + list.order,
        list.values, [&order](qint64 id) { order << id; });
    const qsizetype count = order.size();
    samePlace.resize(count);
    for (qsizetype i = count - 1; i >= 0; --i) {
        samePlace[i] = firstPlace.value(order.at(i), -1);
        firstPlace.insert(order.at(i), i);
    }
    QList<QVariantList> found;
    {
        QSqlQuery read =
            run(QStringLiteral("SELECT ") + rowid + QStringLiteral(", ") + list.columns + QLatin1Char(' ') + list.from,
                list.values);
        names(read, 1);
        found = Db::rows(read);
    }
    QList<QVariantList> placed(count);
    QList<bool> filled(count, false);
    // A row the keys do not name (none, as both read the same rows) goes after the others rather than
    // out of sight.
    QList<QVariantList> unnamed;
    for (QVariantList& row : found) {
        const qint64 id = row.takeFirst().toLongLong();
        const auto at = firstPlace.find(id);
        if (at == firstPlace.end() || *at < 0) {
            unnamed << std::move(row);
            continue;
        }
        const qsizetype place = *at;
        *at = samePlace.at(place);
        filled[place] = true;
        placed[place] = std::move(row);
    }
    QList<QVariantList> out;
    out.reserve(count + unnamed.size());
    for (qsizetype i = 0; i < count; ++i)
        if (filled[i]) out << std::move(placed[i]);
    out << unnamed;
    return out;
}

DataVersion dataVersion()
{
    QSqlQuery query = run(QStringLiteral("SELECT total_changes(), data_version FROM pragma_data_version"));
    if (!next(query)) throw AppError(ErrNo::Database, QStringLiteral("The data version cannot be read"));
    return {g_openings, query.value(0).toLongLong(), query.value(1).toLongLong()};
}

ChangedDays::ChangedDays(const QString& name, const QStringList& dayTables, const QStringList& everyDayTables)
    : m_name(name), m_dayTables(dayTables), m_everyDayTables(everyDayTables)
{
}

void ChangedDays::startNoting()
{
    // "Every day" is the one note with Diet_Code 0 and an empty day, which no dated row has.
    const QString notes = m_name + QStringLiteral("_CHANGED_DAYS");
    run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (Diet_Code INTEGER NOT NULL, TheDate TEXT NOT NULL, "
                       "PRIMARY KEY (Diet_Code, TheDate)) WITHOUT ROWID")
            .arg(notes));
    const auto trigger = [&](const QString& table, const char* event, const QString& body) {
        run(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1_%2_%3 AFTER %3 ON main.%2 BEGIN %4 END")
                .arg(m_name, table, QLatin1String(event), body));
    };
    const auto note = [&](const QString& diet, const QString& day) {
        return QStringLiteral("INSERT OR IGNORE INTO %1 VALUES (%2, %3);").arg(notes, diet, day);
    };
    for (const QString& table : m_dayTables) {
        const QString oldDay = note(QStringLiteral("OLD.Diet_Code"), QStringLiteral("OLD.TheDate"));
        const QString newDay = note(QStringLiteral("NEW.Diet_Code"), QStringLiteral("NEW.TheDate"));
        trigger(table, "INSERT", newDay);
        trigger(table, "UPDATE", oldDay + newDay);
        trigger(table, "DELETE", oldDay);
    }
    for (const QString& table : m_everyDayTables)
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            trigger(table, event, note(QStringLiteral("0"), QStringLiteral("''")));
    run(QStringLiteral("DELETE FROM temp.%1").arg(notes));
    // The count of the takes that found notes, written by each: a take whose transaction is rolled
    // back loses its notes with the changes, and the count it wrote tells so.
    run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1_TAKES (Taken INTEGER NOT NULL)").arg(m_name));
    run(QStringLiteral("DELETE FROM temp.%1_TAKES").arg(m_name));
    m_taken = 0;
    run(QStringLiteral("INSERT INTO temp.%1_TAKES VALUES (?)").arg(m_name), {m_taken});
}

ChangedDays::Changes ChangedDays::take()
{
    Changes changes;
    try {
        if (!m_noting || g_openings != m_version.opening) {
            m_noting = false;
            startNoting();
            m_version = dataVersion();
            m_noting = true;
            changes.everyDay = true;
            return changes;
        }
        // One statement: the other connections' commits, the count of takes, then the notes.
        QSqlQuery noted = run(
            QStringLiteral("SELECT 0, data_version, NULL FROM pragma_data_version UNION ALL SELECT 1, Taken, "
                           "NULL FROM temp.%1_TAKES UNION ALL SELECT 2, Diet_Code, TheDate FROM temp.%1_CHANGED_DAYS")
                .arg(m_name));
        bool any = false;
        while (next(noted)) {
            switch (noted.value(0).toInt()) {
                case 0:
                    if (noted.value(1).toLongLong() != m_version.others) changes.everyDay = true;
                    break;
                case 1:
                    // Days read under a write that was then rolled back may hold what was never kept.
                    if (noted.value(1).toLongLong() != m_taken) changes.everyDay = true;
                    break;
                default:
                    any = true;
                    if (noted.value(2).toString().isEmpty())
                        changes.everyDay = true;
                    else
                        changes.days << qMakePair(noted.value(1).toInt(), Dates::fromValue(noted.value(2)));
            }
        }
        if (any || changes.everyDay) {
            // The notes go, and the count written marks this take: rolled back, it takes the notes'
            // deletion with it, and the next take finds the count it did not write.
            run(QStringLiteral("DELETE FROM temp.%1_CHANGED_DAYS").arg(m_name));
            ++m_taken;
            run(QStringLiteral("UPDATE temp.%1_TAKES SET Taken = ?").arg(m_name), {m_taken});
            m_version = dataVersion();
        }
    } catch (const AppError&) {
        // A rolled-back transaction may have taken the notes' tables and triggers with it.
        m_noting = false;
        throw;
    }
    return changes;
}

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    if (g_damaged && m_db.connectionName() == kConnection) throw AppError::forUser(ErrNo::Database, damagedMessage());
    if (!m_db.isValid() || !m_db.isOpen()) throw AppError(ErrNo::NotOpen, QStringLiteral("The database is not open"));
    // Run as statements of their own rather than through QSqlDatabase, whose errors drop SQLite's code:
    // a file another program holds or a full disk is then said in plain words here too.
    QSqlQuery begin(m_db);
    if (!begin.exec(QStringLiteral("BEGIN"))) throw errorOf(begin.lastError(), QStringLiteral("begin transaction"));
    m_shared = m_db.connectionName() == kConnection;
    if (m_shared) ++g_openTransactions;
}

Transaction::~Transaction()
{
    if (!m_done) m_db.rollback();
    end();
}

void Transaction::end()
{
    m_done = true;
    if (m_shared) --g_openTransactions;
    m_shared = false;
}

bool inTransaction() { return g_openTransactions > 0; }

void Transaction::commit()
{
    QSqlQuery commit(m_db);
    if (!commit.exec(QStringLiteral("COMMIT"))) {
        const AppError error = errorOf(commit.lastError(), QStringLiteral("commit"));
        m_db.rollback();
        end();
        throw error;
    }
    end();
}

bool isPlainIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

}  // namespace Db
