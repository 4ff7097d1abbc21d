/*
 * A dialog that charts one or two daily series and their trend over a chosen date range, with the
 * series picked from a chooser list. loadWindow fills the date lists and the chooser and then
 * draws. Each drawing fills DATERANGE, takes rows from GetChartData into chartRows, builds the
 * series in SetChartData, lays out the axes and legend in FormatGraph, and empties DATERANGE
 * again. Clicks, whether on a line or near a point through the viewport filter, and arrow keys all
 * end in MSChart1_PointSelected. It writes the readout, keeps the key position in m_keySeries and
 * m_keyPoint, and places a two-ring mark that placeMark moves again whenever the plot area
 * changes. Points are numbered from 1, while chart x values are row indexes from 0.
 */
#include "graphs/LineGraphWindow.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QValueAxis>
#include <cmath>

#include "app/GlobalVariables.h"
#include "graphs/GraphPictures.h"
#include "platform/ChartAxes.h"
#include "platform/KeyActions.h"
#include "platform/Numbers.h"
#include "platform/WindowParts.h"

namespace {
// Makes a thin frame that fills its own background, so it shows as a line swatch once FormatGraph
// paints it in a series colour.
QFrame* lineSample(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setGeometry(geometry);
    line->setAutoFillBackground(true);
    return line;
}

// Sets only the Window role, which shows only on widgets that fill their background.
void paintBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

}  // namespace

LineGraphWindow::LineGraphWindow(const QString& form, DatedTable table, const QString& chooserName, const Look& look,
                                 QWidget* parent)
    : QDialog(parent), trap(form), range(table, form, nullptr, nullptr), m_look(look), m_form(form)
{
    setObjectName(form);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls(chooserName);
    // The date range is first built with no combos, because cmbFrom and cmbTo are only created in
    // buildControls; here it is rebuilt around them.
    range = ChartDateRange(table, form, cmbFrom, cmbTo);
}

