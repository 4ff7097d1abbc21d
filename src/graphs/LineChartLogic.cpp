/*
 * Works out the figures the line trend charts need without touching any control: how many points
 * lie between two date labels, a least-squares trend line through the first series, and the body
 * chart's value axis. Each function works only from the values passed to it.
 */
#include "graphs/LineChartLogic.h"

#include <algorithm>
#include <cmath>

#include "platform/Numbers.h"

namespace Graphs {

int labelStep(int rows, LabelRule rule)
{
    if (rows < 20) return 1;
    // For example, 50 rows give 50 / 20 = 2.5, which rounds to 2 under PerTwenty; under
    // PerTwentyPlusOne they give 3.5, which rounds to 4.
    const double step = rows / 20.0 + (rule == LabelRule::PerTwentyPlusOne ? 1.0 : 0.0);
    return std::max(1, int(Numbers::roundHalfEven(step)));
}

TrendLine trendLine(const QList<std::optional<double>>& values)
{
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int i = 0; i < values.size(); ++i) {
        if (!values[i]) continue;
        const double x = i, y = *values[i];
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    TrendLine line;
    if (n == 0) return line;
    line.valid = true;
    const double denominator = n * sxx - sx * sx;
    // With one point the denominator n * sxx - sx * sx is 0, so the slope stays 0 and the line is
    // flat at the mean. For two points, (0, 1) and (2, 5): n = 2, sx = 2, sy = 6, sxx = 4, sxy =
    // 10, denominator 4, slope 2, intercept 1.
    if (n == 1 || denominator == 0) {
        line.intercept = sy / n;
        return line;
    }
    line.slope = (n * sxy - sx * sy) / denominator;
    line.intercept = (sy - line.slope * sx) / n;
    return line;
}

namespace {
// A bound as the axis keeps it: two decimals, read back as a single.
float twoDecimals(double value) { return float(std::round(value * 100.0) / 100.0); }
}  // namespace

ValueScale bodyScale(const QList<std::optional<double>>& values, double target)
{
    ValueScale scale;
    std::optional<float> low, high;
    for (const auto& v : values) {
        if (!v) continue;
        const float f = float(*v);
        if (!low || f < *low) low = f;
        if (!high || f > *high) high = f;
    }
    if (!low) return scale;
    const float t = float(target);
    scale.hasValues = true;
    // A target of 0 never lowers the bottom. For example, values from 70 to 80 with a target of 65
    // give lower = 55.25 and upper = 92, and (92 - 55.25) / 8 = 4.59 gives 5 divisions.
    scale.lower = twoDecimals(double((t > *low || t == 0) ? *low : t) * 0.85);
    scale.upper = twoDecimals(double(t < *high ? *high : t) * 1.15);
    scale.divisions = int(Numbers::roundHalfEven((double(scale.upper) - double(scale.lower)) / 8.0));
    return scale;
}

}  // namespace Graphs
