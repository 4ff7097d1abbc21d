/*
 * Writes test foods straight into the ABBREV, WEIGHT and PYRAMID_DATA tables and reads them back
 * for checks. addFood builds one INSERT from a fixed set of columns plus whatever nutrient columns
 * the caller names. It then files the portions and a servings row under the code the insert
 * answered. The readers take that code. Table and column names are spliced into the SQL text,
 * while every value is bound.
 */
#include "FoodTestData.h"

#include <QSqlQuery>
#include <QStringList>

#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "platform/Database.h"
#include "platform/Values.h"

namespace FoodTestData {

qint32 addFood(qint32 code, const QString& name, const QString& group, const QVariantMap& values,
               const QList<Portion>& portions, const QVariant& shipped)
{
    QStringList columns = {QStringLiteral("Shrt_Desc"), QStringLiteral("FdGrp_Cd"), QStringLiteral("Portions")};
    QVariantList bound = {name, group, shipped};
    // Only a positive code is written; with 0 the database picks NDB_No and lastInsertId reports
    // it back as the food's code.
    if (code > 0) {
        columns << QStringLiteral("NDB_No");
        bound << code;
    }
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        columns << it.key();
        bound << it.value();
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    QSqlQuery insert = Db::run(QStringLiteral("INSERT INTO ABBREV (") + columns.join(QLatin1Char(',')) +
                                   QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QStringLiteral(")"),
                               bound);
    const qint32 ndbNo = insert.lastInsertId().toInt();
    // Seq runs 1, 2, 3 in list order, so portions[0] becomes Seq 1; Std_Dev is always written as
    // 0.
    for (int i = 0; i < portions.size(); ++i)
        Db::run(QStringLiteral("INSERT INTO WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt, Std_Dev) "
                               "VALUES (?, ?, ?, ?, ?, 0)"),
                {ndbNo, i + 1, portions[i].amount, portions[i].measure, portions[i].grams});
    // Only NDB_No is given, so the other servings columns take what the table gives them.
    Db::run(QStringLiteral("INSERT OR REPLACE INTO PYRAMID_DATA (NDB_No) VALUES (?)"), {ndbNo});
    return ndbNo;
}

int countRows(const QString& table, qint32 ndbNo)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE NDB_No = ?"), {ndbNo})
        .toInt();
}

QVariant foodValue(qint32 ndbNo, const QString& column)
{
    return Db::scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ABBREV WHERE NDB_No = ?"), {ndbNo});
}

QStringList storedPortions(qint32 ndbNo)
{
    QSqlQuery query = Db::run(
        QStringLiteral("SELECT Seq, Amount, Msre_Desc, Gm_Wgt FROM WEIGHT WHERE NDB_No = ? ORDER BY Seq"), {ndbNo});
    QStringList rows;
    // Each figure is formatted by QString::arg, so a whole number prints without decimals: Seq 1,
    // amount 1 of a 200 g cup gives "1:1:cup:200".
    while (query.next())
        rows << QStringLiteral("%1:%2:%3:%4")
                    .arg(query.value(0).toInt())
                    .arg(query.value(1).toDouble())
                    .arg(query.value(2).toString())
                    .arg(query.value(3).toDouble());
    return rows;
}

}  // namespace FoodTestData
