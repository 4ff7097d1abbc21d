#pragma once
// The nutrition arithmetic several windows share: food-guide amounts by calorie level, the
// Harris-Benedict metabolic rate, the current diet's daily calorie target and its deficit check, and
// the current weight. Each procedure reports its own errors and leaves unassigned outputs as passed.

#include <QDate>
#include <QString>
#include <array>
#include <optional>

struct RecommendedServings {
    float grains = 0, vegetables = 0, fruits = 0, oils = 0, milk = 0, meatAndBeans = 0;
    // The six in the order the food-group bars stand: grains, vegetables, fruits, oils, milk, meat.
    std::array<float, 6> inGroupOrder() const { return {grains, vegetables, fruits, oils, milk, meatAndBeans}; }
};

RecommendedServings RecommendedAmountsFor(int calories);

void GetCurrentWeight(float& weight);
void GetBMR(float& weight, float& energyPerUnit, float& bmr);
// The current diet's daily calorie target; ok turns false when it cuts more than advised. Answers the
// message the caller shows when the goal date leaves no day to spread the loss over (the target is
// then the maintenance level), else an empty text.
[[nodiscard]] QString GetDietCalories(qint16& target, float activityFactor, bool& ok);
// The message of a goal date that leaves no days.
inline const QString kAdjustGoalMessage = QStringLiteral("Please adjust your goal!,1");
void ConvertVariables(float& height, float& weight);
void GetCalories(float& result, float height, float weight, qint16 age, const QString& gender);

// The one "Entry is too large." check of a line's calories. The meal and exercise journals keep an
// entry's calories in a 16-bit whole-number column (Calories_F, -32768 to 32767), and every line that
// may become such an entry is checked by it (a set meal's or generated menu's line, a set workout's):
// the calories made whole, halves to even; none when the column cannot hold them.
std::optional<qint16> journalCalories(double kilocalories);

// The two Harris-Benedict equations (kg, cm, years), rounded down.
double HarrisBenedict(bool male, double kg, double cm, double years);

// Pounds per kilogram: the single-precision figure used for body weights and unit switches, and the
// double one used by the deficit check and ConvertVariables.
constexpr float kLbPerKgSingle = 2.2046225f;
constexpr double kLbPerKgDouble = 2.2046226;
// The rounded figure of the weekly-rate line under the diet editor's goal.
constexpr float kLbPerKgRounded = 2.2f;
// Centimetres per inch (body-journal girths).
constexpr double kCmPerInch = 2.54;

// The metabolic rate of a person given in a diet's units (kg and m for "M", lb and decimal feet
// otherwise; "M" gender selects the men's equation), aged in whole days to `today` / 365 to two
// decimals; sets the energy per unit of body weight when asked. Throws on a missing birth date.
float MetabolicRate(float weight, const QDate& birthdate, float height, const QString& measurementSys,
                    const QString& gender, const QDate& today, float* energyPerUnit = nullptr);
