/*
 * Arithmetic and number-box checks for the exercise windows. Texts are read by Numbers::parse and
 * held to single-precision range by Numbers::fitsSingle. Whether the journal's calorie column can
 * hold a figure is tested only by entryJournalCalories, which checkMinutes and metsUse both call,
 * and metsUse in turn drives coefficientProblem and checkMets. Optional results are none for
 * unusable input, coefficient and shortForm throw AppError, and the checks return an empty string
 * for a pass.
 */
#include "exercises/ExerciseCalc.h"

#include <cmath>

#include "app/PublicRoutines.h"
#include "diets/DietLogic.h"
#include "platform/AppError.h"
#include "platform/Numbers.h"

namespace ExerciseCalc {

namespace {
const QString kNotPositive = QStringLiteral("Entry must be positive.,1");
const QString kTooLarge = QStringLiteral("Entry is too large.,1");

// A negative dividend, a divisor of 0 or less, a text that is not a number, or a quotient beyond
// single precision gives none. A dividend of 0 gives 0.
std::optional<float> quotient(const QString& dividendText, const QString& divisorText)
{
    const std::optional<double> dividend = Numbers::parse(dividendText);
    const std::optional<double> divisor = Numbers::parse(divisorText);
    if (!dividend || !divisor || *dividend < 0 || *divisor <= 0) return std::nullopt;
    const double value = *dividend / *divisor;
    if (!Numbers::fitsSingle(value)) return std::nullopt;
    return Numbers::toSingle(value);
}

}  // namespace

bool isMetric(const QString& measurementSys) { return measurementSys == QLatin1String("M"); }

std::optional<double> kilograms(const QString& weightText, const QString& measurementSys)
{
    const std::optional<double> weight = Numbers::parse(weightText);
    if (!weight) return std::nullopt;
    return isMetric(measurementSys) ? *weight : *weight * double(kKgmsPerLb);
}

std::optional<float> minutesForDistance(const QString& distanceText, const QString& paceText)
{
    return quotient(distanceText, paceText);
}

double calories(double weightKg, float minutes, float mets)
{
    // The hours are taken in single precision before the double product: 70 kg for 30 minutes at 8
    // METs is 70 x 0.5 x 8 = 280.
    const float hours = minutes / 60.0f;
    return weightKg * double(hours) * double(mets);
}

QString caloriesText(double kilocalories) { return Numbers::format(kilocalories, QStringLiteral("####0.0")); }

double weightKg(float weight, const QString& measurementSys)
{
    return isMetric(measurementSys) ? double(weight) : double(weight) * double(kKgmsPerLb);
}

double entryCalories(double weightKg, double minutes, float mets) { return weightKg * (minutes / 60.0) * double(mets); }

std::optional<qint16> entryJournalCalories(double weightKg, double minutes, float mets)
{
    // The test below is negated so that a NaN figure also gives none.
    const double burnt = entryCalories(weightKg, minutes, mets);
    // Far beyond the column, the shown text is not worth making.
    if (!(std::fabs(burnt) < 1e6)) return std::nullopt;
    // What the dialog shows, one decimal, is what the journal keeps, made whole.
    const std::optional<double> shown = Numbers::parse(caloriesText(burnt));
    if (!shown) return std::nullopt;
    return journalCalories(*shown);
}

// 8 METs at 70 kg is 8 x 70 x 0.5 = 280; 5 METs at 61 kg is 152.5, listed as 152.
double caloriesPerHalfHour(double mets, double weightKg) { return Numbers::roundHalfEven(mets * weightKg * 0.5); }

std::optional<float> hoursForDistance(const QString& distanceText, const QString& speedText)
{
    const std::optional<float> hours = quotient(distanceText, speedText);
    // A distance of 0 leaves no time to divide by, and so does a quotient that became 0 as a
    // single.
    if (hours && *hours == 0.0f) return std::nullopt;
    return hours;
}

double coefficient(double calories, float weightKg, float hours)
{
    // The product is a single, so a weight times hours beyond a single's range becomes infinite
    // and is refused, as 0 is.
    const float divisor = weightKg * hours;
    if (divisor == 0.0f || !std::isfinite(divisor))
        throw AppError(ErrNo::DivisionByZero, QStringLiteral("Division by zero"));
    return calories / double(divisor);
}

CoefficientProblem coefficientProblem(double calories, float weightKg, float hours)
{
    // The order of these tests matters. Hours of 0 are reported before the product is made. An
    // infinite product means too many hours, and a product of 0 from a tiny weight counts as too
    // large.
    if (hours == 0.0f) return CoefficientProblem::NoHours;
    const float divisor = weightKg * hours;
    if (!std::isfinite(divisor)) return CoefficientProblem::TooManyHours;
    if (divisor == 0.0f || metsUse(calories / double(divisor)) == MetsUse::TooLarge)
        return CoefficientProblem::TooLarge;
    return CoefficientProblem::None;
}

QString coefficientText(double value) { return Numbers::format(Numbers::toSingle(value), QStringLiteral("##0.0")); }

QString shortForm(const QString& shownCoefficient)
{
    const std::optional<double> value = Numbers::parse(shownCoefficient);
    if (!value) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    return Numbers::singleText(Numbers::toSingleChecked(*value));
}

QString checkNotNegative(const QString& text, const QString& notNumeric)
{
    const std::optional<double> value = Numbers::parse(text);
    if (!value) return notNumeric;
    if (*value < 0) return kNotPositive;
    // Every box is read as a single-precision number.
    return Numbers::fitsSingle(*value) ? QString() : kTooLarge;
}

QString checkAboveZero(const QString& text, const QString& notNumeric)
{
    const std::optional<double> value = Numbers::parse(text);
    if (!value) return notNumeric;
    if (*value <= 0) return kNotPositive;
    return Numbers::fitsSingle(*value) ? QString() : kTooLarge;
}

QString checkMinutes(const QString& text, double weightKg, std::optional<float> mets)
{
    const QString problem = checkAboveZero(text);
    // With no MET value the empty problem is returned, so the minutes pass. Otherwise the parse
    // below succeeds, because checkAboveZero has passed.
    if (!problem.isEmpty() || !mets) return problem;
    return entryJournalCalories(weightKg, *Numbers::parse(text), *mets) ? QString() : kTooLarge;
}

MetsUse metsUse(double mets)
{
    if (!Numbers::fitsSingle(mets)) return MetsUse::TooLarge;
    // The journal reads a MET value as a single.
    const float single = Numbers::toSingle(mets);
    // The lightest weight burns the least per hour, so if an hour at that weight overflows, every
    // diet's hour does. For example, 1100 METs gives about 29.94 x 1100 = 32930, which is beyond
    // 32767.
    if (!entryJournalCalories(kLightestDietKg, 60, single)) return MetsUse::TooLarge;
    const std::optional<qint16> heaviest = entryJournalCalories(DietLogic::kMostStartingKilos, 60, single);
    // 0.001 METs gives 300 x 0.001 = 0.3 at the heaviest weight, which is 0 once made whole.
    return heaviest && *heaviest == 0 ? MetsUse::BurnsNothing : MetsUse::Usable;
}

QString checkMets(const QString& text)
{
    const QString problem = checkNotNegative(text);
    if (!problem.isEmpty()) return problem;
    return metsUse(*Numbers::parse(text)) == MetsUse::TooLarge ? kTooLarge : QString();
}

}  // namespace ExerciseCalc
