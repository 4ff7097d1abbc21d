#pragma once
// The BMI or body-fat categories for the person's sex as a bar chart, opened from the body journal,
// whose CallingFromBMI, txtBMI / txtBodyFat and lblGender it reads. Stores nothing.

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
