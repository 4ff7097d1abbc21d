#include "platform/RecordCursor.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "platform/AppError.h"
#include "platform/Database.h"

namespace {
constexpr int kNoCurrentRow = 3021;
constexpr int kNoSuchColumn = 3265;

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
    const bool aNull = a.isNull() || !a.isValid();
    const bool bNull = b.isNull() || !b.isValid();
    if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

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

void RecordCursor::load(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = Db::run(sql, values);
    QStringList columns;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) columns << record.fieldName(i);
    QList<QVariantList> rows;
    while (Db::next(query)) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i) row << query.value(i);
        rows << row;
    }
    setRows(columns, rows);
}

void RecordCursor::setRows(const QStringList& columns, const QList<QVariantList>& rows)
{
    emit rowsAboutToBeReset();
    m_columns = columns;
    m_rows = rows;
    for (QVariantList& row : m_rows)
        while (row.size() < m_columns.size()) row << QVariant();
    m_mode = EditMode::None;
    m_pending.clear();
    m_pos = m_rows.isEmpty() ? -1 : 0;
    emit rowsReset();
    emit moveComplete();
}

int RecordCursor::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (QString::compare(m_columns[i], name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int RecordCursor::requireColumn(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw AppError(kNoSuchColumn,
                       QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                      "ordinal (%1)")
                           .arg(name));
    return i;
}

void RecordCursor::requireRow() const
{
    if (!onRow())
        throw AppError(kNoCurrentRow, QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                                     "deleted. Requested operation requires a current record."));
}

QVariant RecordCursor::value(const QString& column) const { return value(requireColumn(column)); }

QVariant RecordCursor::value(int column) const
{
    requireRow();
    if (column < 0 || column >= m_columns.size())
        throw AppError(kNoSuchColumn, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                     "requested name or ordinal (%1)")
                                          .arg(column));
    if (isEditing()) return m_pending.value(column);
    return m_rows[m_pos].value(column);
}

QVariant RecordCursor::valueAt(int row, int column) const
{
    if (row < 0 || row >= count()) throw AppError(kNoCurrentRow, QStringLiteral("No row %1").arg(row));
    return m_rows[row].value(column);
}

QVariant RecordCursor::valueAt(int row, const QString& column) const { return valueAt(row, requireColumn(column)); }

int RecordCursor::clampTarget(int target) const
{
    if (m_rows.isEmpty()) return -1;
    return std::clamp(target, -1, count());
}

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
    const bool stays = reason == Move::Relative && target == from;
    // An edit still pending here would be lost or written behind the user's back by a move.
    if (!stays && isEditing()) return false;
    if (!stays) m_pos = clampTarget(target);
    emit moveComplete();
    return true;
}

bool RecordCursor::moveFirst() { return moveInternal(Move::First, m_rows.isEmpty() ? -1 : 0); }
bool RecordCursor::moveLast() { return moveInternal(Move::Last, count() - 1); }
bool RecordCursor::moveNext() { return moveInternal(Move::Next, m_pos + 1); }
bool RecordCursor::movePrevious() { return moveInternal(Move::Previous, m_pos - 1); }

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
    return indexOf([c, value](const RecordCursor& cursor, int row) { return sameValue(cursor.m_rows[row][c], value); },
                   from);
}

bool RecordCursor::find(const Predicate& predicate, int from)
{
    const int row = indexOf(predicate, from);
    if (row < 0) return false;
    return moveInternal(Move::Find, row);
}

bool RecordCursor::addNew(const QVariantMap& values)
{
    if (m_inHook || isAdding()) return false;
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
    m_posBeforeAdd = m_pos;
    m_pending = row;
    m_mode = EditMode::Adding;
    m_pos = count();
    emit moveComplete();
    return true;
}

void RecordCursor::setValue(const QString& column, const QVariant& value) { setValue(requireColumn(column), value); }

void RecordCursor::setValue(int column, const QVariant& value)
{
    requireRow();
    if (column < 0 || column >= m_columns.size())
        throw AppError(kNoSuchColumn, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                     "requested name or ordinal (%1)")
                                          .arg(column));
    if (m_mode == EditMode::None) {
        m_pending = m_rows[m_pos];
        m_mode = EditMode::Editing;
    }
    m_pending[column] = value;
    emit rowChanged(m_pos);
}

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
    if (m_mode == EditMode::Adding) {
        for (int i = 0; i < m_columns.size(); ++i)
            if (!m_pending[i].isNull()) changed << m_columns[i];
    } else if (m_mode == EditMode::Editing) {
        for (int i = 0; i < m_columns.size(); ++i) {
            const QVariant& before = m_rows[m_pos][i];
            const QVariant& after = m_pending[i];
            // A value of another type (a typed number for a stored text) counts as changed.
            if (before.isNull() != after.isNull() || before.metaType() != after.metaType() || before != after)
                changed << m_columns[i];
        }
    }
    return changed;
}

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
        m_rows << m_pending;
        m_pos = count() - 1;
        m_mode = EditMode::None;
        m_pending.clear();
        emit rowsReset();
        emit moveComplete();
        return;
    }
    m_rows[m_pos] = m_pending;
    m_mode = EditMode::None;
    m_pending.clear();
    emit rowChanged(m_pos);
}

void RecordCursor::removeCurrent()
{
    if (isAdding()) {
        cancelEdit();
        return;
    }
    requireRow();
    emit rowsAboutToBeReset();
    m_rows.removeAt(m_pos);
    m_mode = EditMode::None;
    m_pending.clear();
    if (m_rows.isEmpty()) m_pos = -1;
    emit rowsReset();
    emit moveComplete();
}

bool RecordCursor::sortBy(int column, Qt::SortOrder order)
{
    if (isEditing() || column < 0 || column >= m_columns.size()) return false;
    emit rowsAboutToBeReset();
    QList<int> order_(count());
    for (int i = 0; i < count(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const int c = compareValues(m_rows[a][column], m_rows[b][column]);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    QList<QVariantList> rows;
    rows.reserve(count());
    int newPos = m_pos;
    for (int i = 0; i < order_.size(); ++i) {
        rows << m_rows[order_[i]];
        if (order_[i] == m_pos) newPos = i;
    }
    m_rows = rows;
    m_pos = newPos;
    emit rowsReset();
    emit moveComplete();
    return true;
}

// ---------------------------------------------------------------------------------------------

RecordTableModel::RecordTableModel(RecordCursor* cursor, QObject* parent)
    : QAbstractTableModel(parent), m_cursor(cursor)
{
    connect(cursor, &RecordCursor::rowsAboutToBeReset, this, [this] { beginResetModel(); });
    connect(cursor, &RecordCursor::rowsReset, this, [this] { endResetModel(); });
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

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const auto it = m_headers.constFind(section);
    if (it != m_headers.constEnd()) return *it;
    const int c = cursorColumn(section);
    return c >= 0 ? QVariant(m_cursor->columns().value(c)) : QVariant();
}

void RecordTableModel::sort(int column, Qt::SortOrder order)
{
    const int c = cursorColumn(column);
    if (c >= 0) m_cursor->sortBy(c, order);
}
