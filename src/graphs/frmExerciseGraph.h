#pragma once
// The exercise trend graph: the current diet's daily exercise calories, minutes, or kcal per minute
// over a range of exercise-journal days, with its trend. It never shows a target.

#include "graphs/LineGraphWindow.h"

class frmExerciseGraph : public LineGraphWindow {
    Q_OBJECT
public:
    explicit frmExerciseGraph(QWidget* parent = nullptr);
    // True when the current diet has at least two exercise-journal days.
    static bool EnoughRecords();

    QComboBox* cmbExTmRt;

protected:
    Graphs::ChartRows GetChartData() override;
    QString unitText() const override;
    QString frameTitle() const override;
    QString series2Caption() const override;
};
