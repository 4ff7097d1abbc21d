/*
 * Holds a result set for grids and forms, with a current position and one pending edit or add.
 * Rows are held in one of two ways. Either every row is held in memory, or only a list of keys is
 * kept and rows are fetched a window at a time around the row asked for. Moves go through an
 * optional hook that may refuse them. Every change is announced by signals (rowsAboutToBeReset,
 * rowsReset, rowChanged, moveComplete), which RecordTableModel turns into Qt model resets and cell
 * updates. A failed load is remembered while no columns are known, so later lookups rethrow that
 * failure instead of a missing-column error.
 */
#include "platform/RecordCursor.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <functional>

#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/SaidInAction.h"
#include "platform/WorkCount.h"

namespace {
constexpr int kNoCurrentRow = 3021;
constexpr int kNoSuchColumn = 3265;
// Keyed rows are read this many at a time, starting a little before the row asked for (a grid
// scrolled up asks for the rows above); at most kKeptRows of them are kept.
constexpr int kWindowRows = 64;
// Example: a request for row 100 reads rows 92 to 155, so rows 92 to 99 are already there if the
// grid scrolls up.
constexpr int kWindowLead = 8;
// This is not a rolling cache: when one more window would pass this many rows, every kept row is
// dropped at once.
constexpr int kKeptRows = 4096;
// The number of keys fetched in one call while sortBy gathers a column's values.
constexpr int kSortChunk = 500;

// Bool counts as a number, so a true or false value is compared as 1 or 0 and aligned to the right
// like other numbers.
bool isNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

// Nulls first, then numbers by value, then texts ignoring case.
int compareValues(const QVariant& a, const QVariant& b)
{
    // An invalid variant counts as null, so empty cells always sort together, before every value
    // in ascending order.
    const bool aNull = a.isNull() || !a.isValid();
    const bool bNull = b.isNull() || !b.isValid();
    if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
    if (a.metaType().id() == QMetaType::QString && b.metaType().id() == QMetaType::QString)
        return QString::compare(*static_cast<const QString*>(a.constData()),
                                *static_cast<const QString*>(b.constData()), Qt::CaseInsensitive);
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Mixed types fall back to text. For example, the number 10 against the text "9" compares "10"
    // with "9", so 10 sorts first.
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

// Where the rows `order` lists stand in a stable sort of `values`, when at most one row is out of
// place (a row just saved with a new value, say): the rows in order are only compared with their
// neighbours and that one row placed by binary search. False when more rows are out of place.
bool placeOneRow(const QVariantList& values, const std::function<bool(const QVariant&, const QVariant&)>& less,
                 QList<int>& order)
{
    // Example: values 1,3,2,4. The first descent is at 1 (3 then 2). Dropping row 1 leaves 1,2,4,
    // which is in order, so order becomes 0,2,3. Row 1 is not before row 0 (left is 1), so it is
    // placed among the later rows before the first one not smaller than 3, at position 2, giving
    // 0,2,1,3.
    const int n = int(values.size());
    int descent = -1;
    for (int i = 0; i + 1 < n; ++i)
        if (less(values[i + 1], values[i])) {
            descent = i;
            break;
        }
    // The identity order is filled first, so rows that are already in order return it unchanged.
    for (int i = 0; i < n; ++i) order << i;
    if (descent < 0) return true;
    // The row out of place is one of the two at the first descent: the one without which the rest
    // stays in order.
    for (const int moved : {descent, descent + 1}) {
        int previous = -1;
        bool ordered = true;
        for (int i = 0; i < n && ordered; ++i) {
            if (i == moved) continue;
            if (previous >= 0 && less(values[i], values[previous])) ordered = false;
            previous = i;
        }
        if (!ordered) continue;
        order.removeAt(moved);
        // Equal rows keep their order: the moved row goes after the equal ones that stood before
        // it and before those that stood after it.
        const auto firstAfter = [&](int from, int to, bool orEqual) {
            while (from < to) {
                const int mid = (from + to) / 2;
                const bool before =
                    orEqual ? !less(values[moved], values[order[mid]]) : less(values[order[mid]], values[moved]);
                if (before)
                    from = mid + 1;
                else
                    to = mid;
            }
            return from;
        };
        // order[0..moved) still holds rows 0..moved-1. If the moved row belongs among them, left
        // is its place; otherwise it is placed among the rows that followed it.
        const int left = firstAfter(0, moved, true);
        const int place = left < moved ? left : firstAfter(moved, int(order.size()), false);
        order.insert(place, moved);
        return true;
    }
    // An empty order with false tells sortBy to fall back to a full stable sort.
    order.clear();
    return false;
}

// Equality for searches, looser than compareValues: if either side is a number and both convert,
// they are compared as doubles, so 5 and the text "5.0" match. Otherwise the two texts are
// compared ignoring case.
bool sameValue(const QVariant& a, const QVariant& b)
{
    const bool aNull = a.isNull() || !a.isValid();
    const bool bNull = b.isNull() || !b.isValid();
    if (aNull || bNull) return aNull == bNull;
    if (isNumber(a) || isNumber(b)) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB) return x == y;
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) == 0;
}
}  // namespace

