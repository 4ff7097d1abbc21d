/*
 * Turns the journal's entered figures into the pounds and inches the indexes need, computes BMI
 * and body fat, formats them, and checks entered texts before they are stored. splitHeight and
 * heightInches convert in opposite directions between a stored height and its two shown numbers.
 * weightPounds and heightInches feed bmi, while bodyFat does its own conversion with the rounded
 * factors. The two check functions answer either an empty string or a message that ends in the
 * message dialog's mode suffix.
 */
#include "body/BodyFormulas.h"

#include <QLocale>
#include <cmath>

#include "platform/AppError.h"
#include "platform/Numbers.h"

namespace BodyFormulas {

namespace {
constexpr double kBmiFactor = 704.7;
constexpr double kCmPerInch = 2.54;
// The body-fat formula was fitted with the rounded figure, not the exact one.
constexpr double kBodyFatLbPerKg = 2.2;
const QString kTooLarge = QStringLiteral("Entry is too large.,1");
}  // namespace

const QString kBmiWarning = QStringLiteral(
    "The BMI result reflects an unrealistic weight and/or height measurements. Value will be stored but change is "
    "adviced.,1");
const QString kBodyFatWarning = QStringLiteral(
    "The body fat result reflects an unrealistic weight and/or waist measurements. Value will be stored but change "
    "is adviced.,1");

HeightSplit splitHeight(float height, bool metric)
{
    const float factor = metric ? 100.0f : 12.0f;
    HeightSplit split;
    const float whole = std::floor(height);
    split.whole = Numbers::toInt32(whole);
    // Example: 5.75 ft gives whole 5 and part 0.75 x 12 = 9. The part is rounded here and is never
    // compared with the factor, so no carry happens.
    const float part = (height - whole) * factor;
    split.part = Numbers::toInt32(Numbers::roundHalfEven(double(part)));
    return split;
}

double heightInches(bool metric, int whole, int part)
{
    // Example: 1 m 75 cm is 175 / 2.54 = 68.897..., which is rounded to 69 inches before any index
    // uses it.
    if (metric) return Numbers::roundHalfEven((double(whole) * 100.0 + double(part)) / kCmPerInch);
    return double(whole) * 12.0 + double(part);
}

double weightPounds(bool metric, double weight, float lbsPerKg) { return metric ? weight * double(lbsPerKg) : weight; }

double bmi(double pounds, double inches)
{
    // Only an exact 0 is refused here; the division itself would give infinity rather than throw.
    if (inches == 0) throw AppError(ErrNo::DivisionByZero, QStringLiteral("Division by zero"));
    const double value = kBmiFactor * pounds / (inches * inches);
    // A huge weight or a tiny height can still overflow to infinity, and that is reported as an
    // overflow error rather than returned.
    if (!std::isfinite(value)) throw AppError(ErrNo::Overflow, QStringLiteral("Overflow"));
    // Example: 704.7 x 150 / (68 x 68) = 22.8601..., which becomes 2286 after x100 and rounding,
    // so 22.86.
    return Numbers::roundHalfEven(value * 100.0) / 100.0;
}

double bodyFat(bool metric, bool male, double weight, double waist)
{
    float pounds = metric ? float(weight * kBodyFatLbPerKg) : float(weight);
    const float inches = metric ? float(waist / kCmPerInch) : float(waist);
    // A zero weight would be a divisor below, so it is taken as 1 pound to keep the result finite.
    if (pounds == 0) pounds = 1;
    const double sexConstant = male ? 98.42 : 76.76;
    // Example: a man of 180 lb with a 36 in waist: 36 x 4.15 - 98.42 = 50.98, minus 180 x 0.082 =
    // 36.22, / 180 x 100 = 20.12.
    return ((double(inches) * 4.15 - sexConstant) - double(pounds) * 0.082) / double(pounds) * 100.0;
}

QString numberText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

QString bmiText(double value) { return numberText(value); }

QString bodyFatText(double value) { return Numbers::format(value, QStringLiteral("###.00")); }

bool bmiWarns(double value) { return value < 5 || value > 85; }

bool bodyFatWarns(double value) { return value < 1 || value > 35; }

QString measurementCheck(const QString& text)
{
    const auto value = Numbers::parse(text);
    if (!value) return QStringLiteral("Entry must be numeric.,1");
    if (*value < 0) return QStringLiteral("Entry must be positive.,1");
    return Numbers::fitsSingle(*value) ? QString() : kTooLarge;
}

QString figuresCheck(bool metric, bool male, float lbsPerKg, const QString& weightText, const QString& waistText)
{
    const auto weight = Numbers::parse(weightText);
    const auto waist = Numbers::parse(waistText);
    // A box that is no number is refused on its own.
    if (!weight || !waist) return QString();
    // The index is largest at the smallest height that gives one, a whole inch.
    const double index = kBmiFactor * weightPounds(metric, *weight, lbsPerKg);
    // Body fat does not depend on height, so it is checked with the exact values that will be
    // stored.
    const double fat = bodyFat(metric, male, *weight, *waist);
    return Numbers::fitsSingle(index) && Numbers::fitsSingle(fat) ? QString() : kTooLarge;
}

}  // namespace BodyFormulas
