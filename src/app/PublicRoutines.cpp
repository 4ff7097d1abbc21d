/*
 * Computes the shared nutrition figures: food-guide servings by calorie band, the Harris-Benedict
 * rate, and the diet's daily calorie target with its deficit check. GetDietCalories takes the
 * latest logged weight from GetCurrentWeight and turns it into a basal rate through GetBMR and
 * MetabolicRate. It then subtracts the daily energy of the planned loss. GetCurrentWeight, GetBMR,
 * GetDietCalories and GetCalories run inside the module's error trap, while MetabolicRate throws
 * to its caller.
 */
#include "app/PublicRoutines.h"

#include <QSqlQuery>
#include <cmath>

#include "app/GlobalVariables.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Numbers.h"

namespace {
const QString kModule = QStringLiteral("PublicRoutines");
const ErrorTrap trap{kModule, ErrorScope::Module};
// The energy of one kilogram and of one pound of body weight. MetabolicRate hands back one of them
// so that a daily weight loss can be turned into kilocalories.
constexpr float kKcalPerKg = 7716.1787f;
constexpr float kKcalPerLb = 3500.0f;

// Food-guide daily amounts by calorie band: the first band whose bound holds applies.
struct Band {
    int upTo;
    RecommendedServings amounts;
};
// The bounds are inclusive and ascending, so their order matters. For 1500, the 1000, 1200 and
// 1400 bands are skipped and the 1600 band {5, 2, 1.5, 20, 3, 5} applies. Any value up to 1000,
// negatives included, takes the first band.
const Band kBands[] = {
    {1000, {3, 1, 1, 12, 2, 2}},        {1200, {4, 1.5f, 1, 16, 2, 3}},    {1400, {5, 1.5f, 1.5f, 16, 2, 4}},
    {1600, {5, 2, 1.5f, 20, 3, 5}},     {1800, {6, 2.5f, 1.5f, 20, 3, 5}}, {2000, {6, 2.5f, 2, 24, 3, 5.5f}},
    {2200, {7, 3, 2, 24, 3, 6}},        {2400, {8, 3, 2, 28, 3, 6.5f}},    {2600, {9, 3.5f, 2, 32, 3, 6.5f}},
    {2800, {10, 3.5f, 2.5f, 32, 3, 7}}, {3000, {10, 4, 2.5f, 40, 3, 7}},
};
// Applies to anything above 3000.
const RecommendedServings kTopBand = {10, 4, 2.5f, 44, 3, 7};
}  // namespace

RecommendedServings RecommendedAmountsFor(int calories)
{
    for (const Band& band : kBands)
        if (calories <= band.upTo) return band.amounts;
    return kTopBand;
}

std::optional<qint16> journalCalories(double kilocalories) { return Numbers::wholeInt16(kilocalories); }

double HarrisBenedict(bool male, double kg, double cm, double years)
{
    // For example, a man of 80 kg, 180 cm and 30 years gives 66 + 1096 + 900 - 204 = 1858.
    const double rate = male ? 66 + 13.7 * kg + 5 * cm - 6.8 * years : 655 + 9.6 * kg + 1.8 * cm - 4.7 * years;
    return std::floor(rate);
}

void GetCurrentWeight(float& weight)
{
    trap("GetCurrentWeight", [&](ErrorScope& scope) {
        scope.step(10);
        // The starting weight stands when the diet has no nonzero logged weight, or when the
        // latest one does not parse.
        weight = G().gStartingWeight;
        scope.step(20);
        QSqlQuery query = Db::run(QStringLiteral("SELECT TheDate, Weight FROM BODY_MEASUREMENTS "
                                                 "WHERE Weight <> 0 AND Diet_Code = ? ORDER BY TheDate DESC LIMIT 1"),
                                  {G().gDietCode});
        scope.step(30);
        if (Db::next(query)) {
            const auto value = Numbers::parse(query.value(1).toString());
            if (value) weight = Numbers::toSingle(*value);
        }
    });
}

