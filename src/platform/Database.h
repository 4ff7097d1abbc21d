#pragma once
// The one database connection of the run and the ways to use it.
//
// Every statement is prepared and every value bound; a failure to prepare or run a statement throws
// AppError carrying SQLite's message and extended code. Transaction commits on commit() and rolls
// back when it leaves scope otherwise, so a failed multi-statement write changes nothing.

#include <QDate>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

#include "platform/AppError.h"

namespace Db {

// Opens the shared connection on an existing SQLite file. Answers false (and leaves the connection
// closed) when the file is missing, unreadable or not a database; the program never creates it.
bool open(const QString& path);
// Tables by name, each with its columns' names.
using Schema = QList<QPair<QString, QStringList>>;
// The tables (SQLite's own left out) and columns a file holds, read in one statement.
Schema schemaOf(const QSqlDatabase& db);
// The same, saying what kept the file from opening. Opened and ReadOnly leave the connection open
// (a read-only file can be viewed; its writes fail); every other result leaves it closed.
// NotAFile: a folder; NotRegular: a pipe, a device or the like, never opened; Empty: a file of no
// bytes; NotOurs: an SQLite file without the program's tables; Incomplete: a file of the program's
// tables that lacks a table or a column of `expected` (another program's or version's), the first
// one missing named in `missing` ("the table LINKS", "the column DIETS.NoFoodMsg"). A file whose
// version (its user_version) is below `version` is opened without that check: it comes from an
// earlier version, which the caller brings up to today's. A table of `spared` the file lacks keeps it
// from opening no more than from serving the windows that read that table (see lackingMessage()).
// Newer: a file whose version is above `version`, complete as this version knows it: it is left open
// on a connection that cannot write, for a newer version may have stored there what this one does not
// know the meaning of, and this one would write over it.
enum class OpenResult {
    Opened,
    ReadOnly,
    Newer,
    Missing,
    NotAFile,
    NotRegular,
    Empty,
    Unreadable,
    Damaged,
    NotOurs,
    Incomplete,
    InUse,
    // A save cut short (the program or the computer stopped while it wrote) left its journal, and the
    // file, its folder or the journal cannot be written, so SQLite cannot undo it to read the file.
    Unfinished
};
OpenResult openFile(const QString& path, const Schema& expected = {}, QString* missing = nullptr, int version = 0,
                    const QStringList& spared = {});
// One plain sentence naming a table the open file lacks, for the window that needs it: what a statement
// that meets a missing table of openFile's `spared` fails with, a window's opening too (needTables).
QString lackingMessage(const QString& table);
// Whether the open file holds the table (a file another tool damaged may lack one of `spared`).
bool holdsTable(const QString& table);
// Throws AppError (for the user: lackingMessage) when the open file lacks one of `tables`: a window
// names the tables it reads as it opens where its opening does not read them all, so that a missing
// one is said as it opens, not at the first command that reads it.
void needTables(const QStringList& tables);
// The version the open file keeps (PRAGMA user_version): 0 for a file made before it was kept.
int fileVersion();
// One plain sentence naming the file and what is wrong with it (empty for Opened); `missing` as
// openFile() named it, for Incomplete.
QString describe(OpenResult result, const QString& path, const QString& missing = QString());
// Releases the shared connection; later statements fail with a "not open" error.
void release();
bool isOpen();
QSqlDatabase connection();

// The longest search text a window puts into a LIKE pattern: SQLite refuses patterns of more than
// 50,000 bytes, and no name or address comes near this.
constexpr int kMaxSearchText = 1000;

// Prepares, binds and runs a statement on the shared connection; the query is positioned before
// its first row.
QSqlQuery run(const QString& sql, const QVariantList& values = {});
// Steps to the next row: true on a row, false at the end. A step that fails (a damaged page, a
// lost connection) throws AppError instead of looking like the end of the rows.
bool next(QSqlQuery& query);
// Every row left, each as its values in column order (steps as next() does).
QList<QVariantList> rows(QSqlQuery& query);
// The first column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QString& sql, const QVariantList& values = {});

// How the open file stores its texts (PRAGMA encoding, fixed when the file was made). SQLite gives a
// text cast to bytes, and reads bytes cast to a text, in this encoding.
enum class TextEncoding { Utf8, Utf16le, Utf16be };
TextEncoding textEncoding();

// Stored texts read as their bytes (`CAST(column AS BLOB)`, in the file's encoding) so that what
// another tool stored that is no character is kept: in a UTF-8 file each byte that is not UTF-8
// (LongText::fromBytes), in a UTF-16 file each unit that is half a pair standing alone, held as the
// lone surrogate it is. The value as such a text, Null staying Null. A list sorted by such a column
// reads it through rowsInKeyOrder (below), whose sort carries the column alone, in its collation.
QVariant textFromBytes(const QVariant& bytes);
// The same for `columns` of every row.
void textsFromBytes(QList<QVariantList>& rows, const QList<int>& columns);
// A text read so, perhaps changed since, to bind as `CAST(? AS TEXT)`, every byte nobody touched
// stored as it was: in a UTF-8 file its bytes, in a UTF-16 file the text itself. Null stays Null.
QVariant textToStore(const QVariant& text);
// A stored text read as its bytes as every list, grid, drop-down and label shows it: as its text box
// draws it, each byte that is no character (in a UTF-16 file each lone half of a pair) one U+FFFD.
// SQLite's own reading of such a text would make up other characters (a cut-off sequence at the end
// a right-to-left letter that moves what follows it). Null is the empty text.
QString shownText(const QVariant& bytes);
// The same for `columns` of every row.
void shownTexts(QList<QVariantList>& rows, const QList<int>& columns);
// The SQL that reads as much of a stored text, as its bytes, as a one-line control shows of it
// (LongText::line, which then shows it as it would show the whole): a name another tool stored a
// million characters long is not read whole to show its beginning, and a sort by the column carries
// it once, as the key, not a second time as the value read. Made for the open file's encoding.
QString lineAsBytes(const QString& column);
// The whole numbers a one-column statement selects, in its order, each handed to `take`: SQLite joins
// them into one text, split here, so that they come through the driver as one row instead of one row
// each (on tens of thousands of keys most of the time a search takes). A Null is passed over; a value
// that is no whole number of 64 bits (from -9223372036854775808 to 9223372036854775807) throws AppError.
void eachWholeNumber(const QString& sql, const QVariantList& values, const std::function<void(qint64)>& take);
// A list sorted by a name, which another tool may have stored a million characters long: the rows of
// `from` ("FROM ... WHERE ...", `table` among its tables under its own name, the marks filled by
// `values`), each showing `columns` (the name as its bytes), in the order of `order` (what ORDER BY
// takes). The tables and columns are the program's own, never a value.
struct SortedList {
    QString table;
    QString columns;
    QString from;
    QString order;
    QVariantList values;
};
// The rows of such a list, answered with the names of their columns in `columns` when given. The rows'
// rowids are selected alone, in the list's order, so that the sort carries each name once; the rows are
// then read by the same conditions in any order, each name read once more, as it is shown, and put in
// the order of their rowids, matched exactly whatever the list's own key holds (a key another tool
// stored twice, as Null, as a real or as bytes that read alike as text). A rowid named twice (a row
// joined to two others) takes one of its rows at each place. Both reads see one state of the file,
// in a read transaction of their own or in the transaction already open, so that another program's
// write between them can neither drop nor repeat a row. A table another tool made WITHOUT ROWID has no
// rowid: its rows are read sorted whole, in one statement, every row once in the same order (the
// sort then carries each name beside what is shown of it).
QList<QVariantList> rowsInKeyOrder(const SortedList& list, QStringList* columns = nullptr);

// The same on any connection (the seed tool builds a file other than the shared one).
QSqlQuery runOn(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// A statement prepared once and run as often as needed, for a loop that runs the same statement with
// new values. It keeps run()'s rules: a failure to prepare or run throws AppError, a failed step is
// an error, and a write is refused each time it would run once the open file is known damaged.
class Statement {
public:
    explicit Statement(const QString& sql, const QSqlDatabase& db = connection());
    // A value for a named mark (":x"); it stays bound for later runs until bound again.
    Statement& bind(const QString& name, const QVariant& value);
    // Runs the statement: with `values` for its positional marks in order, or else with the named
    // values bound. The statement is left before its first row.
    Statement& exec(const QVariantList& values = {});
    // Steps to the next row of the last run, as Db::next does.
    bool next();
    QVariant value(int column) const { return m_query.value(column); }
    QSqlQuery& query() { return m_query; }

private:
    void refuseWhenDamaged() const;

    QSqlQuery m_query;
    bool m_guarded;  // a write on the shared connection
};
AppError errorOf(const QSqlError& error, const QString& doing);

// After the first failure that shows the open file is damaged (SQLite's corrupt or not-a-database
// codes, or the program's tables gone, as when the file was emptied under the running program), every
// later write and transaction on the shared connection is refused with this message, so nothing more
// is written into a damaged file; reads still run. Opening a file clears it.
//
// These failures, a full disk, a file that cannot be written or is gone (deleted or moved while the
// program runs), a file another program holds locked past SQLite's wait and a search pattern SQLite
// finds too long reach the user as one sentence of their own (AppError::isForUser), never as
// SQLite's words.
bool isDamaged();
QString damagedMessage();

// The failure of a write to a file that takes no write at all (a newer version's file, a read-only
// one): no later write can succeed either.
bool refusesWrites(const std::exception& failure);
// Runs a write the person did not ask for (a count the program keeps of their choices): on a file that
// takes no write at all it is left undone, without a word. Any other failure throws as run() does.
void runUnasked(const QString& sql, const QVariantList& values = {});

class Transaction {
public:
    explicit Transaction(QSqlDatabase db = connection());
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    void end();
    QSqlDatabase m_db;
    bool m_done = false;
    bool m_shared = false;  // on the shared connection: counted in inTransaction()
};

// A transaction of the shared connection is open: what it wrote is not yet what another connection
// on the file reads.
bool inTransaction();

// What a cache of query results is checked against: a different value whenever the data the shared
// connection sees may have changed since it was read. It moves at each opening of a file, with every
// row any statement inserts, updates or deletes through the connection (work tables included, so it
// may move without the stored data changing), and with each commit of another connection.
struct DataVersion {
    quint64 opening = 0;
    qint64 changes = 0;
    qint64 others = 0;
    bool operator==(const DataVersion& o) const
    {
        return opening == o.opening && changes == o.changes && others == o.others;
    }
    bool operator!=(const DataVersion& o) const { return !(*this == o); }
};
DataVersion dataVersion();

// The days whose rows changed, for a cache of day results kept across many statements (where the
// data version, which moves with every write to a work table too, would drop it at each one). TEMP
// triggers of the connection note the diet and day of each row written to `dayTables` (tables with
// Diet_Code and TheDate) and "every day" for each row written to `everyDayTables`, in a TEMP table of
// `name`'s own, so every window's writes count. A new file, another connection's commit, or the
// rollback of a transaction in which the changes were taken counts as every day.
class ChangedDays {
public:
    ChangedDays(const QString& name, const QStringList& dayTables, const QStringList& everyDayTables = {});
    struct Changes {
        bool everyDay = false;
        QList<QPair<qint32, QDate>> days;  // diet and day
    };
    // What changed since the last call: every day at the first. Throws AppError where changes cannot
    // be noted (on a file found damaged, which refuses even TEMP writes): keep nothing then.
    Changes take();

private:
    void startNoting();

    QString m_name;
    QStringList m_dayTables, m_everyDayTables;
    DataVersion m_version;
    bool m_noting = false;
    qint64 m_taken = 0;
};

// True when a column name is a plain identifier (letters, digits, underscore), so that it can be
// placed in SQL text; callers still check it against their own list of known columns.
bool isPlainIdentifier(const QString& name);

}  // namespace Db