RecordCursor::RecordCursor(QObject* parent) : QObject(parent) {}

// The column names come from the query's record, so an empty result still knows its columns.
void RecordCursor::load(const QString& sql, const QVariantList& values, const QStringList& textsAsBytes)
{
    loadRead(
        [&](QStringList& columns) {
            QSqlQuery query = Db::run(sql, values);
            const QSqlRecord record = query.record();
            for (int i = 0; i < record.count(); ++i) columns << record.fieldName(i);
            return Db::rows(query);
        },
        textsAsBytes);
}

void RecordCursor::loadInKeyOrder(const Db::SortedList& list, const QStringList& textsAsBytes)
{
    loadRead([&](QStringList& columns) { return Db::rowsInKeyOrder(list, &columns); }, textsAsBytes);
}

// Names in textsAsBytes that the result lacks are dropped rather than failing. If read throws,
// setRows never runs, and the rows already held stay as they were.
void RecordCursor::loadRead(const std::function<QList<QVariantList>(QStringList& columns)>& read,
                            const QStringList& textsAsBytes)
{
    try {
        QStringList columns;
        QList<QVariantList> rows = read(columns);
        QList<int> texts;
        for (const QString& name : textsAsBytes) texts << int(columns.indexOf(name));
        texts.removeAll(-1);
        Db::textsFromBytes(rows, texts);
        setRows(columns, rows);
    } catch (const AppError& e) {
        // A cursor that never held rows knows no columns either: every later use of it fails as its
        // load did (a table the file lacks, say), never as a column that is not there.
        if (m_columns.isEmpty()) m_readFailure = e;
        throw;
    }
}

// Rethrows only while the cursor has never held columns, so a cursor that loaded once reports its
// own errors again.
void RecordCursor::throwLoadFailure() const
{
    if (m_columns.isEmpty() && m_readFailure) throw *m_readFailure;
}

// rowsAboutToBeReset goes out before any field changes, so an attached model starts its reset
// while the old rows are still readable. Short rows are padded with nulls, so every row has one
// value per column.
void RecordCursor::setRows(const QStringList& columns, const QList<QVariantList>& rows)
{
    emit rowsAboutToBeReset();
    m_keyed = false;
    m_keys.clear();
    m_fetch = nullptr;
    m_window.clear();
    m_readFailure.reset();
    m_committed.clear();
    m_columns = columns;
    m_rows = rows;
    WorkCount::rowsFetched(m_rows.size());
    for (QVariantList& row : m_rows)
        while (row.size() < m_columns.size()) row << QVariant();
    m_mode = EditMode::None;
    m_pending.clear();
    m_pos = m_rows.isEmpty() ? -1 : 0;
    emit rowsReset();
    emit moveComplete();
}

