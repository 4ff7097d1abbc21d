/*
 * Builds the exercise graph on the shared line chart. The chooser picks a measure, and
 * GetChartData reads that measure's rows for the current diet. frameTitle names the measure per
 * day.
 */
#include "graphs/frmExerciseGraph.h"

#include <QComboBox>

#include "app/GlobalVariables.h"

namespace {
const QString kForm = QStringLiteral("frmExerciseGraph");

LineGraphWindow::Look look()
{
    LineGraphWindow::Look l;
    l.series1 = QColor(255, 255, 0);
    l.series2 = QColor(0, 160, 240);
    l.series2Label = QColor(0, 160, 240);
    l.stat = QColor(255, 255, 204);
    return l;
}
}  // namespace

frmExerciseGraph::frmExerciseGraph(QWidget* parent)
    : LineGraphWindow(kForm, DatedTable::ExerciseJournal, QStringLiteral("cmbExTmRt"), look(), parent)
{
    cmbExTmRt = chooser;
    loadWindow(QStringLiteral("Exercise graph: "), Graphs::exerciseMeasures(), true);
}

bool frmExerciseGraph::EnoughRecords() { return ::EnoughRecords(DatedTable::ExerciseJournal, kForm); }

Graphs::ChartRows frmExerciseGraph::GetChartData()
{
    const int measure = cmbExTmRt->currentIndex();
    // With no selection there are no rows, which draws an empty chart.
    if (measure < 0) return {};
    // Series 2 is then set to 0 for every day, whatever the query gave for it.
    Graphs::ChartRows rows = Graphs::readChartRows(Graphs::exerciseChart(measure, G().gDietCode));
    // Every measure's target is 0: the target line stays hidden.
    for (auto& value : rows.series2) value = 0.0;
    return rows;
}

QString frmExerciseGraph::unitText() const { return Graphs::GetExUnits(cmbExTmRt->currentIndex()); }

QString frmExerciseGraph::frameTitle() const
{
    const QString text = chooserText();
    // "Calories" and "Time" get their own wording; any other measure reads as "... of exercise per
    // day".
    const QString suffix = text == QLatin1String("Calories") ? QStringLiteral(" lost through exercise")
                           : text == QLatin1String("Time")   ? QStringLiteral(" spent on exercise")
                                                             : QStringLiteral(" of exercise");
    return text + suffix + QStringLiteral(" per day");
}

QString frmExerciseGraph::series2Caption() const { return QStringLiteral("Target"); }
