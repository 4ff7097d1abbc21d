/*
 * Draws the meal-type pie window. The constructor builds the controls, binds the range to the date
 * lists, fills them, creates the date-range table and draws the daily view. Both buttons keep one
 * order: startDrawing, FillDateRange, read rows into rsGraphDates, then DeleteFromDateRange. In
 * daily mode, each navigator move runs rsGraphDates_MoveComplete, which rewrites the caption and
 * redraws the pie for the current day. In total mode, SetTotalChartData draws the one row once.
 * drawPie alone sets the chart, pieValues and labelColours.
 */
#include "graphs/frmFoodsGraph2.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>

#include "app/GlobalVariables.h"
#include "graphs/GraphPictures.h"
#include "graphs/GraphQueries.h"
#include "platform/AppError.h"
#include "platform/KeyActions.h"
#include "platform/NavigatorBar.h"
#include "platform/ReadableColour.h"
#include "platform/RecordCursor.h"
#include "platform/Values.h"
#include "platform/WindowParts.h"

namespace {
const QString kForm = QStringLiteral("frmFoodsGraph2");
const ErrorTrap trap{kForm};
// Slice fills in Breakfast, Lunch, Supper, Snack order, indexed like the sums and the legend rows.
const std::array<QColor, 4> kSliceColours = {QColor(192, 192, 50), QColor(255, 35, 170), QColor(0, 160, 240),
                                             QColor(140, 70, 255)};
// Starting label inks for a day's pie; drawPie adjusts each one against its slice before use.
const std::array<QColor, 4> kDayLabelColours = {QColor(255, 255, 204), QColor(255, 224, 224), QColor(224, 204, 255),
                                                QColor(224, 200, 214)};
const std::array<QColor, 4> kRangeLabelColours = {QColor(255, 255, 204), QColor(255, 224, 224), QColor(204, 204, 255),
                                                  QColor(224, 200, 214)};

QString shortDate(const QDate& day) { return QLocale().toString(day, QLocale::ShortFormat); }
}  // namespace

frmFoodsGraph2::frmFoodsGraph2(QWidget* parent)
    : QWidget(parent), range(DatedTable::MealJournal, kForm, nullptr, nullptr)
{
    setObjectName(kForm);
    setAttribute(Qt::WA_DeleteOnClose);
    KeyActions::closeOnEscape(this);
    rsGraphDates = new RecordCursor(this);
    buildControls();
    range = ChartDateRange(DatedTable::MealJournal, kForm, cmbFrom, cmbTo);
    // Connected before the first draw, so the rows loaded by cmdDailyGraph_Click already move the
    // pie and caption.
    connect(rsGraphDates, &RecordCursor::moveComplete, this, &frmFoodsGraph2::rsGraphDates_MoveComplete);
    // Loading: caption, the date lists, the table, and the first day's pie.
    setWindowTitle(QStringLiteral("Meal type graphs: ") + G().gDietName);
    range.FillFromCombo();
    range.FillToCombo();
    range.CreateDateRangeTable();
    cmdDailyGraph_Click();
}

bool frmFoodsGraph2::EnoughRecords() { return ::EnoughRecords(DatedTable::MealJournal, kForm); }