// Only keys are kept. The row count is the key count, and rows are read later through fetch by
// rowAt. The position starts at 0, or -1 when there are no keys.
void RecordCursor::setKeyedRows(KeyedRows rows)
{
    emit rowsAboutToBeReset();
    m_keyed = true;
    m_rows.clear();
    m_columns = rows.columns;
    m_keyColumn = rows.keyColumn;
    m_keys = std::move(rows.keys);
    m_fetch = std::move(rows.fetch);
    m_window.clear();
    m_readFailure.reset();
    m_committed.clear();
    m_mode = EditMode::None;
    m_pending.clear();
    m_pos = m_keys.isEmpty() ? -1 : 0;
    emit rowsReset();
    emit moveComplete();
}

// When keep is empty, every whole number the query returns becomes a key.
QVariantList RecordCursor::integerKeys(const QString& sql, const QVariantList& values,
                                       const std::function<bool(qlonglong key)>& keep)
{
    QVariantList keys;
    Db::eachWholeNumber(sql, values, [&keys, &keep](qint64 key) {
        if (!keep || keep(key)) keys.emplaceBack(qlonglong(key));
    });
    return keys;
}

// Keys are matched by text, so the number 5 and the text "5" name the same row in the window, in
// fetched rows and in committed rows.
QString RecordCursor::keyText(const QVariant& key) { return key.isNull() ? QString() : key.toString(); }

// Although const, this may fetch and fill the window. In memory, row must already be in range;
// keyed, a row missing from the window triggers readWindow.
QVariantList RecordCursor::rowAt(int row) const
{
    if (!m_keyed) return m_rows[row];
    auto it = m_window.constFind(row);
    if (it == m_window.constEnd()) {
        readWindow(row);
        it = m_window.constFind(row);
    }
    return *it;
}

void RecordCursor::readWindow(int row) const
{
    // With row 3 the window starts at 0. With count 70 and row 66 it reads rows 58 to 69, because
    // last is capped at count.
    const int first = std::max(0, row - kWindowLead);
    const int last = std::min(count(), first + kWindowRows);
    if (m_window.size() + (last - first) > kKeptRows) m_window.clear();
    QVariantList wanted;
    for (int r = first; r < last; ++r)
        if (!m_window.contains(r) && !m_committed.contains(keyText(m_keys[r]))) wanted << m_keys[r];
    QHash<QString, QVariantList> read;
    if (!wanted.isEmpty() && m_fetch) {
        // Once a fetch has failed, each later window read rethrows that failure without asking the
        // database again.
        if (m_readFailure) throw *m_readFailure;
        QList<QVariantList> rows;
        try {
            rows = m_fetch(wanted);
        } catch (const AppError& e) {
            m_readFailure = e;
            throw;
        }
        WorkCount::rowsFetched(rows.size());
        for (QVariantList values : rows) {
            while (values.size() < m_columns.size()) values << QVariant();
            // Fetched rows are matched by key text, so the order in which fetch returns them does
            // not matter.
            read.insert(keyText(values.value(m_keyColumn)), values);
        }
    }
    for (int r = first; r < last; ++r) {
        if (m_window.contains(r)) continue;
        const QString key = keyText(m_keys[r]);
        auto committed = m_committed.constFind(key);
        if (committed != m_committed.constEnd()) {
            m_window.insert(r, *committed);
            continue;
        }
        auto found = read.constFind(key);
        if (found != read.constEnd()) {
            m_window.insert(r, *found);
        } else {
            QVariantList missing;
            for (int i = 0; i < m_columns.size(); ++i) missing << (i == m_keyColumn ? m_keys[r] : QVariant());
            m_window.insert(r, missing);
        }
    }
}

// Names match ignoring case, and the first match wins.
int RecordCursor::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (QString::compare(m_columns[i], name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// A load failure is thrown in preference to the missing-column error.
int RecordCursor::requireColumn(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0) {
        throwLoadFailure();
        throw AppError(kNoSuchColumn,
                       QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                      "ordinal (%1)")
                           .arg(name));
    }
    return i;
}

void RecordCursor::requireRow() const
{
    if (!onRow()) {
        throwLoadFailure();
        throw AppError(kNoCurrentRow, QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                                     "deleted. Requested operation requires a current record."));
    }
}

QVariant RecordCursor::value(const QString& column) const { return value(requireColumn(column)); }

