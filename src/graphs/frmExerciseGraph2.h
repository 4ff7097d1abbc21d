#pragma once
// The top ten exercises: which exercises of the current diet took the most calories, minutes or
// calories per minute. Local mode draws bars: the exercises of one day (the navigator steps through
// every day of the range, days without entries included) or each exercise's average per entry over
// the range. Global mode draws one pie of the range's leading exercises by total calories or minutes,
// the tenth and later pooled as "Other exercises", with its own legend.

#include <QWidget>
#include <array>
#include <optional>

#include "dateranges/ChartDateRange.h"
#include "graphs/GraphQueries.h"
#include "platform/WidgetTypes.h"

class QBarCategoryAxis;
class QGraphicsTextItem;

class frmExerciseGraph2 : public QWidget {
    Q_OBJECT
public:
    explicit frmExerciseGraph2(QWidget* parent = nullptr);
    // True when the current diet has at least two exercise-journal days.
    static bool EnoughRecords();

    // --- state ---
    // The rows of the latest chart query; empty when they could not be read.
    std::optional<QList<Graphs::TopTenRow>> rsTopTen;
    RecordCursor* rsGraphDates;  // the days of the range, the navigator's rows
    bool DailyMode = true;
    bool LocalMode = true;
    // What the chart shows: the bars' values and their label texts, or the pie's slices.
    QList<double> barValues;
    QStringList barTexts;
    QList<Graphs::PieSlice> slices;
    qint64 globalTotal = 0;
    QString axisTitle() const;
    QString pieCaption() const;
    bool showsPie() const;

    // --- controls ---
    QComboBox* cmbFrom;
    QComboBox* cmbTo;
    QComboBox* cmbExTmRt;
    QPushButton* cmdGraph;
    QPushButton* cmdTotalAverage;
    QPushButton* cmdCancel;
    QGroupBox* freType;
    QRadioButton* optLocal;
    QRadioButton* optGlobal;
    NavigatorBar* Adodc1;
    QChartView* MSChart1;
    std::array<QLabel*, 10> txtTopTen{};
    QGroupBox* freLegend;
    std::array<QLabel*, 10> imgLegend{};
    std::array<QLabel*, 10> lblLegend{};
    std::array<QLabel*, 10> lblPercent{};

    void FillFromCombo();
    void cmdGraph_Click();
    void cmdTotalAverage_Click();
    void cmdCancel_Click();
    void optLocal_Click();
    void optGlobal_Click();

private:
    void buildControls();
    void FillExTmRtCombo();
    int measure() const;
    void GetChartData();
    void GetDates();
    void rsGraphDates_MoveComplete();
    void SetDailyChartData();
    void NoDate();
    // The chart with nothing on it: no series, axes, title, texts over bars, names or legend rows. So it
    // stays where its rows could not be read (a file that lacks a table they rest on): "No records today"
    // would be false over a day that holds exercises.
    void clearChart();
    void GetTotalChartData();
    void SetTotalChartData();
    void ClearLabels();
    void placeNameBoxes();
    void placeBarTexts();
    void SetGlobal();
    void SetLocal();
    void GetGlobalChartData();
    void FixLegend(int count);
    void drawBars(const QList<double>& values, const QStringList& texts, const QStringList& names,
                  const QString& title);

    ChartDateRange range;
    QString m_navigatorCaption;
    QString m_axisTitle;
    QBarCategoryAxis* m_names = nullptr;  // the bars' slots, named by the boxes under them
    QValueAxis* m_values = nullptr;
    std::array<QGraphicsTextItem*, 10> m_barTexts{};  // each bar's text, over it
};
