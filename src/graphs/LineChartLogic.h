#pragma once
// The arithmetic of the line trend charts, apart from their controls: the rows a chart shows, the
// step of its date labels, the least-squares trend of its first series and the value axis of the
// body measurement chart.

#include <QDate>
#include <QList>
#include <optional>

namespace Graphs {

// One row per charted day, oldest first: the day, the value of series 1 and of series 2 (empty: a
// gap, never a zero).
struct ChartRows {
    QList<QDate> days;
    QList<std::optional<double>> series1;
    QList<std::optional<double>> series2;
    int count() const { return int(days.size()); }
};

// Points between two date labels. Fewer than 20 rows: every day. From 20 rows on, rows / 20 (the
// nutrient, exercise and diary charts) or rows / 20 + 1 (the body chart), halves to the even
// neighbour.
enum class LabelRule { PerTwenty, PerTwentyPlusOne };
int labelStep(int rows, LabelRule rule);

// The least-squares line y = slope * x + intercept through the points (x = row number from 0) that
// have a value. One point gives a flat line through it; none gives no line.
struct TrendLine {
    bool valid = false;
    double slope = 0;
    double intercept = 0;
    double at(double x) const { return slope * x + intercept; }
};
TrendLine trendLine(const QList<std::optional<double>>& values);

// The body chart's value axis: from 85 % of the lower of the lowest value and the target (the
// target only when it is not 0) to 115 % of the higher of the highest value and the target, each
// bound kept to two decimals, with (upper - lower) / 8 major divisions (halves to even). Without a
// value in the range every figure is 0 and `hasValues` is false.
struct ValueScale {
    bool hasValues = false;
    float lower = 0;
    float upper = 0;
    int divisions = 0;
};
ValueScale bodyScale(const QList<std::optional<double>>& values, double target);

}  // namespace Graphs
