#pragma once
// The planner's SQL: the diet's goal written back to DIETS, and the food portions whose calories lie
// near the plan's daily cut. Values are always bound; failures throw AppError.

#include <QDate>
#include <QList>
#include <QString>

namespace PlanStore {

struct Goal {
    QDate goalDate;
    float goalWeight = 0;
    float weightLoss = 0;  // per week, in the diet's unit
    QDate startingDate;
    float startingWeight = 0;
};
// Writes the five goal columns of one diet in one statement.
void saveGoal(qint32 dietCode, const Goal& goal);
// The diet's activity factor, which its calorie target needs.
float activityFactor(qint32 dietCode);

struct Portion {
    QString measure;  // Msre_Desc
    float grams = 0;  // Gm_Wgt, as stored
    QString food;     // Shrt_Desc
};
// Every stored portion whose calories lie strictly between low and high, in food and portion order.
QList<Portion> portionsBetween(double low, double high);

}  // namespace PlanStore