// While an edit or add is pending, values come from the pending row, not the stored one.
QVariant RecordCursor::value(int column) const
{
    requireRow();
    if (column < 0 || column >= m_columns.size()) {
        throwLoadFailure();
        throw AppError(kNoSuchColumn, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                     "requested name or ordinal (%1)")
                                          .arg(column));
    }
    if (isEditing()) return m_pending.value(column);
    return rowAt(m_pos).value(column);
}

// Reads the stored row even while an edit is pending on it, so a grid shows saved values until
// commitEdit.
QVariant RecordCursor::valueAt(int row, int column) const
{
    if (row < 0 || row >= count()) throw AppError(kNoCurrentRow, QStringLiteral("No row %1").arg(row));
    return rowAt(row).value(column);
}

QVariant RecordCursor::valueAt(int row, const QString& column) const { return valueAt(row, requireColumn(column)); }

// -1 and count() stand for before-first and after-last. With 10 rows, 12 becomes 10 and -3 becomes
// -1; with no rows, every target becomes -1.
int RecordCursor::clampTarget(int target) const
{
    if (count() == 0) return -1;
    return std::clamp(target, -1, count());
}

// While the hook runs, every move is refused, so a hook cannot start a move from inside itself.
// m_inHook is cleared even if the hook throws.
bool RecordCursor::moveInternal(Move reason, int target)
{
    if (m_inHook) return false;
    const int from = m_pos;
    if (m_willMove) {
        m_inHook = true;
        bool allowed = false;
        try {
            allowed = m_willMove(reason, target);
        } catch (...) {
            m_inHook = false;
            throw;
        }
        m_inHook = false;
        if (!allowed) return false;
    }
    // moveRelative(0) is allowed during an edit and still emits moveComplete, so views can refresh
    // without leaving the row.
    const bool stays = reason == Move::Relative && target == from;
    // An edit still pending here would be lost or written behind the user's back by a move.
    if (!stays && isEditing()) return false;
    if (!stays) m_pos = clampTarget(target);
    emit moveComplete();
    return true;
}

bool RecordCursor::moveFirst() { return moveInternal(Move::First, count() == 0 ? -1 : 0); }
bool RecordCursor::moveLast() { return moveInternal(Move::Last, count() - 1); }
// From the last row this goes to count(), the after-last position, and moveComplete is still
// emitted.
bool RecordCursor::moveNext() { return moveInternal(Move::Next, m_pos + 1); }
bool RecordCursor::movePrevious() { return moveInternal(Move::Previous, m_pos - 1); }

// Unlike moveNext or moveRelative, an index out of range is refused here and never clamped.
bool RecordCursor::moveTo(int index)
{
    if (index < 0 || index >= count()) return false;
    return moveInternal(Move::Index, index);
}

bool RecordCursor::moveRelative(int delta) { return moveInternal(Move::Relative, m_pos + delta); }

int RecordCursor::indexOf(const Predicate& predicate, int from) const
{
    for (int row = std::max(0, from); row < count(); ++row)
        if (predicate(*this, row)) return row;
    return -1;
}

int RecordCursor::indexOf(const QString& column, const QVariant& value, int from) const
{
    const int c = requireColumn(column);
    // Only the key list is searched, so no rows are fetched. A row whose key was changed by
    // commitEdit is still found, because m_keys is updated too.
    if (m_keyed && c == m_keyColumn) {
        // Found among the keys, without reading a row; a committed row may carry another key.
        for (int row = std::max(0, from); row < count(); ++row)
            if (sameValue(m_keys[row], value)) return row;
        return -1;
    }
    return indexOf(
        [c, value](const RecordCursor& cursor, int row) { return sameValue(cursor.rowAt(row).value(c), value); }, from);
}

bool RecordCursor::find(const Predicate& predicate, int from)
{
    const int row = indexOf(predicate, from);
    if (row < 0) return false;
    return moveInternal(Move::Find, row);
}

