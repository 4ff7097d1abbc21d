/*
 * Shows the current diet's ten leading exercises over a date range in one of three ways: bars for
 * one day at a time, bars of range averages, or a pie of shares of the range's total. In local
 * mode, cmdGraph_Click and cmdTotalAverage_Click fill the range, query into rsTopTen and attach
 * the range's days to rsGraphDates. Each navigator move then calls rsGraphDates_MoveComplete,
 * which draws either the day's bars or the averages, as DailyMode says. drawBars puts the values
 * on the bar chart, writes each bar's text over it and puts the names in boxes under it;
 * placeBarTexts and placeNameBoxes keep these lined up whenever the plot area changes. Global mode
 * narrows the chart, shows the legend and draws the pie through GetGlobalChartData.
 */
#include "graphs/frmExerciseGraph2.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QValueAxis>

#include "app/GlobalVariables.h"
#include "graphs/GraphPictures.h"
#include "platform/AppError.h"
#include "platform/AppFont.h"
#include "platform/ChartAxes.h"
#include "platform/Clock.h"
#include "platform/DrawnPicture.h"
#include "platform/KeyActions.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/ReadableColour.h"
#include "platform/RecordCursor.h"
#include "platform/Twips.h"
#include "platform/Values.h"
#include "platform/WindowParts.h"

namespace {
const QString kForm = QStringLiteral("frmExerciseGraph2");
// Each step below runs inside this trap under its own name.
const ErrorTrap trap{kForm};
// The chart's width in local mode: 651 pixels.
constexpr int kLocalChartWidth = 9765 / 15;
// The chart's width in global mode: 444 pixels, which leaves room for the legend to its right.
constexpr int kGlobalChartWidth = 6667 / 15;
// One colour for each slice and its legend row, taken by rank.
const std::array<QColor, 10> kSliceColours = {
    QColor(243, 195, 0), QColor(152, 202, 0), QColor(150, 150, 150), QColor(253, 152, 152), QColor(153, 153, 253),
    QColor(0, 128, 128), QColor(200, 0, 200), QColor(253, 101, 0),   QColor(0, 50, 200),    QColor(128, 128, 0)};
const QColor kPieLabel(255, 255, 250);

QString percentText(double fraction)
{
    // The fraction as a whole percent with a sign; for example, 0.25 gives "25%".
    return Numbers::format(fraction * 100.0, QStringLiteral("0")) + QLatin1Char('%');
}
}  // namespace

frmExerciseGraph2::frmExerciseGraph2(QWidget* parent)
    : QWidget(parent), range(DatedTable::ExerciseJournal, kForm, nullptr, nullptr)
{
    setObjectName(kForm);
    setAttribute(Qt::WA_DeleteOnClose);
    KeyActions::closeOnEscape(this);
    rsGraphDates = new RecordCursor(this);
    buildControls();
    // The range made in the initializer has no lists. It is made again now that buildControls has
    // created cmbFrom and cmbTo.
    range = ChartDateRange(DatedTable::ExerciseJournal, kForm, cmbFrom, cmbTo);
    connect(rsGraphDates, &RecordCursor::moveComplete, this, &frmExerciseGraph2::rsGraphDates_MoveComplete);
    setWindowTitle(QStringLiteral("Top ten: ") + G().gDietName);
    // The window opens in local mode, in step with optLocal being checked.
    LocalMode = true;
    FillFromCombo();
    range.FillToCombo();
    range.CreateDateRangeTable();
    FillExTmRtCombo();
    // The first drawing comes at opening: the bars of the range's first day.
    cmdGraph_Click();
}

bool frmExerciseGraph2::EnoughRecords() { return ::EnoughRecords(DatedTable::ExerciseJournal, kForm); }

