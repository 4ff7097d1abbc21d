#pragma once
// Chart axes whose labels read at the size the chart is drawn: the chart library cuts a label that
// has no room between its ticks down to "…", so the date labels are turned and thinned to fit, and
// value axes show whole numbers.

#include <QDate>
#include <QFont>
#include <QList>
#include <QSizeF>

class QCategoryAxis;
class QChart;
class QValueAxis;

namespace ChartAxes {

// How a row of date labels fits: every `step`-th point carries a label, turned by `angle` degrees
// (0, -45 or -90); `whole` when the labels have the room they need.
struct DateFit {
    int step = 1;
    int angle = 0;
    bool whole = true;
};

// The fit of `count` points (one per day) whose labels measure `label` unturned, across a plot
// `room.width()` pixels wide with `room.height()` pixels below it for the labels: the least step not
// under `minimumStep` at which the labels stand level, else turned by 45 degrees, else upright;
// thinned further only when no turn fits at that step.
DateFit fitDateLabels(int count, int minimumStep, const QSizeF& room, const QSizeF& label);

// Labels the category axis of a chart over the points 0 to days.size() - 1 with the day of every
// step-th point, as fitDateLabels gives them for the chart's size: in the short date form, or
// without the year where the full form needs a wider step. The labels follow the chart's size while
// the axis lives. Answers the step.
int setDateLabels(QChart* chart, QCategoryAxis* axis, const QList<QDate>& days, int minimumStep);

// The least of 1, 2 and 5 times a power of ten, never under 1, that is not below three quarters of
// `rough`: the divisions come out near the number asked for rather than always fewer.
double wholeStep(double rough);

// Whole-number ticks over the axis's present range, kept as it is: about `divisions` divisions
// (rounded out to a 1-2-5 step), labels without decimals.
void wholeNumberTicks(QValueAxis* axis, int divisions = 5);

// The range from `low` to `high` widened to whole multiples of a 1-2-5 step giving about
// `divisions` divisions, with a tick at each multiple and labels without decimals.
void wholeNumberRange(QValueAxis* axis, double low, double high, int divisions = 5);

// The range from `low` to `high` cut into `divisions` equal divisions (at least one), a tick at
// each, kept as given; each label gives its tick's value to the cent, in the fewest decimals (at
// most two) that do so for every tick of the axis.
void divisionTicks(QValueAxis* axis, double low, double high, int divisions);

}  // namespace ChartAxes
