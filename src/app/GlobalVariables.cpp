/*
 * Holds the single shared state returned by G() and fills it with the current diet's details and
 * nine nutrient codes. GetNutrientNames derives the age band's recommendation column from the
 * birthdate and sex. It then reads the nine nutrients' names, units and amounts from NUTRIENTS.
 * Five energy-linked nutrients take amounts worked out from the diet's calories instead of the
 * table's.
 */
#include "app/GlobalVariables.h"

#include <QSqlQuery>
#include <cmath>

#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Numbers.h"
#include "platform/Values.h"

// The function-local static is built on the first call, and every later call returns that same
// object.
GlobalVariables& G()
{
    static GlobalVariables state;
    return state;
}

void GetDietInfo(qint32 code, const QString& name, const QString& measurementSys, const QString& gender, float height,
                 const QDate& birthdate, float startingWeight, float goalWeight, const QDate& startingDate,
                 const QDate& goalDate, float weightLoss, qint16 cfpMethod, bool noExerciseMsg, bool noFoodMsg)
{
    GlobalVariables& g = G();
    g.gDietCode = code;
    g.gDietName = name;
    g.gMeasurementSys = measurementSys;
    g.gGender = gender;
    g.gHeight = height;
    g.gBirthdate = birthdate;
    g.gStartingWeight = startingWeight;
    g.gGoalWeight = goalWeight;
    g.gStartingDate = startingDate;
    g.gGoalDate = goalDate;
    g.gWeightLoss = weightLoss;
    g.gNoExerciseMsg = noExerciseMsg;
    g.gNoFoodMsg = noFoodMsg;
    g.gCFPMethod = cfpMethod;
}

void GetNutrientInfo(const QStringList& codes)
{
    // Slots 1 to 9 take codes 0 to 8. Slot 0 stays unused, and a list shorter than nine leaves the
    // remaining slots as empty strings.
    for (int k = 1; k <= 9; ++k) G().gNutrient[k] = codes.value(k - 1);
}

int AgeInYears(const QDate& birthdate, const QDateTime& now)
{
    // The days since birth are counted in whole 365-day years. For example, 7300 days gives 20,
    // and 7299 days gives 19.
    const double days = Dates::daysUntil(birthdate, now) * -1.0;
    return int(std::floor(days / 365.0));
}

QString RecommendedColumn(const QString& gender, int age)
{
    QString prefix;
    if (gender == QLatin1String("M"))
        prefix = QStringLiteral("RDAM");
    else if (gender == QLatin1String("F"))
        prefix = QStringLiteral("RDAF");
    else
        return QString();
    // The bands are checked from youngest up, so any age up to 18 uses the 1418 column. For
    // example, a male aged 25 gets RDAM1930. A sex other than M or F gives "", with no band at
    // all.
    if (age <= 18) return prefix + QStringLiteral("1418");
    if (age <= 30) return prefix + QStringLiteral("1930");
    if (age <= 50) return prefix + QStringLiteral("3150");
    if (age <= 70) return prefix + QStringLiteral("5170");
    return prefix + QStringLiteral("71");
}

// Example for 2000 kcal before rounding: Carbohydrt 2000*0.6/4 = 300, Total_Fat 2000*0.3/9 ≈ 66.7,
// FA_Sat ≈ 22.2, Sugar_Tot 40. Any other code gives nothing.
std::optional<float> CalorieBasedAmountFor(const QString& code, double calories)
{
    double value = 0;
    if (code == QLatin1String("Carbohydrt"))
        value = calories * 0.6 / 4;
    else if (code == QLatin1String("Energ_Kcal"))
        value = calories;
    else if (code == QLatin1String("FA_Sat"))
        value = calories * 0.1 / 9;
    else if (code == QLatin1String("Total_Fat"))
        value = calories * 0.3 / 9;
    else if (code == QLatin1String("Sugar_Tot"))
        value = calories * 0.02;
    else
        return std::nullopt;
    return float(Numbers::roundHalfEven(value));
}

// For a code without a calorie rule, it returns false and leaves amount as it was.
bool GetCalorieBasedAmount(const QString& code, float& amount)
{
    const auto value = CalorieBasedAmountFor(code, G().gDietCalories);
    if (!value) return false;
    amount = *value;
    return true;
}

namespace {
const ErrorTrap trap{QStringLiteral("GlobalVariables"), ErrorScope::Module};
}  // namespace

void GetNutrientNames(const QStringList& codes)
{
    trap("GetNutrientNames", [&](ErrorScope& scope) {
        scope.step(10);
        // A missing birthdate is refused here, before any age or column is worked out.
        if (!G().gBirthdate.isValid()) throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
        const int age = AgeInYears(G().gBirthdate, Clock::now());
        scope.step(20);
        const QString column = RecommendedColumn(G().gGender, age);
        // This is only reached for a sex other than M or F, since every age falls into some band.
        if (column.isEmpty())
            throw AppError(ErrNo::Database,
                           QStringLiteral("No recommended amounts for the sex \"%1\"").arg(G().gGender));
        scope.step(30);
        // The column comes from the fixed list above; the codes are bound.
        QSqlQuery query = Db::run(QStringLiteral("SELECT Nut_Name, User_Name, Units, ") + column +
                                      QStringLiteral(" FROM NUTRIENTS WHERE Nut_Name IN (?,?,?,?,?,?,?,?,?)"),
                                  {codes.value(0), codes.value(1), codes.value(2), codes.value(3), codes.value(4),
                                   codes.value(5), codes.value(6), codes.value(7), codes.value(8)});
        struct Row {
            QString name, units;
            QVariant amount;
        };
        // Rows are keyed by Nut_Name, so the query's row order does not matter and each slot looks
        // up its own code.
        QHash<QString, Row> rows;
        while (Db::next(query))
            rows.insert(query.value(0).toString(),
                        {Values::text(query.value(1)), Values::text(query.value(2)), query.value(3)});
        scope.step(40);
        std::array<QString, 10> names, units;
        std::array<float, 10> amounts{};
        for (int k = 1; k <= 9; ++k) {
            const QString code = codes.value(k - 1);
            const auto it = rows.constFind(code);
            if (it == rows.constEnd()) continue;  // a code NUTRIENTS does not hold leaves its slot empty
            names[k] = it->name;
            units[k] = it->units;
            float amount = 0;
            // For the five calorie-linked codes, the amount from gDietCalories takes the place of
            // the table's column value.
            if (!GetCalorieBasedAmount(code, amount)) amount = Values::single(it->amount);
            amounts[k] = amount;
        }
        scope.step(50);
        // The shared arrays are replaced only after every slot is built. An error in an earlier
        // step leaves the previous names, units and amounts in place.
        GlobalVariables& g = G();
        g.gNutUserName = names;
        g.gNutUnits = units;
        g.gNutRecommended = amounts;
    });
}