void frmExerciseGraph2::buildControls()
{
    resize(800, 590);
    auto* freTitle =
        WindowParts::addFrame(this, QStringLiteral("freTitle"), QStringLiteral("Top ten"), QRect(8, 4, 784, 64));
    cmbFrom = WindowParts::addList(
        freTitle, QStringLiteral("cmbFrom"), QRect(52, 24, 120, 26),
        WindowParts::addLabel(freTitle, QStringLiteral("lblFrom"), QStringLiteral("From:"), QRect(10, 28, 40, 20)));
    cmbTo = WindowParts::addList(
        freTitle, QStringLiteral("cmbTo"), QRect(210, 24, 120, 26),
        WindowParts::addLabel(freTitle, QStringLiteral("lblTo"), QStringLiteral("To:"), QRect(180, 28, 30, 20)));
    cmbExTmRt = new QComboBox(freTitle);
    cmbExTmRt->setObjectName(QStringLiteral("cmbExTmRt"));
    cmbExTmRt->setGeometry(340, 24, 100, 26);
    cmdGraph = new QPushButton(QStringLiteral("&Graph"), freTitle);
    cmdGraph->setObjectName(QStringLiteral("cmdGraph"));
    cmdGraph->setGeometry(450, 22, 80, 30);
    cmdTotalAverage = new QPushButton(QStringLiteral("&Total average"), freTitle);
    cmdTotalAverage->setObjectName(QStringLiteral("cmdTotalAverage"));
    cmdTotalAverage->setGeometry(536, 22, 100, 30);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), freTitle);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(642, 22, 60, 30);

    freType = WindowParts::addFrame(this, QStringLiteral("freType"), QStringLiteral("Type"), QRect(670, 72, 122, 70));
    optLocal = new QRadioButton(QStringLiteral("Local"), freType);
    optLocal->setObjectName(QStringLiteral("optLocal"));
    optLocal->setToolTip(QStringLiteral("Average per session"));
    optLocal->setGeometry(10, 20, 100, 20);
    optLocal->setChecked(true);
    optGlobal = new QRadioButton(QStringLiteral("Global"), freType);
    optGlobal->setObjectName(QStringLiteral("optGlobal"));
    optGlobal->setToolTip(QStringLiteral("Average per all sessions"));
    optGlobal->setGeometry(10, 44, 100, 20);

    Adodc1 = new NavigatorBar(QStringLiteral("Adodc1"), this);
    Adodc1->setGeometry(8, 72, 600, 26);
    // The navigator shows whatever caption the last move stored; Adodc1->refresh() redraws it.
    Adodc1->setCaption([this](const RecordCursor&) { return m_navigatorCaption; });

    auto* chart = new QChart();
    // The dark ground of the line graphs, on which the bars' white value labels read.
    chart->setTheme(QChart::ChartThemeDark);
    chart->legend()->hide();
    // The axes live as long as the chart: an axis taken off the chart leaves its labels and grid lines
    // on screen, under the next drawing's. The pie hides them.
    m_names = new QBarCategoryAxis(chart);
    chart->addAxis(m_names, Qt::AlignBottom);
    m_values = new QValueAxis(chart);
    // Every bar carries its value over it: a grid line across the plot would run through a value
    // just under it, and the scale reads on the axis.
    m_values->setGridLineVisible(false);
    chart->addAxis(m_values, Qt::AlignLeft);
    MSChart1 = new QChartView(chart, this);
    MSChart1->setObjectName(QStringLiteral("MSChart1"));
    MSChart1->setGeometry(8, 102, kLocalChartWidth, 400);
    MSChart1->setRenderHint(QPainter::Antialiasing);
    // The chart only shows: no key acts on it, so Tab passes it by.
    MSChart1->setFocusPolicy(Qt::NoFocus);

    // The names under their bars, wrapped over as many lines as a name of 30 characters takes; they
    // follow the plot, whose left edge moves with the width of the value axis's labels.
    const int slot = (kLocalChartWidth - 60) / 10;
    // Each of the ten boxes starts with (651 - 60) / 10 = 59 pixels; placeNameBoxes later sets
    // their real widths from the plot.
    for (int i = 0; i < 10; ++i) {
        auto* box = new QLabel(this);
        box->setObjectName(QStringLiteral("txtTopTen(%1)").arg(i));
        box->setTextFormat(Qt::PlainText);
        box->setWordWrap(true);
        box->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        box->setFrameShape(QFrame::StyledPanel);
        box->setAutoFillBackground(true);
        box->setBackgroundRole(QPalette::Base);
        box->setForegroundRole(QPalette::Text);
        // Box i starts at x = 50 + 59i and is one pixel narrower than its slot.
        box->setGeometry(50 + i * slot, 506, slot - 1, 72);
        box->hide();
        txtTopTen[size_t(i)] = box;
    }
    connect(chart, &QChart::plotAreaChanged, this, &frmExerciseGraph2::placeNameBoxes);
    // The bars' texts, in the design's white on the dark ground.
    for (QGraphicsTextItem*& value : m_barTexts) {
        value = new QGraphicsTextItem(chart);
        value->setDefaultTextColor(QColor(255, 255, 255));
        // The texts stand above the bars, so a text over a tall bar never falls behind it.
        value->setZValue(1000);
        value->hide();
    }
    connect(chart, &QChart::plotAreaChanged, this, &frmExerciseGraph2::placeBarTexts);

    // The legend starts 6 pixels right of the narrowed global chart.
    freLegend = WindowParts::addFrame(this, QStringLiteral("freLegend"), QStringLiteral("Legend"),
                                      QRect(8 + kGlobalChartWidth + 6, 150, 330, 310));
    for (int k = 0; k < 10; ++k) {
        auto* swatch = new QLabel(freLegend);
        swatch->setObjectName(QStringLiteral("imgLegend(%1)").arg(k));
        swatch->setGeometry(10, 24 + k * 28, 16, 16);
        swatch->setAutoFillBackground(true);
        QPalette p = swatch->palette();
        p.setColor(QPalette::Window, kSliceColours[size_t(k)]);
        swatch->setPalette(p);
        imgLegend[size_t(k)] = swatch;
        auto* name = new QLabel(freLegend);
        name->setObjectName(QStringLiteral("lblLegend(%1)").arg(k));
        name->setTextFormat(Qt::PlainText);
        // A long exercise name takes a second line, and is cut after that (the whole name as its tip).
        name->setWordWrap(true);
        name->setGeometry(32, 20 + k * 28, 230, 28);
        lblLegend[size_t(k)] = name;
        auto* percent = new QLabel(freLegend);
        percent->setObjectName(QStringLiteral("lblPercent(%1)").arg(k));
        percent->setGeometry(268, 24 + k * 28, 56, 16);
        lblPercent[size_t(k)] = percent;
    }
    freLegend->hide();
    // The legend's own ground, behind its rows.
    DrawnPicture::backdrop(freLegend, QStringLiteral("pctLegend"), QColor(255, 255, 255), QColor(226, 232, 242));

    GraphPictures::ground(this);
    GraphPictures::edgeBand(this, QStringLiteral("Image1"), Qt::TopEdge);
    GraphPictures::edgeBand(this, QStringLiteral("Image2"), Qt::BottomEdge);
    GraphPictures::band(this, QStringLiteral("Image3"), QRect(670, 146, 122, 4));
    GraphPictures::band(this, QStringLiteral("Image5"), QRect(670, 500, 122, 4));
    auto* Label4 = new QLabel(QStringLiteral("Top 10"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    QFont big = Label4->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    Label4->setFont(big);
    QPalette ink = Label4->palette();
    ink.setColor(QPalette::WindowText, QColor(122, 61, 0));
    Label4->setPalette(ink);
    Label4->setGeometry(670, 464, 122, 34);

    connect(cmdGraph, &QPushButton::clicked, this, &frmExerciseGraph2::cmdGraph_Click);
    connect(cmdTotalAverage, &QPushButton::clicked, this, &frmExerciseGraph2::cmdTotalAverage_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmExerciseGraph2::cmdCancel_Click);
    connect(optLocal, &QRadioButton::clicked, this, &frmExerciseGraph2::optLocal_Click);
    connect(optGlobal, &QRadioButton::clicked, this, &frmExerciseGraph2::optGlobal_Click);
}

QString frmExerciseGraph2::axisTitle() const { return m_axisTitle; }

// Empty unless the pie is showing; then the chart's title, which carries the total.
QString frmExerciseGraph2::pieCaption() const { return showsPie() ? MSChart1->chart()->title() : QString(); }

bool frmExerciseGraph2::showsPie() const
{
    const auto series = MSChart1->chart()->series();
    // The pie counts as showing only when the chart's first series is a pie; an empty chart counts
    // as no pie.
    return !series.isEmpty() && series.first()->type() == QAbstractSeries::SeriesTypePie;
}

void frmExerciseGraph2::FillFromCombo() { range.FillFromCombo(); }

void frmExerciseGraph2::FillExTmRtCombo()
{
    trap("FillExTmRtCombo", [this] {
        cmbExTmRt->clear();
        cmbExTmRt->addItems(Graphs::topTenMeasures());
        // The first measure is selected after each filling.
        cmbExTmRt->setCurrentIndex(0);
    });
}

int frmExerciseGraph2::measure() const
{
    // The measure is found by its text in the full list, so indexes stay those of topTenMeasures
    // even after global mode takes the third item off. When nothing matches, indexOf gives -1,
    // which becomes 0.
    return std::max(0, int(Graphs::topTenMeasures().indexOf(cmbExTmRt->currentText())));
}

// --- local mode ---

void frmExerciseGraph2::cmdGraph_Click()
{
    // When startDrawing refuses the range, nothing is queried or drawn.
    if (!range.startDrawing()) return;
    // With DailyMode on, each navigator move draws that day's bars.
    DailyMode = true;
    Adodc1->setEnabled(true);
    // The range is filled before the query and the day list, and emptied after both of them.
    range.FillDateRange();
    GetChartData();
    GetDates();
    range.DeleteFromDateRange();
}

void frmExerciseGraph2::GetChartData()
{
    // rsTopTen is emptied first, so a query that does not finish leaves none, and
    // SetDailyChartData then clears the chart.
    rsTopTen.reset();
    trap("GetChartData", [this] { rsTopTen = Graphs::topTenDays(measure(), range.from(), range.to(), G().gDietCode); });
}

void frmExerciseGraph2::GetDates()
{
    QList<QVariantList> days;
    trap("GetDates", [&] {
        // One row for each day of the range, in the single column "TheDates".
        for (const QDate& day : Graphs::rangeDays()) days << QVariantList{day};
    });
    // Attaching the days stands the navigator on the first one, which draws it.
    Adodc1->setCursor(rsGraphDates);
    rsGraphDates->setRows({QStringLiteral("TheDates")}, days);
    // With no day there is no row to stand on, so the empty case is drawn here.
    if (days.isEmpty()) rsGraphDates_MoveComplete();
}

void frmExerciseGraph2::rsGraphDates_MoveComplete()
{
    trap("rsGraphDates_MoveComplete", [this] {
        // No current row means the range has no day.
        if (!rsGraphDates->onRow()) {
            // A refused range leaves no day: an empty chart rather than a stale one.
            if (DailyMode) {
                m_navigatorCaption.clear();
                Adodc1->refresh();
                NoDate();
            }
            return;
        }
        if (DailyMode) {
            SetDailyChartData();
            // For example, the third of twelve days reads "Record: 3 out of 12".
            m_navigatorCaption =
                QStringLiteral("Top ten for %1. Record: %2 out of %3  ")
                    .arg(QLocale().toString(Values::date(rsGraphDates->value(0)), QLocale::ShortFormat))
                    .arg(rsGraphDates->index() + 1)
                    .arg(rsGraphDates->count());
        } else {
            SetTotalChartData();
            m_navigatorCaption = QStringLiteral("Top ten average for range");
        }
        Adodc1->refresh();
    });
}

void frmExerciseGraph2::drawBars(const QList<double>& values, const QStringList& texts, const QStringList& names,
                                 const QString& title)
{
    QChart* chart = MSChart1->chart();
    // Each drawing replaces the series; the two axes stay on the chart.
    chart->removeAllSeries();
    chart->setTitle(QString());
    auto* set = new QBarSet(QString());
    set->setBrush(QBrush(QColor(255, 160, 160)));
    set->setBorderColor(QColor(235, 222, 160));
    // A 10-point copy of the set's label font, used for the texts over the bars.
    QFont f = set->labelFont();
    f.setPointSize(10);
    for (double v : values) *set << v;
    auto* series = new QBarSeries();
    series->append(set);
    chart->addSeries(series);
    QStringList blanks;
    // Ten categories of 3 to 12 spaces, each a different length, because the category axis does
    // not accept duplicate names. The real names go in the boxes below the bars.
    for (int i = 0; i < 10; ++i) blanks << QStringLiteral("   ") + QString(i, QLatin1Char(' '));
    m_names->setCategories(blanks);
    m_names->setTitleText(title);
    series->attachAxis(m_names);
    double high = 0;
    for (double v : values) high = std::max(high, v);
    // The axis top is 15% over the tallest bar, which leaves room for its text: a tallest value of
    // 200 gives 230. When every value is 0, the axis runs from 0 to 1.
    ChartAxes::wholeNumberRange(m_values, 0, high > 0 ? high * 1.15 : 1);
    series->attachAxis(m_values);
    m_names->setVisible(true);
    m_values->setVisible(true);
    m_axisTitle = title;
    barValues = values;
    barTexts = texts;
    slices.clear();
    // Each bar carries its text over it (the chart's own labels would write the bare value).
    for (int c = 0; c < 10; ++c) {
        QGraphicsTextItem* value = m_barTexts[size_t(c)];
        value->setFont(f);
        value->setPlainText(texts.value(c));
        // Slots past the end of `texts` are hidden. NoDate passes no texts, so its zero bars carry
        // none.
        value->setVisible(c < texts.size());
    }
    placeBarTexts();
    for (int c = 0; c < 10; ++c) {
        QLabel* box = txtTopTen[size_t(c)];
        if (c < names.size()) {
            // A name shows at most 30 characters.
            box->setText(names[c].left(30));
            box->show();
        } else {
            box->hide();
        }
    }
}

void frmExerciseGraph2::placeBarTexts()
{
    QChart* chart = MSChart1->chart();
    const QList<QAbstractSeries*> series = chart->series();
    // There is nothing to place while the pie is showing or there is no series.
    if (series.isEmpty() || !qobject_cast<QBarSeries*>(series.first())) return;
    // Centred over the bar's top, a pixel above it.
    for (int c = 0; c < barTexts.size() && c < 10; ++c) {
        QGraphicsTextItem* value = m_barTexts[size_t(c)];
        // Bar c stands at category position c, so the point (c, value) maps to the top of that
        // bar.
        const QPointF top = chart->mapToPosition(QPointF(c, barValues.value(c)), series.first());
        const QRectF box = value->boundingRect();
        value->setPos(top.x() - box.width() / 2, top.y() - box.height() - 1);
    }
}

void frmExerciseGraph2::placeNameBoxes()
{
    // Ten categories share the plot's width; each box fills its own category's width, a pixel in
    // from either side so that neighbours do not touch.
    const QRectF plot = MSChart1->chart()->plotArea();
    // Before the chart is laid out, the plot has no width.
    if (plot.width() <= 0) return;
    // The view keeps the chart at its own origin, so the plot's chart coordinates are the viewport's
    // (the view's scene mapping may not have caught up yet when the plot moves).
    const QPoint origin = MSChart1->viewport()->mapTo(this, (MSChart1->chart()->pos() + plot.topLeft()).toPoint());
    const double category = plot.width() / 10;
    for (int i = 0; i < 10; ++i) {
        // Both edges are rounded from the plot's start, so neighbouring boxes share an edge
        // without drift. With a plot 585 wide, box 0 spans 0 to 59 and box 1 spans 59 to 117, each
        // less a pixel on either side.
        const int left = origin.x() + qRound(i * category);
        const int right = origin.x() + qRound((i + 1) * category);
        QLabel* box = txtTopTen[size_t(i)];
        box->setGeometry(left + 1, box->y(), right - left - 2, box->height());
    }
}

void frmExerciseGraph2::SetDailyChartData()
{
    trap("SetDailyChartData", [this] {
        // "No records today" would be false over a day whose entries could not be read.
        if (!rsTopTen) {
            clearChart();
            return;
        }
        const QDate day = Values::date(rsGraphDates->value(0));
        QList<double> values;
        QStringList texts, names;
        for (const Graphs::TopTenRow& row : *rsTopTen) {
            // Only rows of the navigator's current day count, and at most ten of them, in the
            // order topTenDays gives them.
            if (row.day != day) continue;
            if (values.size() == 10) break;
            values << row.value;
            texts << Numbers::singleText(float(row.value));
            names << row.name;
        }
        // A day with no rows draws "No records today".
        if (values.isEmpty()) {
            NoDate();
            return;
        }
        while (values.size() < 10) values << 0.0;
        // Padding to ten zero bars keeps ten categories, however many rows the day has.
        drawBars(values, texts, names, QStringLiteral(" "));
    });
}

void frmExerciseGraph2::NoDate()
{
    // Ten zero bars under the title "No records today", with no texts and no names.
    trap("NoDate", [this] { drawBars(QList<double>(10, 0.0), {}, {}, QStringLiteral("No records today")); });
}

void frmExerciseGraph2::clearChart()
{
    // Unlike NoDate, this leaves no series and hides both axes, the bar texts, the name boxes and
    // the legend rows.
    QChart* chart = MSChart1->chart();
    chart->removeAllSeries();
    chart->setTitle(QString());
    for (QGraphicsTextItem* value : m_barTexts) value->hide();
    m_names->setVisible(false);
    m_values->setVisible(false);
    m_axisTitle.clear();
    barValues.clear();
    barTexts.clear();
    slices.clear();
    ClearLabels();
    FixLegend(0);
}

void frmExerciseGraph2::cmdTotalAverage_Click()
{
    if (!range.startDrawing()) return;
    // With DailyMode off, a navigator move draws the averages. The navigator is disabled because
    // one chart covers the whole range.
    DailyMode = false;
    Adodc1->setEnabled(false);
    range.FillDateRange();
    if (LocalMode) {
        GetTotalChartData();
        GetDates();
        // With no day, the navigator's move draws nothing in this mode, so the averages are drawn
        // here as well.
        SetTotalChartData();
    } else {
        // Global mode draws the pie instead of bars.
        GetGlobalChartData();
    }
    range.DeleteFromDateRange();
}

void frmExerciseGraph2::GetTotalChartData()
{
    rsTopTen.reset();
    trap("GetTotalChartData",
         [this] { rsTopTen = Graphs::topTenAverages(measure(), range.from(), range.to(), G().gDietCode); });
}

void frmExerciseGraph2::SetTotalChartData()
{
    trap("SetTotalChartData", [this] {
        // A query that did not finish clears the chart; an empty result shows "No records today".
        if (!rsTopTen) {
            clearChart();
            return;
        }
        if (rsTopTen->isEmpty()) {
            NoDate();
            return;
        }
        QList<double> values;
        QStringList texts, names;
        // Each average goes in with two decimals; its bar stands at that value and reads it.
        for (const Graphs::TopTenRow& row : rsTopTen->mid(0, 10)) {
            // Only the first ten averages are taken.
            texts << Numbers::format(row.value, QStringLiteral("####.00"));
            // The bar's height is the value read back from its two-decimal text, so bar and text
            // agree: 12.346 becomes "12.35" and stands at 12.35. A text that does not parse keeps
            // the raw value.
            values << Numbers::parse(texts.last()).value_or(row.value);
            names << row.name;
        }
        while (values.size() < 10) values << 0.0;
        drawBars(values, texts, names, QStringLiteral(" "));
    });
}

void frmExerciseGraph2::ClearLabels()
{
    // Only the name boxes are hidden here.
    for (QLabel* box : txtTopTen) box->hide();
}

void frmExerciseGraph2::cmdCancel_Click() { close(); }

// --- global mode ---

void frmExerciseGraph2::optGlobal_Click()
{
    trap("optGlobal_Click", [this] {
        SetGlobal();
        // The pie reads the dates straight from the lists: a reversed range draws nothing.
        if (!range.startDrawing()) return;
        // SetGlobal runs first, so the mode switches even when the range is refused.
        GetGlobalChartData();
        // Repaints the window with the new chart.
        update();
    });
}

void frmExerciseGraph2::optLocal_Click()
{
    trap("optLocal_Click", [this] { SetLocal(); });
}

void frmExerciseGraph2::SetGlobal()
{
    trap("SetGlobal", [this] {
        LocalMode = false;
        // The count guard means a second switch to global takes nothing more off. The third
        // measure leaves the list, and the first measure is selected.
        if (cmbExTmRt->count() > 2) {
            cmbExTmRt->removeItem(2);
            cmbExTmRt->setCurrentIndex(0);
        }
        // The narrowed chart makes room for the legend beside it.
        MSChart1->resize(kGlobalChartWidth, MSChart1->height());
        freLegend->show();
        // In global mode only Total average or the Global option draws, and the navigator stays
        // idle.
        cmdGraph->setEnabled(false);
        Adodc1->setEnabled(false);
    });
}

void frmExerciseGraph2::SetLocal()
{
    trap("SetLocal", [this] {
        // The third measure comes back only if global mode took it off.
        if (cmbExTmRt->count() < 3) {
            cmbExTmRt->addItem(Graphs::topTenMeasures().at(2));
            cmbExTmRt->setCurrentIndex(0);
        }
        MSChart1->resize(kLocalChartWidth, MSChart1->height());
        freLegend->hide();
        cmdGraph->setEnabled(true);
        Adodc1->setEnabled(true);
        // The chart is redrawn only when leaving global mode, so choosing Local while already
        // local keeps the current chart.
        if (!LocalMode) {
            LocalMode = true;
            cmdGraph_Click();
        }
    });
}

void frmExerciseGraph2::GetGlobalChartData()
{
    trap("GetGlobalChartData", [this] {
        // Measure 1 asks for time totals; every other measure asks for calories (0).
        const int m = measure() == 1 ? 1 : 0;
        // The pie is drawn on a cleared chart; totals that cannot be read (a file that lacks a table they
        // rest on) leave it so, with no bars of local mode beside the legend.
        rsTopTen.reset();
        clearChart();
        globalTotal = Graphs::GetGlobalTotal(m, range.from(), range.to(), G().gDietCode);
        rsTopTen = Graphs::topTenTotals(m, range.from(), range.to(), G().gDietCode);
        // A range without entries, or whose total is 0, has no shares: a pie without slices.
        slices = Graphs::globalSlices(*rsTopTen, globalTotal);
        // The chart now has no series, so the pie is the only one.
        QChart* chart = MSChart1->chart();
        auto* pie = new QPieSeries();
        QFont f = AppFont::sized(10);
        f.setBold(true);
        for (int i = 0; i < slices.size(); ++i) {
            QPieSlice* slice = pie->append(slices[i].name, slices[i].fraction);
            // Slice i takes the i-th colour, matching legend row i.
            slice->setBrush(kSliceColours[size_t(i)]);
            slice->setLabel(percentText(slices[i].fraction));
            // A slice with a share of 0 carries no label.
            slice->setLabelVisible(slices[i].fraction > 0);
            slice->setLabelPosition(QPieSlice::LabelInsideNormal);
            slice->setLabelFont(f);
            // The design's white letters vanish on the pale slices: darkened there, just enough to read.
            slice->setLabelColor(ReadableColour::readableOn(kPieLabel, kSliceColours[size_t(i)]));
            // Legend row i shows the slice's name, fitted to its label, and its percent.
            WindowParts::setFittedText(lblLegend[size_t(i)], slices[i].name);
            lblPercent[size_t(i)]->setText(percentText(slices[i].fraction));
        }
        chart->addSeries(pie);
        // The title gives the total and both ends of the range, in minutes when the measure is
        // time.
        chart->setTitle(m == 0 ? QStringLiteral("Total calories of %1 between %2 to %3")
                                     .arg(globalTotal)
                                     .arg(range.fromText(), range.toText())
                               : QStringLiteral("Total time of %1  minutes between %2 to %3")
                                     .arg(globalTotal)
                                     .arg(range.fromText(), range.toText()));
        // Legend rows past the slice count are hidden.
        FixLegend(int(slices.size()));
    });
}

void frmExerciseGraph2::FixLegend(int count)
{
    trap("FixLegend", [&] {
        for (int k = 0; k < 10; ++k) {
            // Row k shows only when k < count; clearChart passes 0, which hides every row.
            const bool shown = k < count;
            imgLegend[size_t(k)]->setVisible(shown);
            lblLegend[size_t(k)]->setVisible(shown);
            lblPercent[size_t(k)]->setVisible(shown);
        }
    });
}