void LineGraphWindow::buildControls(const QString& chooserName)
{
    resize(760, 560);
    freTitle = WindowParts::addFrame(this, QStringLiteral("freTitle"), QString(), QRect(8, 4, 744, 64));
    chooser = new QComboBox(freTitle);
    chooser->setObjectName(chooserName);
    chooser->setGeometry(10, 24, 220, 26);
    cmbFrom = WindowParts::addList(
        freTitle, QStringLiteral("cmbFrom"), QRect(292, 24, 130, 26),
        WindowParts::addLabel(freTitle, QStringLiteral("lblFrom"), QStringLiteral("From:"), QRect(250, 28, 40, 20)));
    cmbTo = WindowParts::addList(
        freTitle, QStringLiteral("cmbTo"), QRect(472, 24, 130, 26),
        WindowParts::addLabel(freTitle, QStringLiteral("Label1"), QStringLiteral("To:"), QRect(440, 28, 30, 20)));

    lblUnits = WindowParts::addLabel(this, QStringLiteral("lblUnits"), QString(), QRect(12, 72, 600, 20));

    m_chart = new QChart();
    m_chart->setTheme(QChart::ChartThemeDark);
    m_chart->legend()->hide();
    // The axes live as long as the chart, each drawing setting them anew: an axis taken off the chart
    // leaves its labels and grid lines on screen, under those of the next.
    m_axisX = new QCategoryAxis(m_chart);
    m_axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_axisY = new QValueAxis(m_chart);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);
    // The second value axis exists only when series 2 is its own series. A target line shares the
    // left axis, so m_axisY2 stays null and every loop over the axes skips it.
    if (!m_look.series2IsTarget) {
        m_axisY2 = new QValueAxis(m_chart);
        m_chart->addAxis(m_axisY2, Qt::AlignRight);
    }
    MSChart1 = new QChartView(m_chart, this);
    MSChart1->setObjectName(QStringLiteral("MSChart1"));
    MSChart1->setGeometry(8, 94, 744, 360);
    MSChart1->setRenderHint(QPainter::Antialiasing);
    // The viewport filter lets a press within a few pixels of a point select it, without hitting
    // the drawn line exactly (see pickPoint).
    MSChart1->viewport()->installEventFilter(this);
    // Left and Right step along a line's points and Up and Down move between the lines, each point
    // read out as a click on it reads it.
    KeyActions::stepOnArrows(
        MSChart1, [this](int by) { stepPoint(by); }, [this](int by) { stepSeries(by); });
    // When the plot area moves or resizes, the mark ring is placed again over its point.
    connect(m_chart, &QChart::plotAreaChanged, this, &LineGraphWindow::placeMark);

    cmdGraph = new QPushButton(QStringLiteral("&Graph"), this);
    cmdGraph->setObjectName(QStringLiteral("cmdGraph"));
    cmdGraph->setGeometry(12, 470, 90, 30);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(12, 510, 90, 30);

    freLegend =
        WindowParts::addFrame(this, QStringLiteral("freLegend"), QStringLiteral("Legend"), QRect(120, 460, 300, 92));
    freLegend->setAutoFillBackground(true);
    paintBackground(freLegend, QColor(0, 0, 0));
    WindowParts::setTextColour(freLegend, QColor(255, 255, 255));
    lneSeries1 = lineSample(freLegend, QStringLiteral("lneSeries1"), QRect(10, 28, 40, 3));
    lneSeries2 = lineSample(freLegend, QStringLiteral("lneSeries2"), QRect(10, 50, 40, 3));
    lneStat = lineSample(freLegend, QStringLiteral("lneStat"), QRect(10, 72, 40, 3));
    lblSeries1 = WindowParts::addLabel(freLegend, QStringLiteral("lblSeries1"), QString(), QRect(58, 20, 236, 18));
    lblSeries2 = WindowParts::addLabel(freLegend, QStringLiteral("lblSeries2"), QString(), QRect(58, 42, 236, 18));
    lblStat = WindowParts::addLabel(freLegend, QStringLiteral("lblStat"), QString(), QRect(58, 64, 236, 18));

    frePoints =
        WindowParts::addFrame(this, QStringLiteral("frePoints"), QStringLiteral("Points"), QRect(430, 460, 322, 92));
    Label2 = WindowParts::addLabel(frePoints, QStringLiteral("Label2"),
                                   QStringLiteral("*Click on a point to see its value"), QRect(10, 20, 300, 18));
    lblDataPoint = WindowParts::addLabel(frePoints, QStringLiteral("lblDataPoint"), QString(), QRect(10, 42, 304, 44));
    lblDataPoint->setWordWrap(true);

    if (m_look.pictures) {
        GraphPictures::ground(this);
        GraphPictures::edgeBand(this, QStringLiteral("Image1"), Qt::TopEdge);
        GraphPictures::edgeBand(this, QStringLiteral("Image2"), Qt::BottomEdge);
        GraphPictures::band(this, QStringLiteral("Image3"), QRect(108, 464, 4, 88));
    }

    // activated is emitted only by a choice from the list. When loadWindow fills the list in code,
    // it calls chooserClicked itself.
    connect(chooser, &QComboBox::activated, this, [this] { chooserClicked(); });
    connect(cmdGraph, &QPushButton::clicked, this, &LineGraphWindow::cmdGraph_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &LineGraphWindow::cmdCancel_Click);
}

void LineGraphWindow::loadWindow(const QString& caption, const QStringList& items, bool drawTwice)
{
    setWindowTitle(caption + G().gDietName);
    range.FillFromCombo();
    range.FillToCombo();
    range.CreateDateRangeTable();
    {
        // Blocks the chooser's signals while it is refilled, so the single drawing comes from the
        // explicit chooserClicked call below.
        const QSignalBlocker block(chooser);
        chooser->clear();
        chooser->addItems(items);
        chooser->setCurrentIndex(0);
    }
    chooserClicked();
    // With drawTwice, a second drawing follows the one chooserClicked already made.
    if (drawTwice) cmdGraph_Click();
}