void frmFoodsGraph2::buildControls()
{
    resize(640, 520);
    freRange = WindowParts::addFrame(this, QStringLiteral("freRange"), QStringLiteral("Range"), QRect(8, 4, 624, 60));
    cmbFrom = WindowParts::addList(
        freRange, QStringLiteral("cmbFrom"), QRect(52, 22, 120, 26),
        WindowParts::addLabel(freRange, QStringLiteral("lblFrom"), QStringLiteral("From:"), QRect(10, 26, 40, 20)));
    cmbTo = WindowParts::addList(
        freRange, QStringLiteral("cmbTo"), QRect(214, 22, 120, 26),
        WindowParts::addLabel(freRange, QStringLiteral("lblTo"), QStringLiteral("To:"), QRect(184, 26, 30, 20)));
    cmdDailyGraph = new QPushButton(QStringLiteral("&Daily average"), freRange);
    cmdDailyGraph->setObjectName(QStringLiteral("cmdDailyGraph"));
    cmdDailyGraph->setGeometry(346, 20, 100, 30);
    cmdTotalAverage = new QPushButton(QStringLiteral("&Total average"), freRange);
    cmdTotalAverage->setObjectName(QStringLiteral("cmdTotalAverage"));
    cmdTotalAverage->setGeometry(452, 20, 100, 30);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), freRange);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(558, 20, 60, 30);

    Adodc1 = new NavigatorBar(QStringLiteral("Adodc1"), this);
    Adodc1->setGeometry(8, 70, 480, 26);
    // The navigator shows whatever rsGraphDates_MoveComplete last stored, so that text must be set
    // before refresh is called.
    Adodc1->setCaption([this](const RecordCursor&) { return m_navigatorCaption; });

    auto* chart = new QChart();
    chart->legend()->hide();
    MSChart1 = new QChartView(chart, this);
    MSChart1->setObjectName(QStringLiteral("MSChart1"));
    MSChart1->setGeometry(8, 100, 480, 410);
    MSChart1->setRenderHint(QPainter::Antialiasing);
    // The chart only shows: no key acts on it, so Tab passes it by.
    MSChart1->setFocusPolicy(Qt::NoFocus);

    freLegend =
        WindowParts::addFrame(this, QStringLiteral("freLegend"), QStringLiteral("Legend"), QRect(496, 100, 136, 130));
    const QStringList names = {"lblBreakfast", "lblLunch", "lblSupper", "lblSnack"};
    const std::array<QColor, 4> swatches = {QColor(198, 195, 49), QColor(255, 32, 173), QColor(0, 162, 247),
                                            QColor(140, 69, 255)};
    // Legend rows follow the slice order; each name is taken by index from mealTypeNames.
    for (int i = 0; i < 4; ++i) {
        // Seen on the darker end of the window's ground.
        WindowParts::addSwatch(freLegend, names[i] + QStringLiteral("Clr"), QRect(10, 24 + i * 24, 14, 14),
                               swatches[size_t(i)], QColor(200, 210, 228));
        auto* name = new QLabel(Graphs::mealTypeNames()[i], freLegend);
        name->setObjectName(names[i]);
        name->setGeometry(30, 22 + i * 24, 100, 18);
    }

    GraphPictures::ground(this);
    GraphPictures::edgeBand(this, QStringLiteral("Image1"), Qt::TopEdge);
    GraphPictures::edgeBand(this, QStringLiteral("Image2"), Qt::BottomEdge);
    GraphPictures::band(this, QStringLiteral("Image3"), QRect(496, 238, 136, 4));

    connect(cmdDailyGraph, &QPushButton::clicked, this, &frmFoodsGraph2::cmdDailyGraph_Click);
    connect(cmdTotalAverage, &QPushButton::clicked, this, &frmFoodsGraph2::cmdTotalAverage_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFoodsGraph2::cmdCancel_Click);
}

QString frmFoodsGraph2::pieCaption() const { return MSChart1->chart()->title(); }

void frmFoodsGraph2::cmdDailyGraph_Click()
{
    // The mode changes only for a drawing that goes ahead.
    if (!range.startDrawing()) return;
    // Set before reading, because loading rows into the cursor runs the move handler, which draws
    // only in daily mode.
    DailyMode = true;
    range.FillDateRange();
    GetDailyChartData();
    // The rows are already held in the cursor, so the range table can be cleared at once.
    range.DeleteFromDateRange();
}

void frmFoodsGraph2::cmdTotalAverage_Click()
{
    if (!range.startDrawing()) return;
    // Cleared first so moves caused by loading the total row draw no day pie; SetTotalChartData
    // draws instead.
    DailyMode = false;
    range.FillDateRange();
    GetTotalChartData();
    SetTotalChartData();
    range.DeleteFromDateRange();
}

void frmFoodsGraph2::cmdCancel_Click() { close(); }

void frmFoodsGraph2::GetDailyChartData()
{
    // If the query fails, rows stays empty and the window shows zero days.
    QList<QVariantList> rows;
    trap("GetDailyChartData", [&] {
        for (const Graphs::MealTypeRow& day : Graphs::mealTypeDays(G().gDietCode))
            rows << QVariantList{day.day,     day.sums[0], day.sums[1],
                                 day.sums[2], day.sums[3], day.hasEntries ? QVariant(1) : QVariant()};
    });
    // Attaching the days stands the navigator on the first one, which draws its pie.
    Adodc1->setCursor(rsGraphDates);
    rsGraphDates->setRows({"TheDates", "Breakfast", "Lunch", "Supper", "Snack", "SumOfCalories_F"}, rows);
    // With no rows there is no day to stand on, so the handler is run here to set "0 out of 0" and
    // empty the pie.
    if (rows.isEmpty()) rsGraphDates_MoveComplete();
}