// The hook sees AddNew with target count(). The editing check comes after the hook, so a hook that
// commits or cancels the pending edit lets the add proceed. An unknown column name throws before
// any state changes.
bool RecordCursor::addNew(const QVariantMap& values)
{
    if (m_inHook || isAdding()) return false;
    throwLoadFailure();
    if (m_willMove) {
        m_inHook = true;
        bool allowed = false;
        try {
            allowed = m_willMove(Move::AddNew, count());
        } catch (...) {
            m_inHook = false;
            throw;
        }
        m_inHook = false;
        if (!allowed) return false;
    }
    if (isEditing()) return false;
    QVariantList row;
    for (int i = 0; i < m_columns.size(); ++i) row << QVariant();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) row[requireColumn(it.key())] = it.value();
    // The position before the add is saved so that cancelEdit can return to it. The pending row
    // sits at count(), one past the stored rows.
    m_posBeforeAdd = m_pos;
    m_pending = row;
    m_mode = EditMode::Adding;
    m_pos = count();
    emit moveComplete();
    return true;
}

void RecordCursor::setValue(const QString& column, const QVariant& value) { setValue(requireColumn(column), value); }

// The first change copies the stored row into the pending buffer and enters Editing. During an
// add, the buffer already exists and only the value changes.
void RecordCursor::setValue(int column, const QVariant& value)
{
    requireRow();
    if (column < 0 || column >= m_columns.size()) {
        throwLoadFailure();
        throw AppError(kNoSuchColumn, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                     "requested name or ordinal (%1)")
                                          .arg(column));
    }
    if (m_mode == EditMode::None) {
        m_pending = rowAt(m_pos);
        m_mode = EditMode::Editing;
    }
    m_pending[column] = value;
    emit rowChanged(m_pos);
}

// Built through value(i), so it holds the pending values whenever an edit or add is open.
QVariantMap RecordCursor::pendingRecord() const
{
    requireRow();
    QVariantMap record;
    for (int i = 0; i < m_columns.size(); ++i) record.insert(m_columns[i], value(i));
    return record;
}

QStringList RecordCursor::changedColumns() const
{
    QStringList changed;
    // For a new row, every column given a non-null value counts as changed.
    if (m_mode == EditMode::Adding) {
        for (int i = 0; i < m_columns.size(); ++i)
            if (!m_pending[i].isNull()) changed << m_columns[i];
    } else if (m_mode == EditMode::Editing) {
        const QVariantList stored = rowAt(m_pos);
        for (int i = 0; i < m_columns.size(); ++i) {
            const QVariant& before = stored[i];
            const QVariant& after = m_pending[i];
            // A value of another type (a typed number for a stored text) counts as changed.
            if (before.isNull() != after.isNull() || before.metaType() != after.metaType() || before != after)
                changed << m_columns[i];
        }
    }
    return changed;
}

// A cancelled add returns to the saved position, clamped in case rows were removed meanwhile.
// moveComplete is held back while a hook is running.
void RecordCursor::cancelEdit()
{
    if (m_mode == EditMode::None) return;
    const bool wasAdding = isAdding();
    m_mode = EditMode::None;
    m_pending.clear();
    if (wasAdding) {
        m_pos = clampTarget(m_posBeforeAdd);
        if (!m_inHook) emit moveComplete();
    } else {
        emit rowChanged(m_pos);
    }
}

void RecordCursor::commitEdit()
{
    if (m_mode == EditMode::None) return;
    if (isAdding()) {
        emit rowsAboutToBeReset();
        // The key is read from the pending row's key column. The row is kept in m_committed, so
        // later window reads and sorts use it instead of fetching.
        if (m_keyed) {
            const QVariant key = m_pending.value(m_keyColumn);
            m_keys << key;
            m_committed.insert(keyText(key), m_pending);
            m_window.insert(int(m_keys.size()) - 1, m_pending);
        } else {
            m_rows << m_pending;
        }
        m_pos = count() - 1;
        m_mode = EditMode::None;
        m_pending.clear();
        emit rowsReset();
        emit moveComplete();
        return;
    }
    // The old key's committed entry is dropped first, so a row whose key was edited is not kept
    // under both keys.
    if (m_keyed) {
        const QVariant key = m_pending.value(m_keyColumn);
        m_committed.remove(keyText(m_keys[m_pos]));
        m_keys[m_pos] = key;
        m_committed.insert(keyText(key), m_pending);
        m_window.insert(m_pos, m_pending);
    } else {
        m_rows[m_pos] = m_pending;
    }
    m_mode = EditMode::None;
    m_pending.clear();
    emit rowChanged(m_pos);
}