QString LineGraphWindow::chooserText() const { return chooser->currentText(); }

void LineGraphWindow::chooserClicked()
{
    freTitle->setTitle(frameTitle());
    ClearDataPointLabel();
    cmdGraph_Click();
}

void LineGraphWindow::cmdGraph_Click()
{
    // When startDrawing refuses, nothing is drawn and DATERANGE is not filled. Otherwise DATERANGE
    // holds rows only between FillDateRange and DeleteFromDateRange, and both chart steps read it
    // inside that window.
    if (!range.startDrawing()) return;
    range.FillDateRange();
    trap("GetChartData", [this] {
        // Clearing first means that if GetChartData throws, the assignment below never happens and
        // chartRows is left empty instead of keeping the previous drawing's rows.
        chartRows = Graphs::ChartRows();
        chartRows = GetChartData();
    });
    trap("SetChartData", [this] { SetChartData(); });
    range.DeleteFromDateRange();
    // The readout and key point refer to the previous rows, so they are reset after every drawing.
    ClearDataPointLabel();
}

void LineGraphWindow::cmdCancel_Click() { close(); }

// Draws one series on the given value axis. series (1 or 2) is passed on to the readout when one
// of its lines is clicked.
void LineGraphWindow::addSegments(const QList<std::optional<double>>& values, const QColor& colour, QValueAxis* axis,
                                  int series)
{
    QPen pen(colour);
    pen.setWidth(2);
    auto attach = [&](QXYSeries* s) {
        m_chart->addSeries(s);
        s->attachAxis(m_axisX);
        s->attachAxis(axis);
    };
    // A day without a value breaks the line: each run of days with values is its own line. The points
    // are gathered first and handed over in one piece: one by one, every point would relayout the chart.
    QList<QList<QPointF>> runs;
    QList<QPointF> all;  // every point with a value
    bool inRun = false;
    for (int i = 0; i < values.size(); ++i) {
        if (!values[i]) {
            inRun = false;
            continue;
        }
        if (!inRun) runs.append(QList<QPointF>());
        inRun = true;
        runs.last().append(QPointF(i, *values[i]));
        all.append(QPointF(i, *values[i]));
    }
    // Markers mark the days on short ranges; over long ones they would only smear the line (and cost
    // the painting of thousands of them). A lone day always gets its marker, or it would not show.
    const bool markers = all.size() <= 370;
    for (const QList<QPointF>& points : runs) {
        auto* run = new QLineSeries();
        run->setPen(pen);
        run->setPointsVisible(markers || points.size() == 1);
        run->append(points);
        attach(run);
        connect(run, &QLineSeries::clicked, this,
                [this, series](const QPointF& p) { MSChart1_PointSelected(series, int(std::lround(p.x())) + 1); });
    }
}

// Fits the axis to every value in both lists. The padding is 5 % of the spread, or, for a flat
// series, 10 % of the value and at least 1. For example, 10..30 pads by 1 to 9..31, and a flat 50
// pads by 5 to 45..55.
void LineGraphWindow::fitAxis(QValueAxis* axis, const QList<std::optional<double>>& a,
                              const QList<std::optional<double>>& b) const
{
    std::optional<double> low, high;
    for (const auto* list : {&a, &b})
        for (const auto& v : *list) {
            if (!v) continue;
            low = low ? std::min(*low, *v) : *v;
            high = high ? std::max(*high, *v) : *v;
        }
    // With no values the axis still gets a valid range, 0..1.
    if (!low) {
        axis->setRange(0, 1);
        return;
    }
    const double pad = *high > *low ? (*high - *low) * 0.05 : std::max(1.0, std::abs(*high) * 0.1);
    double lower = *low - pad;
    // Data that is never negative never gets a negative floor: 0.5..20.5 pads by 1, and the floor
    // -0.5 becomes 0.
    if (*low >= 0 && lower < 0) lower = 0;
    axis->setRange(lower, *high + pad);
    axis->applyNiceNumbers();
}

