#pragma once
// The set-meal totals panel's arithmetic: the six food-group rows (percentage of the day's
// recommendation, bar width, reached marker), the nutrient display (total, ratio, unit) and the
// dial's needle, all in twips. A Null sum counts as zero; a target of 0 or less (calories included)
// shows "N/A" and the no-target needle, so nothing is ever divided by zero.

#include <QString>
#include <QVariant>
#include <array>

namespace SetMealTotals {

// The dial's fixed end and needle length, in twips.
constexpr int kDialX1 = 9750;
constexpr int kDialY1 = 5910;
constexpr int kNeedle = 930;
// Full bar width: the frame's design width 2535 less 50.
constexpr int kFullBar = 2485;

struct PyramidRow {
    QString percent;  // "50.00%"
    int width = 0;    // twips
    bool reached = false;
};
PyramidRow pyramidRow(const QVariant& actual, float recommended, int fullWidth = kFullBar);

// The six groups' actual sums from the sixteen totals, in the panel's order (grains, vegetables,
// fruits, fats, dairy, meats), and their recommendations for a calorie level.
std::array<double, 6> groupActuals(const std::array<QVariant, 16>& sums);
std::array<float, 6> groupRecommended(qint16 calories);

struct NutrientDisplay {
    QString percent;  // "##0.00%" or "N/A"
    QString amount;   // "###.00" or "N/A"
    QString unit;
    float ratio = 0;  // -2 when there is no target
};
// index 0 calories (target = the diet's calories), 1..9 the tracked nutrients.
NutrientDisplay nutrientDisplay(const QVariant& total, double target, const QString& unit);

struct Needle {
    int x2 = kDialX1 - kNeedle;
    int y2 = kDialY1;
    int red = 217, green = 250, blue = 118;
    int width = 3;
    bool over = false;  // the over-target marker
};
Needle needle(float ratio);

}  // namespace SetMealTotals
