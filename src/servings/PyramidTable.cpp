/*
 * Reads and writes the PYRAMID_DATA row of a food through the Db helpers. servingsColumns is the
 * one list of the 30 servings columns; it is used both to pick the values readRow copies out and
 * to vet the column names writeColumns splices into its UPDATE text. addMissingRow creates a row
 * only for a food that ABBREV knows and that has none yet. readRow joins the row with ABBREV for
 * the description and computes the meat total in SQL.
 */
#include "servings/PyramidTable.h"

#include <QSqlQuery>
#include <cmath>

#include "platform/AppError.h"
#include "platform/Database.h"

namespace Servings {

const QStringList& servingsColumns()
{
    // Built once, on the first call; every caller gets a reference to this same list.
    static const QStringList columns = {
        QStringLiteral("G_Total"),  QStringLiteral("G_Whl"),   QStringLiteral("G_NWhl"),   QStringLiteral("V_Tot"),
        QStringLiteral("V_DRKGR"),  QStringLiteral("V_DPYEL"), QStringLiteral("V_POTATO"), QStringLiteral("V_STARCY"),
        QStringLiteral("V_TOMATO"), QStringLiteral("V_OTHER"), QStringLiteral("F_Total"),  QStringLiteral("F_CITMLB"),
        QStringLiteral("F_OTHER"),  QStringLiteral("D_Total"), QStringLiteral("D_Milk"),   QStringLiteral("D_Yogurt"),
        QStringLiteral("D_CHEESE"), QStringLiteral("M_MPF"),   QStringLiteral("M_Meat"),   QStringLiteral("M_Organ"),
        QStringLiteral("M_Frank"),  QStringLiteral("M_POULT"), QStringLiteral("M_Fish"),   QStringLiteral("M_Egg"),
        QStringLiteral("M_Soy"),    QStringLiteral("M_NUTSD"), QStringLiteral("LEGUMES"),  QStringLiteral("DISCFAT"),
        QStringLiteral("ADD_SUG"),  QStringLiteral("A_BEV")};
    return columns;
}

bool addMissingRow(qint32 ndbNo)
{
    // The defaults of the table are the zeros a new food starts with.
    QSqlQuery query = Db::run(QStringLiteral("INSERT INTO PYRAMID_DATA (NDB_No) "
                                             "SELECT NDB_No FROM ABBREV WHERE NDB_No = ? "
                                             "AND NOT EXISTS (SELECT 1 FROM PYRAMID_DATA WHERE NDB_No = ?)"),
                              {ndbNo, ndbNo});
    // The SELECT yields no row when the food is missing from ABBREV or already has its servings
    // row, so both cases answer false.
    return query.numRowsAffected() > 0;
}

std::optional<PyramidRow> readRow(qint32 ndbNo)
{
    QSqlQuery query = Db::run(
        QStringLiteral("SELECT PDT.*, (PDT.M_MPF + PDT.M_Egg + PDT.M_Soy + PDT.M_NUTSD + PDT.LEGUMES) AS TotalMeats, "
                       "CAST(ABBREV.Shrt_Desc AS BLOB) AS Shrt_Desc FROM PYRAMID_DATA AS PDT JOIN ABBREV ON PDT.NDB_No "
                       "= ABBREV.NDB_No "
                       "WHERE ABBREV.NDB_No = ?"),
        {ndbNo});
    // Because of the inner join, a food missing from either table gives no row here.
    if (!Db::next(query)) return std::nullopt;
    PyramidRow row;
    row.ndbNo = ndbNo;
    row.description = Db::shownText(query.value(QStringLiteral("Shrt_Desc")));
    row.totalMeats = query.value(QStringLiteral("TotalMeats"));
    // Only the listed columns are copied, so other columns of PDT.*, such as NDB_No, stay out of
    // values.
    for (const QString& column : servingsColumns()) row.values.insert(column, query.value(column));
    return row;
}

int writeColumns(qint32 ndbNo, const QList<QPair<QString, double>>& values)
{
    // An empty list answers 0 without running a statement, so 0 alone does not tell an empty
    // request from a food without a row.
    if (values.isEmpty()) return 0;
    QStringList assignments;
    QVariantList bound;
    for (const auto& [column, value] : values) {
        // Column names go into the statement's text, so only the table's own names are accepted.
        if (!servingsColumns().contains(column))
            throw AppError(ErrNo::TypeMismatch, QStringLiteral("Unknown servings column \"%1\"").arg(column));
        // All checks finish before the transaction opens, so a bad pair anywhere in the list
        // leaves the row untouched. Example: G_Total 1.5 and V_Tot 2 give "UPDATE PYRAMID_DATA SET
        // G_Total = ?, V_Tot = ? WHERE NDB_No = ?" bound to 1.5, 2, ndbNo.
        if (!std::isfinite(value)) throw AppError(ErrNo::Overflow, QStringLiteral("Overflow"));
        assignments << column + QStringLiteral(" = ?");
        bound << value;
    }
    // The food's number goes last, to match the WHERE placeholder at the end of the text.
    bound << ndbNo;
    Db::Transaction transaction;
    QSqlQuery query = Db::run(QStringLiteral("UPDATE PYRAMID_DATA SET ") + assignments.join(QStringLiteral(", ")) +
                                  QStringLiteral(" WHERE NDB_No = ?"),
                              bound);
    // Read before commit; if the statement throws, commit is never reached.
    const int changed = query.numRowsAffected();
    transaction.commit();
    return changed;
}

}  // namespace Servings