// A pending add is only discarded; no stored row is touched.
void RecordCursor::removeCurrent()
{
    if (isAdding()) {
        cancelEdit();
        return;
    }
    requireRow();
    // Its record is deleted: what the window then meets as it shows what is left is not the delete's.
    SaidInAction::recordDeleted();
    emit rowsAboutToBeReset();
    if (m_keyed) {
        m_committed.remove(keyText(m_keys[m_pos]));
        m_keys.removeAt(m_pos);
        m_window.clear();  // the positions after it have moved
    } else {
        m_rows.removeAt(m_pos);
    }
    m_mode = EditMode::None;
    m_pending.clear();
    // Otherwise the position keeps its index, so the next row takes the deleted one's place. After
    // removing the last of 3 rows from position 2, the position is 2, which is after-last.
    if (count() == 0) m_pos = -1;
    emit rowsReset();
    emit moveComplete();
}

// Refused while an edit or add is pending, or for an out-of-range column. When keyed, values are
// fetched in chunks and not kept. Committed rows supply their own values, and the key column is
// taken from the keys without a fetch.
bool RecordCursor::sortBy(int column, Qt::SortOrder order)
{
    if (isEditing() || column < 0 || column >= m_columns.size()) return false;
    emit rowsAboutToBeReset();
    // The column's values of every row, read a chunk at a time when keyed (and not kept).
    QVariantList values;
    values.reserve(count());
    if (m_keyed) {
        for (int from = 0; from < count(); from += kSortChunk) {
            const int to = std::min(count(), from + kSortChunk);
            QHash<QString, QVariant> read;
            const QList<QVariantList> rows = m_fetch ? m_fetch(m_keys.mid(from, to - from)) : QList<QVariantList>();
            WorkCount::rowsFetched(rows.size());
            for (const QVariantList& row : rows) read.insert(keyText(row.value(m_keyColumn)), row.value(column));
            for (int r = from; r < to; ++r) {
                const QString key = keyText(m_keys[r]);
                const auto committed = m_committed.constFind(key);
                values << (committed != m_committed.constEnd() ? committed->value(column)
                                                               : (column == m_keyColumn ? m_keys[r] : read.value(key)));
            }
        }
    } else {
        for (const QVariantList& row : std::as_const(m_rows)) values << row[column];
    }
    // Descending order just flips the comparison, so equal values keep their stored order in both
    // directions.
    const auto less = [order](const QVariant& a, const QVariant& b) {
        const int c = compareValues(a, b);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    };
    QList<int> order_;
    if (!placeOneRow(values, less, order_)) {
        order_.resize(count());
        for (int i = 0; i < count(); ++i) order_[i] = i;
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return less(values[a], values[b]); });
    }
    // The current row is followed to its new place, so the same record stays current after the
    // sort.
    int newPos = m_pos;
    if (m_keyed) {
        QVariantList keys;
        keys.reserve(count());
        for (int i = 0; i < order_.size(); ++i) {
            keys << m_keys[order_[i]];
            if (order_[i] == m_pos) newPos = i;
        }
        m_keys = keys;
        m_window.clear();
    } else {
        QList<QVariantList> rows;
        rows.reserve(count());
        for (int i = 0; i < order_.size(); ++i) {
            rows << m_rows[order_[i]];
            if (order_[i] == m_pos) newPos = i;
        }
        m_rows = rows;
    }
    m_pos = newPos;
    emit rowsReset();
    emit moveComplete();
    return true;
}

// ---------------------------------------------------------------------------------------------

