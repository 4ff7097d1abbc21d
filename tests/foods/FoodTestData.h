#pragma once
// Shared set-up of the food tests: foods of known values added to the shipped database copy before a
// window opens (the sample diet is TestSupport::useSampleDiet).

#include <QList>
#include <QString>
#include <QVariantMap>

namespace FoodTestData {

struct Portion {
    double amount;
    QString measure;
    double grams;
};

// Adds a food (code 0: the next number) with the given nutrient values (others Null), its portions
// numbered from 1, a servings row, and `shipped` as its Portions count. Answers its code.
qint32 addFood(qint32 code, const QString& name, const QString& group, const QVariantMap& values,
               const QList<Portion>& portions = {}, const QVariant& shipped = QVariant());
// Rows of a table for one food, for checks.
int countRows(const QString& table, qint32 ndbNo);
QVariant foodValue(qint32 ndbNo, const QString& column);
// The food's stored portions as "Seq:Amount:Msre_Desc:Gm_Wgt" in Seq order.
QStringList storedPortions(qint32 ndbNo);

}  // namespace FoodTestData
