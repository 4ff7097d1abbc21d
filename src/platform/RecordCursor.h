#pragma once
// The rows of a query held in memory, with a current position: what every record-editing window
// browses and edits. The cursor never writes to the database: the owner stores the pending edit, then
// commits it here, so a refused store leaves the edit pending. A move away from a row whose edit is
// still pending after the will-move hook is refused, so nothing typed is silently written or lost.
// Keyed rows (setKeyedRows) hold only the keys of tables too large to copy and read rows on demand.
// A read of keyed rows that fails is not tried again until the rows are replaced: every later read of
// a row not yet read throws the same error without a statement (a grid paints many cells per row).

#include <QAbstractTableModel>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

#include "platform/AppError.h"
#include "platform/Database.h"

class RecordCursor : public QObject {
    Q_OBJECT
public:
    enum class Move { First, Previous, Next, Last, Index, Relative, Find, AddNew };
    enum class EditMode { None, Editing, Adding };
    // Answers false to veto the move. It may call cancelEdit(); moves inside it are refused.
    using WillMove = std::function<bool(Move reason, int targetIndex)>;
    using Predicate = std::function<bool(const RecordCursor& cursor, int row)>;
    struct KeyedRows {
        QStringList columns;
        int keyColumn = 0;
        QVariantList keys;  // in the order the rows are browsed
        // The rows (each as long as columns, the key in keyColumn) of the given keys, in any order;
        // throws AppError when the read fails.
        std::function<QList<QVariantList>(const QVariantList& keys)> fetch;
    };

    explicit RecordCursor(QObject* parent = nullptr);

    // Replaces the rows by the result of a prepared query (bound values only) and stands on the
    // first row. Throws AppError when the query fails; the old rows are then kept. `textsAsBytes`
    // names the text columns the query reads as bytes, kept byte for byte (Db::textFromBytes).
    void load(const QString& sql, const QVariantList& values = {}, const QStringList& textsAsBytes = {});
    // The same for a list sorted by a name that may be long: its rowids sorted alone, its rows read by
    // the same conditions and put in the rowids' order (Db::rowsInKeyOrder).
    void loadInKeyOrder(const Db::SortedList& list, const QStringList& textsAsBytes = {});
    // Replaces the rows by the given ones (each as long as columns) and stands on the first row.
    void setRows(const QStringList& columns, const QList<QVariantList>& rows);
    // Replaces the rows by keyed ones (see above) and stands on the first row.
    void setKeyedRows(KeyedRows rows);
    // The first column of a query's rows, in the query's order, for keys that are whole numbers
    // and never Null (a table's integer primary key); only those `keep` accepts, when given. Throws
    // AppError when the query fails.
    static QVariantList integerKeys(const QString& sql, const QVariantList& values = {},
                                    const std::function<bool(qlonglong key)>& keep = {});
    bool isKeyed() const { return m_keyed; }
    // Throws as the first load did when it failed (the cursor holds no columns then); else nothing. A
    // command that needs the records says so instead of acting on a cursor without rows.
    void throwLoadFailure() const;
    // The failure of the last read of keyed rows, kept until the rows are replaced; null when none.
    const AppError* readFailure() const { return m_readFailure ? &*m_readFailure : nullptr; }

    const QStringList& columns() const { return m_columns; }
    // Index of a column, ignoring case as SQL does; -1 when there is none.
    int columnIndex(const QString& name) const;

    int count() const { return int(m_keyed ? m_keys.size() : m_rows.size()); }
    int index() const { return m_pos; }  // -1 at BOF, count() at EOF or on a new row
    bool isBOF() const { return !isAdding() && (m_pos < 0 || count() == 0); }
    bool isEOF() const { return !isAdding() && (m_pos >= count() || count() == 0); }
    bool onRow() const { return isAdding() || (m_pos >= 0 && m_pos < count()); }

    // Values of the current row, pending edits included. Throws AppError (3021) on no row.
    QVariant value(const QString& column) const;
    QVariant value(int column) const;
    // Stored values of any row, pending edits not included.
    QVariant valueAt(int row, int column) const;
    QVariant valueAt(int row, const QString& column) const;

    // --- moves; each answers whether the cursor moved (a vetoed or refused move answers false) ---
    bool moveFirst();
    bool movePrevious();  // may reach BOF
    bool moveNext();      // may reach EOF
    bool moveLast();
    bool moveTo(int index);
    bool moveRelative(int delta);  // 0: ask the hook and announce the position again
    // Moves to the first row, from `from` onward, that the predicate accepts. Without a match the
    // cursor stays where it was and the answer is false.
    bool find(const Predicate& predicate, int from = 0);
    // The first row (from `from` on) whose column equals value (numbers by value, texts ignoring
    // case), or -1. Does not move.
    int indexOf(const QString& column, const QVariant& value, int from = 0) const;
    int indexOf(const Predicate& predicate, int from = 0) const;