void LineGraphWindow::SetChartData()
{
    // removeAllSeries deletes the old series, so the pointer to the old target line would dangle
    // without this reset.
    m_target = nullptr;
    m_chart->removeAllSeries();
    // The value axes start each drawing with a new axis's ticks, from which the range is fitted.
    for (QValueAxis* axis : {m_axisY, m_axisY2}) {
        if (!axis) continue;
        axis->setTickType(QValueAxis::TicksFixed);
        axis->setTickCount(5);
    }
    const int n = chartRows.count();
    trend = Graphs::trendLine(chartRows.series1);
    if (n > 0) {
        // The chart draws its series in the order they came: the target and the trend go in first,
        // so that the day's points and lines stand whole over them.
        if (m_look.series2IsTarget) {
            // The target is the same on every row: one line across the range.
            auto* target = m_target = new QLineSeries();
            target->setPen(QPen(m_look.series2, 2));
            // The target is read from the first row only. A missing value counts as 0, which
            // FormatGraph then treats as having no target.
            const double t = chartRows.series2.value(0).value_or(0);
            target->append(0, t);
            // With a single row both ends lie at x = 0. Clicks on this line snap to the nearest
            // day inside the range.
            target->append(std::max(0, n - 1), t);
            m_chart->addSeries(target);
            target->attachAxis(m_axisX);
            target->attachAxis(m_axisY);
            connect(target, &QLineSeries::clicked, this, [this, n](const QPointF& p) {
                MSChart1_PointSelected(2, std::clamp(int(std::lround(p.x())), 0, n - 1) + 1);
            });
        }
        if (trend.valid) {
            auto* line = new QLineSeries();
            line->setPen(QPen(m_look.stat, 2));
            line->append(0, trend.at(0));
            line->append(std::max(0, n - 1), trend.at(std::max(0, n - 1)));
            m_chart->addSeries(line);
            line->attachAxis(m_axisX);
            line->attachAxis(m_axisY);
        }
        addSegments(chartRows.series1, m_look.series1, m_axisY, 1);
        if (!m_look.series2IsTarget) addSegments(chartRows.series2, m_look.series2, m_axisY2, 2);
    }
    ++drawings;
    trap("FormatGraph", [this] { FormatGraph(); });
}

void LineGraphWindow::FormatGraph()
{
    const int n = chartRows.count();
    labelStep = Graphs::labelStep(n, m_look.rule);
    // The half-unit margin keeps the first and last points off the plot edges. One row gives
    // -0.5..0.5.
    m_axisX->setRange(-0.5, std::max(0, n - 1) + 0.5);
    ChartAxes::setDateLabels(m_chart, m_axisX, chartRows.days, labelStep);

    if (m_look.series2IsTarget) {
        // A target of 0 means none: its line is hidden, its legend line stays.
        series2Visible = n > 0 && chartRows.series2.value(0).value_or(0) != 0;
        if (m_target) m_target->setVisible(series2Visible);
    } else {
        series2Visible = true;
    }
    formatValueAxis();
    for (QValueAxis* axis : {m_axisY, m_axisY2})
        if (axis && !(axis == m_axisY && m_look.ownValueTicks)) ChartAxes::wholeNumberTicks(axis);

    const QString unit = unitText();
    // A null unit text leaves the units label empty. An empty but non-null text still shows the
    // chooser text followed by " - ".
    lblUnits->setText(unit.isNull() ? QString() : chooserText() + QStringLiteral(" - ") + unit);
    paintBackground(lneSeries1, m_look.series1);
    paintBackground(lneSeries2, m_look.series2);
    paintBackground(lneStat, m_look.stat);
    WindowParts::setTextColour(lblSeries1, m_look.series1);
    lblSeries1->setText(series1Caption());
    WindowParts::setTextColour(lblSeries2, m_look.series2Label);
    lblSeries2->setText(series2Caption());
    WindowParts::setTextColour(lblStat, m_look.stat);
    lblStat->setText(QStringLiteral("Trend"));
}

