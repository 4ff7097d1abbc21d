#pragma once
// The BMI or body-fat categories for the person's sex as a bar chart, opened from the body journal
// with the figure it shows and the sex. Stores nothing.

#include <QDialog>

#include "body/BodyResults.h"

// What the body journal asks for: which chart, the figure as its box shows it, and the sex.
struct BodyResultRequest {
    bool bmi = true;
    QString figure;
    bool male = false;
};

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
    // Shows the chart the request asks for, modally.
    static void Open(const BodyResultRequest& request);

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

    BodyResultRequest m_request;
    QBarSeries* m_series = nullptr;
    QBarCategoryAxis* m_categories = nullptr;
    QValueAxis* m_values = nullptr;
};
