#pragma once
// The BMI or body-fat categories for the person's sex, drawn as a bar chart: the person's value
// stands beside the category it falls in, the other bars rise to each category's bound. It reads the
// body journal's CallingFromBMI (which of the two), its txtBMI / txtBodyFat texts and its lblGender
// ("Male" selects the men's tables), and stores nothing.
//
// Failures are reported as "Error n (...) in procedure p of Form frmBMIBFPResult at s" and logged;
// a failing step ends its procedure and the window still opens.

#include <QDialog>

#include "body/BodyResults.h"

class QBarSeries;
class QBarCategoryAxis;
class QChart;
class QChartView;
class QPushButton;
class QValueAxis;

class frmBMIBFPResult : public QDialog {
    Q_OBJECT
public:
    explicit frmBMIBFPResult(QWidget* parent = nullptr);

    QChartView* MSChart1;
    QPushButton* cmdCancel;

    float BMIFigure = 0;
    float BodyFatFigure = 0;
    BodyResults::ChartData BMIChartData;
    BodyResults::ChartData BFPChartData;

    // What the chart shows, for readers that do not walk the chart's objects.
    QChart* chart() const;
    QBarSeries* series() const { return m_series; }
    QBarCategoryAxis* categoryAxis() const { return m_categories; }
    QValueAxis* valueAxis() const { return m_values; }

private:
    void Form_Load();
    void BMIResult();
    void BFPResult();
    void FormatChartBMI();
    void FormatChartBFP();
    void showData(const BodyResults::ChartData& data);
    void cmdCancel_Click();

    QBarSeries* m_series = nullptr;
    QBarCategoryAxis* m_categories = nullptr;
    QValueAxis* m_values = nullptr;
};
