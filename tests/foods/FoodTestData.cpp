#include "FoodTestData.h"

#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "platform/Database.h"
#include "platform/Values.h"

#include <QSqlQuery>
#include <QStringList>

namespace FoodTestData {

void makeSampleDietCurrent()
{
    QSqlQuery diet = Db::run(QStringLiteral(
        "SELECT Diet_Name, Measurement_Sys, Gender, Height, Birthdate, Starting_Weight, Goal_Weight, Starting_Date, "
        "Goal_Date, Weight_Loss, CFPMethod, Nutrient1, Nutrient2, Nutrient3, Nutrient4, Nutrient5, Nutrient6, "
        "Nutrient7, Nutrient8, Nutrient9 FROM DIETS WHERE Diet_Code = 331"));
    diet.next();
    GetDietInfo(331, diet.value(0).toString(), diet.value(1).toString(), diet.value(2).toString(),
                Values::single(diet.value(3)), Values::date(diet.value(4)), Values::single(diet.value(5)),
                Values::single(diet.value(6)), Values::date(diet.value(7)), Values::date(diet.value(8)),
                Values::single(diet.value(9)), Values::int16(diet.value(10)), false, false);
    QStringList codes;
    for (int i = 11; i < 20; ++i)
        codes << diet.value(i).toString();
    GetNutrientInfo(codes);
    GetNutrientNames(codes);
}

qint32 addFood(qint32 code, const QString& name, const QString& group, const QVariantMap& values,
               const QList<Portion>& portions, const QVariant& shipped)
{
    QStringList columns = {QStringLiteral("Shrt_Desc"), QStringLiteral("FdGrp_Cd"), QStringLiteral("Portions")};
    QVariantList bound = {name, group, shipped};
    if (code > 0) {
        columns << QStringLiteral("NDB_No");
        bound << code;
    }
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        columns << it.key();
        bound << it.value();
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery insert = Db::run(QStringLiteral("INSERT INTO ABBREV (") + columns.join(QLatin1Char(',')) +
                                   QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QStringLiteral(")"),
                               bound);
    const qint32 ndbNo = insert.lastInsertId().toInt();
    for (int i = 0; i < portions.size(); ++i)
        Db::run(QStringLiteral("INSERT INTO WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt, Std_Dev) "
                               "VALUES (?, ?, ?, ?, ?, 0)"),
                {ndbNo, i + 1, portions[i].amount, portions[i].measure, portions[i].grams});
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
    while (query.next())
        rows << QStringLiteral("%1:%2:%3:%4")
                    .arg(query.value(0).toInt())
                    .arg(query.value(1).toDouble())
                    .arg(query.value(2).toString())
                    .arg(query.value(3).toDouble());
    return rows;
}

}  // namespace FoodTestData
