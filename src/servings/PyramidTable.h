#pragma once
// One food's row of PYRAMID_DATA, its servings of the food-guide groups per 100 g, as the servings
// editor reads and writes it. Every food is meant to have exactly one row: the lists of the journals,
// set meals, generator and recipes join the table with an inner join, so a food without one would
// silently drop out of them. Failures throw AppError.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace Servings {

// The 30 servings columns, in the table's order.
const QStringList& servingsColumns();

struct PyramidRow {
    qint32 ndbNo = 0;
    QString description;              // ABBREV.Shrt_Desc
    QHash<QString, QVariant> values;  // the 30 servings columns, keyed by their exact names
    QVariant totalMeats;              // M_MPF + M_Egg + M_Soy + M_NUTSD + LEGUMES, as read
};

// Gives a food of ABBREV that has no servings row one with all 30 servings at 0. Answers true when
// it added the row; a food that has its row, or that is not in ABBREV, gets none.
bool addMissingRow(qint32 ndbNo);

// The food's servings row with its description; none when the food or its row is missing.
std::optional<PyramidRow> readRow(qint32 ndbNo);

// Stores the given servings columns of the food's row in one statement of one transaction. Column
// names must be servings columns; values must be finite. Answers the number of rows changed (0 when
// the food has no row).
int writeColumns(qint32 ndbNo, const QList<QPair<QString, double>>& values);

}  // namespace Servings
