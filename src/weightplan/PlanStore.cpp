/*
 * Holds the planner's database calls. The goal is written through DietStore as one save of five
 * columns, and the activity factor is read from the diet's current row. Food portions are selected
 * by the calories they carry. A missing diet row throws AppError.
 */
#include "weightplan/PlanStore.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "diets/DietStore.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Values.h"

void PlanStore::saveGoal(qint32 dietCode, const Goal& goal)
{
    DietStore::DietSave save;
    save.code = dietCode;
    // Dates are stored as text through Dates::toText, weights and the weekly loss as floats.
    save.values = {
        {QStringLiteral("Goal_Date"), Dates::toText(goal.goalDate)},
        {QStringLiteral("Goal_Weight"), goal.goalWeight},
        {QStringLiteral("Weight_Loss"), goal.weightLoss},
        {QStringLiteral("Starting_Date"), Dates::toText(goal.startingDate)},
        {QStringLiteral("Starting_Weight"), goal.startingWeight},
    };
    DietStore::saveDiet(save);
}

float PlanStore::activityFactor(qint32 dietCode)
{
    const auto row = DietStore::currentDietRow(dietCode);
    // A deleted diet raises a database error instead of yielding a default factor.
    if (!row) throw AppError(ErrNo::Database, QStringLiteral("The diet no longer exists"));
    return Values::single(row->value(QStringLiteral("ActivityFactor")));
}

QList<PlanStore::Portion> PlanStore::portionsBetween(double low, double high)
{
    // Portion calories are kcal per 100 g times grams over 100: 250 kcal per 100 g in a 40 g
    // portion gives 100. Both bounds are strict, so a portion exactly at low or high is left out.
    QSqlQuery query = Db::run(QStringLiteral("SELECT WEIGHT.Msre_Desc, WEIGHT.Gm_Wgt, CAST(ABBREV.Shrt_Desc AS BLOB) "
                                             "FROM ABBREV INNER JOIN WEIGHT ON ABBREV.NDB_No = WEIGHT.NDB_No "
                                             "WHERE ABBREV.Energ_Kcal * WEIGHT.Gm_Wgt / 100.0 > ? "
                                             "AND ABBREV.Energ_Kcal * WEIGHT.Gm_Wgt / 100.0 < ? "
                                             "ORDER BY ABBREV.NDB_No, WEIGHT.Seq"),
                              {low, high});
    QList<Portion> portions;
    while (Db::next(query))
        portions.append({query.value(0).toString(), Values::single(query.value(1)), Db::shownText(query.value(2))});
    return portions;
}
