#pragma once
// The body measurement trend graph: the current diet's weight, one of nine girths, the body-mass
// index or the body-fat percentage over a range of body-journal days, against its target, with its
// trend, on a value axis of its own from 85 % of the lowest to 115 % of the highest figure.

#include "graphs/LineGraphWindow.h"

class frmWeightLossGraph : public LineGraphWindow {
    Q_OBJECT
public:
    explicit frmWeightLossGraph(QWidget* parent = nullptr);
    // True when the current diet has at least two body-journal rows.
    static bool EnoughRecords();

    QComboBox* cmbBodyPart;
    Graphs::ValueScale scale;  // the value axis of the latest drawing

protected:
    Graphs::ChartRows GetChartData() override;
    QString unitText() const override;
    QString frameTitle() const override;
    QString series2Caption() const override;
    void formatValueAxis() override;
};
