/*
 * Turns raw totals into the set-meal panel's figures: food-group percentages and bar widths,
 * nutrient texts and ratios, and the dial needle's tip. Null or invalid sums count as 0 through
 * number(), and the functions share no state.
 */
#include "templates/SetMealTotals.h"

#include <cmath>

#include "app/PublicRoutines.h"
#include "platform/Numbers.h"

namespace SetMealTotals {

namespace {
double number(const QVariant& v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }
}  // namespace

PyramidRow pyramidRow(const QVariant& actual, float recommended, int fullWidth)
{
    PyramidRow row;
    // The recommendations are never 0; a guard keeps a broken table from dividing by it.
    const double ratio = recommended > 0 ? number(actual) / double(recommended) : 0.0;
    row.percent = Numbers::format(ratio * 100.0, QStringLiteral("###.00")) + QStringLiteral("%");
    // The ratio is compared as a single, so a double ratio that rounds to 1.0f counts as reached;
    // for example, 3 of a recommended 2 shows 150.00% at full width.
    if (Numbers::toSingle(ratio) >= 1.0f) {
        row.width = fullWidth;
        row.reached = true;
    } else {
        // Below the target the width uses banker's rounding: 1 of 2 on 2485 gives 1242.5, which
        // becomes 1242.
        row.width = int(Numbers::roundHalfEven(fullWidth * ratio));
    }
    return row;
}

std::array<double, 6> groupActuals(const std::array<QVariant, 16>& sums)
{
    // Index 15 goes fourth, ahead of 13 and 14, so the array follows the panel's order rather than
    // the totals'.
    return {number(sums[10]), number(sums[11]), number(sums[12]), number(sums[15]), number(sums[13]), number(sums[14])};
}

std::array<float, 6> groupRecommended(qint16 calories) { return RecommendedAmountsFor(calories).inGroupOrder(); }

NutrientDisplay nutrientDisplay(const QVariant& total, double target, const QString& unit)
{
    NutrientDisplay d;
    d.unit = unit;
    if (target <= 0) {
        d.percent = d.amount = QStringLiteral("N/A");
        // A ratio of -2 sends needle() to its negative, no-target case.
        d.ratio = -2;
        return d;
    }
    const double ratio = number(total) / target;
    d.ratio = Numbers::toSingle(ratio);
    d.percent = Numbers::format(ratio * 100.0, QStringLiteral("##0.00")) + QStringLiteral("%");
    d.amount = Numbers::format(number(total), QStringLiteral("###.00"));
    return d;
}

Needle needle(float ratio)
{
    Needle n;
    const float angle = ratio * 3.14f;
    const float half = 3.14f / 2;
    auto whole = [](double v) { return int(Numbers::roundHalfEven(v)); };
    if (ratio < 0) {
        n.x2 = kDialX1 - kNeedle;
        n.y2 = kDialY1;
    } else if (angle <= half) {
        // Up to a quarter turn the tip lies left of and above the pivot; ratio 0 gives 8820, 5910.
        n.x2 = whole(kDialX1 - std::fabs(kNeedle * std::cos(double(angle))));
        n.y2 = whole(kDialY1 - std::fabs(kNeedle * std::sin(double(angle))));
        return n;
    } else if (angle <= 3.14f) {
        n.x2 = whole(kDialX1 + std::fabs(kNeedle * std::cos(double(angle))));
        n.y2 = whole(kDialY1 - std::fabs(kNeedle * std::sin(double(angle))));
        return n;
    } else {
        n.x2 = kDialX1 + kNeedle;
        n.y2 = kDialY1;
        n.over = true;
    }
    // Only the no-target and over-target needles reach here and get the red, wider style; the
    // in-range cases returned with the defaults.
    n.red = 255;
    n.green = 102;
    n.blue = 102;
    n.width = 4;
    return n;
}

}  // namespace SetMealTotals
