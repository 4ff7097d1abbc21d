/*
 * Draws the weight and body measurement trend graph on the shared line-graph window. The chooser's
 * index picks the body part, and it is passed straight to the body queries, the target and the
 * units. GetChartData fills the second series with one flat target taken from the body part, sex
 * and goal weight. formatValueAxis sets the value axis ticks from the measured values and that
 * target.
 */
#include "graphs/frmWeightLossGraph.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QValueAxis>

#include "app/GlobalVariables.h"
#include "platform/ChartAxes.h"

namespace {
const QString kForm = QStringLiteral("frmWeightLossGraph");

LineGraphWindow::Look look()
{
    LineGraphWindow::Look l;
    l.series1 = QColor(255, 185, 0);
    l.series2 = QColor(0, 160, 240);
    l.series2Label = QColor(0, 160, 240);
    l.stat = QColor(216, 236, 123);
    l.pictures = true;
    l.rule = Graphs::LabelRule::PerTwentyPlusOne;
    l.ownValueTicks = true;
    return l;
}
}  // namespace

frmWeightLossGraph::frmWeightLossGraph(QWidget* parent)
    : LineGraphWindow(kForm, DatedTable::BodyMeasurements, QStringLiteral("cmbBodyPart"), look(), parent)
{
    cmbBodyPart = chooser;
    freTitle->setObjectName(QStringLiteral("freBodyGraph"));
    lblSeries2->setToolTip(
        QStringLiteral("The blue line represents medical recommendations calculated from basic personal data."));
    loadWindow(QStringLiteral("Weight and body graphs: "), Graphs::bodyParts(), true);
}

bool frmWeightLossGraph::EnoughRecords() { return ::EnoughRecords(DatedTable::BodyMeasurements, kForm); }

Graphs::ChartRows frmWeightLossGraph::GetChartData()
{
    const int index = cmbBodyPart->currentIndex();
    // No body part chosen: the chart gets empty rows.
    if (index < 0) return {};
    Graphs::ChartRows rows = Graphs::readChartRows(Graphs::bodyChart(index, G().gDietCode));
    const double target = Graphs::GetBodyRDA(index, G().gGender, double(G().gGoalWeight));
    // Every point gets the same target, so the target line is flat across the range.
    for (auto& value : rows.series2) value = target;
    return rows;
}

QString frmWeightLossGraph::unitText() const
{
    return Graphs::GetBodyUnits(cmbBodyPart->currentIndex(), G().gMeasurementSys);
}

QString frmWeightLossGraph::frameTitle() const { return chooserText() + QStringLiteral(" measurement per day"); }

QString frmWeightLossGraph::series2Caption() const { return QStringLiteral("Target"); }

void frmWeightLossGraph::formatValueAxis()
{
    // A range in which the measurement was never taken has no bounds: an empty chart, no message.
    // A span of 4 or less has no division between its ends.
    scale = Graphs::bodyScale(chartRows.series1, chartRows.series2.value(0).value_or(0));
    // When the bounds do not rise, for example a range with no readings, the axis falls back to 0
    // to 1 with one division.
    if (scale.upper > scale.lower)
        ChartAxes::divisionTicks(valueAxis(), double(scale.lower), double(scale.upper), scale.divisions);
    else
        ChartAxes::divisionTicks(valueAxis(), 0, 1, 1);
}