float MetabolicRate(float weight, const QDate& birthdate, float height, const QString& measurementSys,
                    const QString& gender, const QDate& today, float* energyPerUnit)
{
    if (!birthdate.isValid()) throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    const double days = birthdate.daysTo(today);
    // The age is rounded to two decimals through text: 10000 days is 27.397 years, kept as 27.4.
    const float age = Numbers::toSingle(*Numbers::parse(Numbers::format(days / 365.0, QStringLiteral("##.00"))));
    const bool metric = measurementSys == QLatin1String("M");
    if (energyPerUnit) *energyPerUnit = metric ? kKcalPerKg : kKcalPerLb;
    // Imperial heights are in decimal feet, so 5.5 ft becomes 167.64 cm. Metric heights are in
    // metres.
    const float cm = metric ? height * 100.0f : height * 12.0f * 2.54f;
    const float kg = metric ? weight : weight / kLbPerKgSingle;
    return float(HarrisBenedict(gender == QLatin1String("M"), kg, cm, age));
}

void GetBMR(float& weight, float& energyPerUnit, float& bmr)
{
    trap("GetBMR", [&](ErrorScope& scope) {
        const GlobalVariables& g = G();
        scope.step(10);
        bmr = MetabolicRate(weight, g.gBirthdate, g.gHeight, g.gMeasurementSys, g.gGender, Clock::today(),
                            &energyPerUnit);
    });
}

QString GetDietCalories(qint16& target, float activityFactor, bool& ok)
{
    QString message;
    trap("GetDietCalories", [&](ErrorScope& scope) {
        const GlobalVariables& g = G();
        scope.step(5);
        float current = 0;
        GetCurrentWeight(current);
        const float goal = g.gGoalWeight;
        scope.step(7);
        if (!g.gGoalDate.isValid()) throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
        // The days from now to the goal date. A goal already past gives a negative count, which
        // turns the deficit below into a surplus.
        const qint16 days = Numbers::toInt16(Dates::daysUntil(g.gGoalDate, Clock::now()));
        scope.step(8);
        float energyPerUnit = 0;
        float bmr = 0;
        GetBMR(current, energyPerUnit, bmr);
        const float maintenance = bmr * activityFactor;
        if (days == 0) {
            // A goal date of today leaves no days to spread the loss over: the user is asked to adjust
            // the goal, and the target is the maintenance level, with no deficit to warn about.
            target = Numbers::toInt16(maintenance);
            ok = true;
            message = kAdjustGoalMessage;
            return;
        }
        scope.step(11);
        // For example: 90 kg now, an 80 kg goal and 100 days give 0.1 kg a day. Times 7716.18 that
        // is a 771.6 kcal deficit, so a maintenance level of 2000 gives a target of 1228.
        const float perDay = (current - goal) / float(days);
        const float deficit = perDay * energyPerUnit;
        target = Numbers::toInt16(maintenance - deficit);
        scope.step(12);
        const double pounds = g.gMeasurementSys == QLatin1String("M") ? current * kLbPerKgDouble : double(current);
        scope.step(13);
        // Above 200 lb, the allowed cut is 1% of the weight in pounds times 3500 over 7, so 250 lb
        // allows 1250 kcal. Otherwise the target may sit at most 1000 kcal below maintenance. In
        // the example, 90 kg is 198.4 lb, so 1228 is checked against 1000 and passes.
        if (pounds > 200) {
            const double limit = pounds * 0.01 * 3500 / 7;
            ok = double(maintenance) - limit <= double(target);
        } else {
            ok = float(maintenance - 1000.0f) <= float(target);
        }
    });
    return message;
}

void ConvertVariables(float& height, float& weight)
{
    // Only "P" converts units. Any other value is treated as metric: metres become centimetres and
    // the weight is kept.
    if (G().gMeasurementSys == QLatin1String("P")) {
        height = float(height * 12 * 2.54);
        weight = float(weight / kLbPerKgDouble);
    } else {
        height = height * 100;
    }
}

void GetCalories(float& result, float height, float weight, qint16 age, const QString& gender)
{
    trap("GetCalories", [&](ErrorScope& scope) {
        scope.step(10);
        ConvertVariables(height, weight);
        scope.step(20);
        // Only the exact text "Male" selects the men's equation. The rounded-down rate is then
        // scaled by 1.325.
        const double bmr = HarrisBenedict(gender == QLatin1String("Male"), weight, height, age);
        result = float(bmr * 1.325);
    });
}
