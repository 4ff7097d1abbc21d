#pragma once
// The line trend chart shared by the nutrient, exercise, body and diary graphs. A window derives from
// it, names its chooser and supplies the chart rows and texts. A drawing with no rows (a refused
// five-year range, "Rate" without entries) shows an empty chart, never an error.

#include <QColor>
#include <QDialog>
#include <QList>
#include <optional>

#include "dateranges/ChartDateRange.h"
#include "graphs/GraphQueries.h"
#include "graphs/LineChartLogic.h"
#include "platform/AppError.h"
#include "platform/WidgetTypes.h"

class QGraphicsEllipseItem;

class LineGraphWindow : public QDialog {
    Q_OBJECT
public:
    // The colours and rules in which the four windows differ.
    struct Look {
        QColor series1;
        QColor series2;
        QColor series2Label;
        QColor stat;
        Graphs::LabelRule rule = Graphs::LabelRule::PerTwenty;
        bool series2IsTarget = true;  // false: a second series of values on its own axis
        bool pictures = false;        // the ground "Picture1" and the bands "Image1" to "Image3"
        bool ownValueTicks = false;   // formatValueAxis sets the first value axis's ticks itself
    };

    // --- controls ---
    QGroupBox* freTitle;
    QComboBox* chooser;  // cmbNutrient, cmbExTmRt, cmbBodyPart or cmbCaloriesFrom
    QComboBox* cmbFrom;
    QComboBox* cmbTo;
    QPushButton* cmdGraph;
    QPushButton* cmdCancel;
    QChartView* MSChart1;
    QLabel* lblUnits;
    QGroupBox* freLegend;
    QFrame* lneSeries1;
    QFrame* lneSeries2;
    QFrame* lneStat;
    QLabel* lblSeries1;
    QLabel* lblSeries2;
    QLabel* lblStat;
    QGroupBox* frePoints;
    QLabel* Label2;
    QLabel* lblDataPoint;

    // --- what the chart shows ---
    Graphs::ChartRows chartRows;  // the rows of the latest drawing, kept for the read-out
    int labelStep = 1;
    bool series2Visible = false;
    Graphs::TrendLine trend;
    QValueAxis* valueAxis() const { return m_axisY; }
    QValueAxis* secondAxis() const { return m_axisY2; }
    int drawings = 0;     // completed chart steps since the window opened
    int m_keyPoint = 0;   // the chart's current point, read out by a click or a key (1-based; 0: none)
    int m_keySeries = 1;  // the series of that point, which Left and Right step along

    void cmdGraph_Click();
    void cmdCancel_Click();
    // A click on point `point` (from 1) of series `series` (1 the values, 2 the target or second series).
    void MSChart1_PointSelected(int series, int point);
    QDate GetDate(int point) const;
    void ClearDataPointLabel();
    // Left and Right: the previous (-1) or next (+1) point with a value of the current point's series
    // (the first series before any point is current).
    void stepPoint(int by);
    // Up (-1) and Down (+1): to the other series' point of the current day (or the nearest day it has
    // one) when that point is drawn above (Up) or below (Down) the current one, or level with it.
    void stepSeries(int by);
    // Where the chart draws point `point` (from 1) of series `series`, in the chart view's viewport;
    // nothing for a day without a value, a hidden target or a point outside the chart.
    std::optional<QPoint> pointPosition(int series, int point) const;

protected:
    LineGraphWindow(const QString& form, DatedTable table, const QString& chooserName, const Look& look,
                    QWidget* parent);

    // Form_Load: caption, date lists, table, chooser items (selecting the first draws), and a second
    // drawing when `drawTwice`.
    void loadWindow(const QString& caption, const QStringList& items, bool drawTwice);

    // The rows of the chosen quantity over DATERANGE; series 2 the target (or the second series).
    virtual Graphs::ChartRows GetChartData() = 0;
    virtual QString unitText() const = 0;
    virtual QString frameTitle() const = 0;
    virtual QString series1Caption() const { return chooserText(); }
    virtual QString series2Caption() const = 0;
    virtual QString readOut(int series, const QDate& day, const QString& value) const;
    // The value axis after the data are set; by default it fits the shown values.
    virtual void formatValueAxis();
    virtual void chooserClicked();

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Where the chart draws the value on `axis` at category position x, in the chart view's viewport.
    QPoint chartPosition(double x, double value, const QValueAxis* axis) const;

    QString chooserText() const;
    const QString& formName() const { return m_form; }
    const ErrorTrap trap;
    void fitAxis(QValueAxis* axis, const QList<std::optional<double>>& a, const QList<std::optional<double>>& b) const;

    ChartDateRange range;
    Look m_look;

private:
    void buildControls(const QString& chooserName);
    void SetChartData();
    void FormatGraph();
    void addSegments(const QList<std::optional<double>>& values, const QColor& colour, QValueAxis* axis, int series);
    // A press near a drawn point reads that point out, before any line under it takes the click.
    bool pickPoint(const QPoint& at);
    // The chart's current point, read out by a click or the arrow keys, shows ringed; none when
    // `point` is 0 or has no value. The rings stand over the chart, not inside its plot area, so a
    // point on the plot's edge shows whole.
    void markPoint(int series, int point);
    void placeMark();
    // The value of point `point` of series `series` as the chart draws it, and the axis it stands on.
    std::optional<double> pointValue(int series, int point) const;
    const QValueAxis* axisOf(int series) const;

    QString m_form;
    QChart* m_chart;
    QCategoryAxis* m_axisX = nullptr;
    QValueAxis* m_axisY = nullptr;
    QValueAxis* m_axisY2 = nullptr;
    QLineSeries* m_target = nullptr;
    QList<QGraphicsEllipseItem*> m_mark;  // the current point's rings, light and dark, to show on any ground
    int m_markSeries = 0;
    int m_markPoint = 0;
};
