/*
 * Keeps every stored day text plus the index of the first one shown, so row r is m_days[m_first +
 * r]. setDays replaces the list and shows it all, and showFrom moves only that index. Rows are
 * converted and formatted only when data() asks for them.
 */
#include "platform/DateListModel.h"

#include <QLocale>
#include <algorithm>

#include "platform/Clock.h"
#include "platform/WorkCount.h"

DateListModel::DateListModel(QObject* parent) : QAbstractListModel(parent) {}

void DateListModel::setDays(const QStringList& ascendingDays)
{
    beginResetModel();
    m_days = ascendingDays;
    WorkCount::rowsFetched(m_days.size());
    m_first = 0;
    endResetModel();
}

void DateListModel::showFrom(const QDate& from)
{
    int first = 0;
    if (from.isValid()) {
        const QString key = Dates::toText(from);
        // lower_bound finds the first text not below the key, because these texts sort as their
        // dates. A date after every day gives m_days.size(), which leaves no rows.
        first = int(std::lower_bound(m_days.cbegin(), m_days.cend(), key) - m_days.cbegin());
    }
    // When the first shown day stays the same, views get no reset.
    if (first == m_first) return;
    beginResetModel();
    m_first = first;
    endResetModel();
}

QDate DateListModel::firstDay() const { return m_days.isEmpty() ? QDate() : Dates::fromValue(m_days.first()); }

QDate DateListModel::dateAt(int row) const
{
    if (row < 0 || row >= rowCount()) return QDate();
    // Shown rows start at m_first, so the row is offset into the full list.
    return Dates::fromValue(m_days[m_first + row]);
}

int DateListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_days.size()) - m_first;
}

QVariant DateListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return QVariant();
    // Qt asks while it paints, where no exception may pass: a day that cannot be shown is empty.
    try {
        switch (role) {
            case Qt::DisplayRole:
                return Dates::shown(dateAt(index.row()), QLocale::ShortFormat);
            case Qt::UserRole:
                return dateAt(index.row());
            default:
                return QVariant();
        }
    } catch (...) {
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }
}
