#pragma once
// The current diet and its nine tracked nutrients, shared by every window, and the protocol values
// through which windows talk to the shared dialogs. Slot k (1..9) of the four nutrient families
// always describes the same nutrient; index 0 is unused.

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct GlobalVariables {
    qint32 gDietCode = 0;
    QString gDietName;
    QString gMeasurementSys;  // "M" metric (kg, m), "P" imperial (lb, decimal feet)
    QString gGender;          // "M" or "F"
    float gHeight = 0;
    QDate gBirthdate;
    float gStartingWeight = 0;
    float gGoalWeight = 0;
    QDate gStartingDate;
    QDate gGoalDate;
    float gWeightLoss = 0;
    qint16 gCFPMethod = 0;
    bool gNoExerciseMsg = false;
    bool gNoFoodMsg = false;
    qint16 gDietCalories = 0;

    std::array<QString, 10> gNutrient;
    std::array<QString, 10> gNutUserName;
    std::array<QString, 10> gNutUnits;
    std::array<float, 10> gNutRecommended{};

    QString gURL;
    QString gMessage;
    bool gMessageResult = false;
};

GlobalVariables& G();

// Loaders, called when a diet becomes current. Each reports its own errors.
void GetDietInfo(qint32 code, const QString& name, const QString& measurementSys, const QString& gender, float height,
                 const QDate& birthdate, float startingWeight, float goalWeight, const QDate& startingDate,
                 const QDate& goalDate, float weightLoss, qint16 cfpMethod, bool noExerciseMsg, bool noFoodMsg);
void GetNutrientInfo(const QStringList& codes);
// Fills names, units and recommended amounts of the nine slots from NUTRIENTS: all nine or, on any
// failure, none.
void GetNutrientNames(const QStringList& codes);
bool GetCalorieBasedAmount(const QString& code, float& amount);
// The amount of the five nutrients whose recommendation follows from a calorie level (carbohydrate,
// energy, saturated and total fat, sugars), rounded halves to even; none for any other code.
std::optional<float> CalorieBasedAmountFor(const QString& code, double calories);

// The recommended-amount column of NUTRIENTS for a sex ("M"/"F") and an age in whole years;
// empty for any other sex.
QString RecommendedColumn(const QString& gender, int age);
// Whole years of 365 days from a birth date to a moment.
int AgeInYears(const QDate& birthdate, const QDateTime& now);
