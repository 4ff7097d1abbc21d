#pragma once
// Calendar days for a list view, held as their stored "yyyy-MM-dd" texts in ascending order (which
// is date order): a day is turned into a date and formatted (the locale's short date) only when a
// view shows its row, and listing the days from a date on is a binary search over the texts. So a
// list of years of days costs nothing per day beyond reading the texts.
//
// Rows: the days from the chosen date on (all days until showFrom is given a valid date).
// Qt::DisplayRole is the short date, Qt::UserRole the QDate. No exception leaves data(): a day that
// cannot be shown is an empty row.

#include <QAbstractListModel>
#include <QDate>
#include <QStringList>

class DateListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit DateListModel(QObject* parent = nullptr);

    // The days as "yyyy-MM-dd" texts, ascending; shows them all.
    void setDays(const QStringList& ascendingDays);
    // Shows the days on or after `from` (all of them for an invalid date).
    void showFrom(const QDate& from);
    int dayCount() const { return int(m_days.size()); }
    // The first of all the days (invalid when there are none).
    QDate firstDay() const;
    // The date of a shown row (invalid outside the rows).
    QDate dateAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_days;
    int m_first = 0;  // the first day shown
};
