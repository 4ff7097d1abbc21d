#pragma once
// The meal-type breakdown graph: how the current diet's food calories divide among breakfast, lunch,
// supper and snack, as a pie per day of a range (the navigator steps through every day, days without
// entries included) or one pie of the range's sums.

#include <QWidget>
#include <array>

#include "dateranges/ChartDateRange.h"
#include "platform/WidgetTypes.h"

class frmFoodsGraph2 : public QWidget, public DailyTotalRangeControls {
    Q_OBJECT
public:
    explicit frmFoodsGraph2(QWidget* parent = nullptr);
    // True when the current diet has at least two meal-journal days.
    static bool EnoughRecords();

    RecordCursor* rsGraphDates;
    bool DailyMode = true;
    // The pie as drawn: Breakfast, Lunch, Supper, Snack, and its caption.
    std::array<double, 4> pieValues{};
    QString pieCaption() const;
    // The label colour of each slice as drawn.
    std::array<QColor, 4> labelColours{};

    NavigatorBar* Adodc1;
    QChartView* MSChart1;
    QGroupBox* freLegend;

    void cmdDailyGraph_Click();
    void cmdTotalAverage_Click();
    void cmdCancel_Click();

private:
    void buildControls();
    void GetDailyChartData();
    void SetDailyChartData();
    void GetTotalChartData();
    void SetTotalChartData();
    void rsGraphDates_MoveComplete();
    void drawPie(const std::array<double, 4>& sums, const QString& caption, const std::array<QColor, 4>& colours);

    ChartDateRange range;
    QPieSeries* m_pie = nullptr;
    QString m_navigatorCaption;
};