void LineGraphWindow::formatValueAxis()
{
    // When the target line is hidden, its 0 is left out so it cannot stretch the axis down to 0.
    fitAxis(m_axisY, chartRows.series1, series2Visible ? chartRows.series2 : QList<std::optional<double>>());
}

QString LineGraphWindow::readOut(int, const QDate& day, const QString& value) const
{
    // For example: "Value of Weight, on <short date> is 80.5 kg". The series number is not used
    // here.
    return QStringLiteral("Value of ") + chooserText() + QStringLiteral(", on ") +
           QLocale().toString(day, QLocale::ShortFormat) + QStringLiteral(" is ") + value + QLatin1Char(' ') +
           unitText();
}

void LineGraphWindow::MSChart1_PointSelected(int series, int point)
{
    trap("MSChart1_PointSelected", [&] {
        // GetDate throws for a point outside 1..count before anything is shown, so the readout and
        // key point keep their old values.
        const QDate day = GetDate(point);
        const auto& values = series == 1 ? chartRows.series1 : chartRows.series2;
        const std::optional<double> value = values.value(point - 1);
        // A day with no value reads out with an empty value.
        const QString text = value ? Numbers::singleText(float(*value)) : QString();
        lblDataPoint->setText(readOut(series, day, text));
        m_keySeries = series;
        m_keyPoint = point;
        markPoint(series, point);
    });
}

void LineGraphWindow::markPoint(int series, int point)
{
    m_markSeries = series;
    m_markPoint = point;
    // The rings are made once, on the first mark while the view has a scene, and are reused for
    // every later mark.
    if (m_mark.isEmpty() && MSChart1->scene()) {
        // A light ring round a dark one: whichever the ground, one of them stands out from it.
        for (const auto& [colour, size] : {std::pair{QColor(Qt::white), 20.0}, std::pair{QColor(Qt::black), 14.0}}) {
            auto* ring = MSChart1->scene()->addEllipse(-size / 2, -size / 2, size, size, QPen(colour, 3));
            ring->setZValue(1000);
            m_mark << ring;
        }
    }
    placeMark();
}

void LineGraphWindow::placeMark()
{
    // Point 0, or a point without a value, hides the rings. ClearDataPointLabel relies on this
    // through markPoint(0, 0).
    const std::optional<QPoint> at = pointPosition(m_markSeries, m_markPoint);
    for (QGraphicsEllipseItem* ring : std::as_const(m_mark)) {
        ring->setVisible(at.has_value());
        if (at) ring->setPos(MSChart1->mapToScene(*at));
    }
}

QPoint LineGraphWindow::chartPosition(double x, double value, const QValueAxis* axis) const
{
    const QRectF plot = m_chart->plotArea();
    // An empty or inverted axis range would divide by zero, so it yields a null QPoint instead.
    if (!m_axisX || !axis || m_axisX->max() <= m_axisX->min() || axis->max() <= axis->min()) return {};
    const double across = (x - m_axisX->min()) / (m_axisX->max() - m_axisX->min());
    const double up = (value - axis->min()) / (axis->max() - axis->min());
    // Screen y grows downward, so a higher value sits further from the plot's bottom edge.
    const QPointF inChart(plot.left() + across * plot.width(), plot.bottom() - up * plot.height());
    // Maps chart coordinates through the scene into view coordinates, the same space as the
    // viewport mouse positions that pickPoint compares with.
    return MSChart1->mapFromScene(m_chart->mapToScene(inChart));
}