void frmFoodsGraph2::GetTotalChartData()
{
    QList<QVariantList> rows;
    trap("GetTotalChartData", [&] {
        const Graphs::MealTypeRow sums = Graphs::mealTypeRange(G().gDietCode);
        // One row of five columns with no date column; its last column marks whether the range had
        // entries.
        rows << QVariantList{sums.sums[0], sums.sums[1], sums.sums[2], sums.sums[3],
                             sums.hasEntries ? QVariant(1) : QVariant()};
    });
    Adodc1->setCursor(rsGraphDates);
    rsGraphDates->setRows({"Breakfast", "Lunch", "Supper", "Snack", "SumOfCalories_F"}, rows);
}

void frmFoodsGraph2::rsGraphDates_MoveComplete()
{
    trap("rsGraphDates_MoveComplete", [this] {
        const int count = rsGraphDates->count();
        // Position is 1-based and 0 off the rows; the third of ten days reads "3 out of 10".
        const int position = rsGraphDates->onRow() ? rsGraphDates->index() + 1 : 0;
        m_navigatorCaption = QStringLiteral("Meal Journal Record: %1 out of %2").arg(position).arg(count);
        Adodc1->refresh();
        if (DailyMode) SetDailyChartData();
    });
}

void frmFoodsGraph2::SetDailyChartData()
{
    trap("SetDailyChartData", [this] {
        // A refused range leaves no day: the pie is emptied rather than left stale.
        if (!rsGraphDates->onRow() || rsGraphDates->columns().size() != 6) {
            drawPie({0, 0, 0, 0}, QString(), kDayLabelColours);
            return;
        }
        std::array<double, 4> sums{};
        // Column 0 holds the date; columns 1 to 4 hold the meal sums.
        for (int c = 0; c < 4; ++c) sums[size_t(c)] = Values::number(rsGraphDates->value(c + 1));
        const QString day = shortDate(Values::date(rsGraphDates->value(0)));
        const QString caption = rsGraphDates->value(5).isNull()
                                    ? QStringLiteral("No entries for this day: ") + day
                                    : QStringLiteral("Breakdown of calories consumed daily per meal type: ") + day;
        drawPie(sums, caption, kDayLabelColours);
    });
}

void frmFoodsGraph2::SetTotalChartData()
{
    trap("SetTotalChartData", [this] {
        std::array<double, 4> sums{};
        // A total row has no date, so sums start at column 0; with no row the pie gets four zeros.
        if (rsGraphDates->onRow())
            for (int c = 0; c < 4; ++c) sums[size_t(c)] = Values::number(rsGraphDates->value(c));
        // The slices show shares only, so the range's sums draw the same pie as its average day.
        drawPie(sums,
                QStringLiteral("Average kcal per meal for range: ") + range.fromText() + QStringLiteral(" to ") +
                    range.toText(),
                kRangeLabelColours);
    });
}

void frmFoodsGraph2::drawPie(const std::array<double, 4>& sums, const QString& caption,
                             const std::array<QColor, 4>& colours)
{
    QChart* chart = MSChart1->chart();
    // The earlier series is dropped before m_pie is replaced, so only one pie is ever on the
    // chart.
    chart->removeAllSeries();
    m_pie = new QPieSeries();
    double total = 0;
    for (double v : sums) total += v;
    std::array<QColor, 4> drawn{};
    for (int c = 0; c < 4; ++c) {
        const double value = sums[size_t(c)];
        QPieSlice* slice = m_pie->append(QStringLiteral("Column %1").arg(c + 1), value);
        slice->setBrush(kSliceColours[size_t(c)]);
        // Shares round separately: 300, 600, 900 and 200 of 2000 give 15%, 30%, 45% and 10%, but
        // three equal slices show 33% each.
        slice->setLabel(total > 0 ? QString::number(qRound(value / total * 100.0)) + QLatin1Char('%') : QString());
        // A zero slice, or a pie whose total is zero, shows no label.
        slice->setLabelVisible(total > 0 && value > 0);
        slice->setLabelPosition(QPieSlice::LabelInsideNormal);
        // The design's pale inks barely show on their slices: each is moved, its hue kept, just far
        // enough to read on its own slice.
        drawn[size_t(c)] = ReadableColour::readableOn(colours[size_t(c)], kSliceColours[size_t(c)]);
        slice->setLabelColor(drawn[size_t(c)]);
        QFont f = slice->labelFont();
        f.setPointSize(10);
        slice->setLabelFont(f);
    }
    chart->addSeries(m_pie);
    chart->setTitle(caption);
    // The values and inks actually drawn are kept, together with the chart title, as the drawn
    // state.
    pieValues = sums;
    labelColours = drawn;
}