    // --- pending edits ---
    EditMode editMode() const { return m_mode; }
    bool isAdding() const { return m_mode == EditMode::Adding; }
    bool isEditing() const { return m_mode != EditMode::None; }
    // Starts a new row (all Null, or the given values by column name) after the hook allowed the
    // move; the cursor stands on it. False when vetoed or when an edit is still pending.
    bool addNew(const QVariantMap& values = {});
    // Changes a field of the current row (starting an edit when none is pending). Throws on no row.
    void setValue(const QString& column, const QVariant& value);
    void setValue(int column, const QVariant& value);
    // The current row as it would be stored: column name -> value, pending edits included.
    QVariantMap pendingRecord() const;
    // Columns whose pending value differs from the stored one (all set columns of a new row).
    QStringList changedColumns() const;
    // Drops the pending edit. A dropped new row returns the cursor to the row it stood on before.
    void cancelEdit();
    // Writes the pending values into the held rows; a new row is appended and stays current.
    void commitEdit();
    // Removes the current stored row from the held rows (the owner has deleted it from the table).
    // The cursor then stands on the row that followed it, or at EOF. A table the file lacks is said no
    // more in the action (SaidInAction::recordDeleted).
    void removeCurrent();

    // Reorders the held rows by one column (numbers by value, texts ignoring case, Nulls first);
    // the current row stays current. Refused (false) while an edit is pending.
    bool sortBy(int column, Qt::SortOrder order);

    void setWillMove(WillMove hook) { m_willMove = std::move(hook); }

signals:
    void moveComplete();
    void rowsAboutToBeReset();
    void rowsReset();
    void rowChanged(int row);  // a held row's values changed (or, at count(), the new row's)

private:
    void loadRead(const std::function<QList<QVariantList>(QStringList& columns)>& read,
                  const QStringList& textsAsBytes);
    bool moveInternal(Move reason, int target);
    int clampTarget(int target) const;
    void requireRow() const;
    int requireColumn(const QString& name) const;
    // The stored values of a row (0 <= row < count()), read from the source when keyed.
    QVariantList rowAt(int row) const;
    void readWindow(int row) const;
    static QString keyText(const QVariant& key);

    QStringList m_columns;
    QList<QVariantList> m_rows;
    bool m_keyed = false;
    int m_keyColumn = 0;
    QVariantList m_keys;
    std::function<QList<QVariantList>(const QVariantList& keys)> m_fetch;
    mutable QHash<int, QVariantList> m_window;  // rows read, by position
    mutable std::optional<AppError> m_readFailure;
    QHash<QString, QVariantList> m_committed;  // rows committed here, by key
    int m_pos = -1;
    EditMode m_mode = EditMode::None;
    QVariantList m_pending;
    int m_posBeforeAdd = -1;
    WillMove m_willMove;
    bool m_inHook = false;
};

// A table model over a cursor's stored rows, for grids. The view picks the columns and their
// header texts; cells show the value as text (or through a formatter), numbers aligned right. No
// exception leaves data(): a cell whose formatter throws, or whose row cannot be read, is empty.
// Rows that cannot be read are said once per set of rows, in plain words, through the error report
// once the event loop is back (never from inside a paint).
// Tooltips are the view's business: the model gives none.
// Sorting reorders the cursor's rows, so grid row n is always cursor row n.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Formatter = std::function<QString(const QVariant& value)>;
    explicit RecordTableModel(RecordCursor* cursor, QObject* parent = nullptr);

    // The cursor columns shown, in this order (all when never set).
    void setColumns(const QStringList& cursorColumns);
    void setHeaderText(int column, const QString& text);
    void setFormatter(int column, Formatter formatter);
    // The cursor column behind a grid column.
    int cursorColumn(int column) const;
    RecordCursor* cursor() const { return m_cursor; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QVariant cellData(const QModelIndex& index, int role) const;
    void sayReadFailure() const;

    RecordCursor* m_cursor;
    mutable SaidOnce m_readFailureSaid;  // restarted with each new set of rows
    QList<int> m_columns;
    bool m_allColumns = true;
    QHash<int, QString> m_headers;
    QHash<int, Formatter> m_formatters;
};
