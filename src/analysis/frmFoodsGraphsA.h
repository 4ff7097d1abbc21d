#pragma once
// The diet analysis window: the current diet's intake, day by day or averaged over a range of journal
// days, against its recommendations as pyramids, nutrient bars and carbohydrate/fat/protein pies.
// A run fetches only the shown view's rows; the other views fetch the same run when first shown, so a
// run costs one view's rows, not three.

#include <QDate>
#include <QList>
#include <QVariant>
#include <QWidget>
#include <array>

#include "analysis/AnalysisLogic.h"
#include "analysis/AnalysisQueries.h"
#include "app/PublicRoutines.h"
#include "dateranges/ChartDateRange.h"
#include "platform/WidgetTypes.h"

class frmFoodsGraphsA : public QWidget, public DailyTotalRangeControls {
    Q_OBJECT
public:
    explicit frmFoodsGraphsA(QWidget* parent = nullptr);

    // True when the current diet has at least two meal-journal days.
    static bool EnoughRecords();

    RecordCursor* rsPyramidData;
    RecordCursor* rsCarbFatProtData;
    RecordCursor* rsRDAData;
    bool DailyMode = true;
    // The diet's food-guide amounts, read when the window loads.
    RecommendedServings Recommended;
    // The recommendations of the last daily run, in Nut_Name order (the range runs reuse them).
    QList<QVariant> rsRecRDA;
    bool FillingRDAChart = false;
    // The bar chart's shown page as charted.
    Analysis::RdaPage RDAChartData;
    // The two pies as drawn: row 0 the diet's, row 1 the method's; carbohydrate, fat, protein.
    std::array<std::array<double, 3>, 2> CarbFatProtChartData{};

    // --- controls (the range's come from DailyTotalRangeControls) ---
    QGroupBox* freType;
    QRadioButton* optPyramid;
    QRadioButton* optCarbFatProt;
    QRadioButton* optRDA;
    NavigatorBar* Adodc1;
    QLabel* Image1;
    BarCanvas* pctDiet;
    BarCanvas* pctUSDA;
    QFrame* PyramidFrame;
    QGroupBox* frePyramidLegend;
    QLabel* lblDiet;
    QLabel* lblRecommended;
    std::array<QLabel*, 6> ratioLabels{};
    std::array<QLabel*, 6> eatenLabels{};
    std::array<QLabel*, 6> recommendedLabels{};
    std::array<DrawnPicture*, 6> eatenTags{};
    QLabel* twiceCaption = nullptr;
    DrawnPicture* twiceGround = nullptr;
    QChartView* MSChartRDA;
    QGroupBox* freLegendRDA;
    QPushButton* cmdNext;
    QChartView* MSchartCarbFatProt;
    QGroupBox* freLegendCFP;
    QPushButton* cmdHelp;
    QLabel* lblPieDiet;
    QLabel* lblPieMethod;

    void cmdDailyGraph_Click();
    void cmdTotalAverage_Click();
    void cmdNext_Click();
    void cmdHelp_Click();

private:
    void buildControls();
    void buildPyramid();
    void buildCharts();
    void Form_Load();
    void FillFromCombo();
    void FillToCombo();
    void fillCombo(QComboBox* combo, bool ascending);
    bool Validate();
    void runRange(bool daily);
    int shownView() const;
    void fetchView(int view);
    void fetchStaleView(int view);
    void GetActualRecRDA();
    void GraphData();
    void MakeFormLarge();
    void MakeFormSmall();
    void ShowPyramid();
    void ShowRDA();
    void ShowCarbFatProt();
    void showView(int view);
    void rsPyramidData_MoveComplete();
    void rsRDAData_MoveComplete();
    void rsCarbFatProtData_MoveComplete();
    void SetDailyRDAChartData();
    void SetDailyCarbFatProChartData();
    QString caption(const RecordCursor* cursor, const QString& title, const QString& separator) const;

    QString m_caption;
    // The last run that went ahead: what a view not shown at the time fetches when it is shown.
    struct Run {
        QDate from;
        QDate to;
        qint32 diet = 0;
        bool filled = false;  // false: the range held no days (reversed, over five years, or the fill failed)
        // Per-day rows, else one row of range averages. The captions and the views fetched later go by
        // it rather than by DailyMode, which a refused daily click sets too.
        bool daily = true;
    };
    Run m_run;
    // Per view (pyramid, carbohydrate/fat/protein, bars): its cursor holds the last run's rows.
    // Before the first run there is nothing to fetch.
    std::array<bool, 3> m_fetched{true, true, true};
    std::array<QBarSet*, 3> m_barSets{};
    QPieSeries* m_dietPie = nullptr;
    QPieSeries* m_methodPie = nullptr;
};