std::optional<double> LineGraphWindow::pointValue(int series, int point) const
{
    if (point < 1 || point > chartRows.count()) return std::nullopt;
    if (series == 1) return chartRows.series1.value(point - 1);
    if (series != 2) return std::nullopt;
    // The target is one line across the range, drawn only when it is not 0.
    if (m_look.series2IsTarget) return series2Visible ? chartRows.series2.value(0) : std::nullopt;
    return chartRows.series2.value(point - 1);
}

const QValueAxis* LineGraphWindow::axisOf(int series) const
{
    return series == 2 && !m_look.series2IsTarget ? m_axisY2 : m_axisY;
}

std::optional<QPoint> LineGraphWindow::pointPosition(int series, int point) const
{
    const std::optional<double> value = pointValue(series, point);
    const QValueAxis* axis = axisOf(series);
    if (!value || !axis) return std::nullopt;
    return chartPosition(point - 1, *value, axis);
}

bool LineGraphWindow::pickPoint(const QPoint& at)
{
    constexpr int kReach = 8;  // pixels from a point's centre that still hit it
    int bestSeries = 0;
    int bestPoint = 0;
    // Only a point within kReach pixels counts. Because the comparison is strict, on equal
    // distances series 1 and the earlier day win.
    int best = kReach * kReach + 1;
    for (int series = 1; series <= 2; ++series) {
        for (int point = 1; point <= chartRows.count(); ++point) {
            const std::optional<QPoint> p = pointPosition(series, point);
            if (!p) continue;
            const QPoint d = *p - at;
            const int distance = d.x() * d.x() + d.y() * d.y();
            if (distance < best) {
                best = distance;
                bestSeries = series;
                bestPoint = point;
            }
        }
    }
    if (bestSeries == 0) return false;
    MSChart1_PointSelected(bestSeries, bestPoint);
    return true;
}

bool LineGraphWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MSChart1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // A press that hits a point is not passed on to the view, so the line's own clicked
        // handler does not read the point out a second time.
        if (press->button() == Qt::LeftButton && pickPoint(press->position().toPoint())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

QDate LineGraphWindow::GetDate(int point) const
{
    if (point < 1 || point > chartRows.count())
        throw AppError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return chartRows.days[point - 1];
}

void LineGraphWindow::stepPoint(int by)
{
    const int n = chartRows.count();
    // Before any key point exists, stepping starts on series 1. The clamp lets +1 from 0 reach day
    // 1 and -1 from n + 1 reach day n.
    const int series = m_keyPoint == 0 ? 1 : m_keySeries;
    int point = std::clamp(m_keyPoint, 0, n + 1);
    // Days without a value have no point to show: they are stepped over.
    for (point += by; point >= 1 && point <= n; point += by) {
        if (pointValue(series, point)) {
            MSChart1_PointSelected(series, point);
            return;
        }
    }
}

void LineGraphWindow::stepSeries(int by)
{
    if (m_keyPoint == 0) {
        stepPoint(1);
        return;
    }
    const int other = m_keySeries == 1 ? 2 : 1;
    // The other series' point nearest the current day, the earlier one of two as near.
    int nearest = 0;
    // Because the comparison is strict, the earlier of two equally near days is kept.
    for (int point = 1; point <= chartRows.count(); ++point)
        if (pointValue(other, point) && (!nearest || std::abs(point - m_keyPoint) < std::abs(nearest - m_keyPoint)))
            nearest = point;
    const std::optional<QPoint> here = pointPosition(m_keySeries, m_keyPoint);
    const std::optional<QPoint> there = pointPosition(other, nearest);
    if (!here || !there) return;
    // When by < 0, the move happens only if the other series' point is at or above the current one
    // on screen; otherwise only if it is at or below. A move the other way leaves the selection
    // unchanged.
    if (by < 0 ? there->y() > here->y() : there->y() < here->y()) return;
    MSChart1_PointSelected(other, nearest);
}

// Clears the readout, forgets the key point so the keys start over, and hides the mark rings.
void LineGraphWindow::ClearDataPointLabel()
{
    lblDataPoint->clear();
    m_keyPoint = 0;
    markPoint(0, 0);
}