RecordTableModel::RecordTableModel(RecordCursor* cursor, QObject* parent)
    : QAbstractTableModel(parent), m_cursor(cursor)
{
    // Cursor signals map one-to-one onto model resets, so views never read rows while the cursor
    // is replacing them.
    connect(cursor, &RecordCursor::rowsAboutToBeReset, this, [this] { beginResetModel(); });
    connect(cursor, &RecordCursor::rowsReset, this, [this] {
        m_readFailureSaid.restart();  // a new set of rows
        endResetModel();
    });
    // An edit repaints the whole row in the view. Rows outside the model's count, such as a
    // pending add at count(), are ignored.
    connect(cursor, &RecordCursor::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount()) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void RecordTableModel::setColumns(const QStringList& cursorColumns)
{
    beginResetModel();
    m_columns.clear();
    for (const QString& name : cursorColumns) {
        const int c = m_cursor->columnIndex(name);
        // When the cursor never loaded, its load failure is thrown instead of a missing-column
        // error, after the model reset is closed.
        if (c < 0 && m_cursor->columns().isEmpty() && m_cursor->readFailure()) {
            endResetModel();
            throw *m_cursor->readFailure();
        }
        if (c < 0)
            throw AppError(3265, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                "requested name or ordinal (%1)")
                                     .arg(name));
        m_columns << c;
    }
    m_allColumns = false;
    endResetModel();
}

void RecordTableModel::setHeaderText(int column, const QString& text)
{
    m_headers.insert(column, text);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void RecordTableModel::setFormatter(int column, Formatter formatter)
{
    m_formatters.insert(column, std::move(formatter));
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

// Without setColumns, view columns are cursor columns. Otherwise a view column beyond the chosen
// list maps to -1.
int RecordTableModel::cursorColumn(int column) const
{
    if (m_allColumns) return column;
    return m_columns.value(column, -1);
}

int RecordTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_cursor->count(); }

int RecordTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    return m_allColumns ? int(m_cursor->columns().size()) : int(m_columns.size());
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    // Qt asks while it paints, where no exception may pass: a value that no formatter can read (a row
    // another tool damaged) or a row that cannot be fetched shows as an empty cell.
    try {
        return cellData(index, role);
    } catch (...) {
        if (m_cursor->readFailure()) sayReadFailure();
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }
}

void RecordTableModel::sayReadFailure() const
{
    // Nothing is shown unless m_readFailureSaid.first() holds. That is restarted at each reset of
    // rows, so each new set of rows can report again.
    if (!m_readFailureSaid.first()) return;
    const AppError& failure = *m_cursor->readFailure();
    // A failure marked for the user shows its own description; any other shows this general
    // sentence.
    const QString sentence =
        failure.isForUser() ? failure.description()
                            : QStringLiteral(
                                  "Some rows of this list could not be read from the database and are shown empty. "
                                  "Close the window and open it again; if the rows are still empty, the database "
                                  "file may be damaged.");
    // A report shows a message box: it waits until the paint that asked has ended.
    QMetaObject::invokeMethod(
        const_cast<RecordTableModel*>(this), [sentence] { ErrorReport::show(sentence); }, Qt::QueuedConnection);
}

// Formatters are keyed by view column, not cursor column. Edit and user roles return the raw value
// for editors and sorting.
QVariant RecordTableModel::cellData(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_cursor->count()) return QVariant();
    const int c = cursorColumn(index.column());
    if (c < 0) return QVariant();
    const QVariant value = m_cursor->valueAt(index.row(), c);
    switch (role) {
        case Qt::DisplayRole: {
            const auto f = m_formatters.constFind(index.column());
            return f != m_formatters.constEnd() ? QVariant((*f)(value)) : QVariant(value.toString());
        }
        case Qt::EditRole:
        case Qt::UserRole:
            return value;
        case Qt::TextAlignmentRole:
            return isNumber(value) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                   : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
        default:
            return QVariant();
    }
}

// Text set by setHeaderText wins over the cursor's column name.
QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const auto it = m_headers.constFind(section);
    if (it != m_headers.constEnd()) return *it;
    const int c = cursorColumn(section);
    return c >= 0 ? QVariant(m_cursor->columns().value(c)) : QVariant();
}

// A view column that maps to no cursor column is ignored, and so is a sort the cursor refuses,
// such as one during an edit.
void RecordTableModel::sort(int column, Qt::SortOrder order)
{
    const int c = cursorColumn(column);
    if (c >= 0) m_cursor->sortBy(c, order);
}
