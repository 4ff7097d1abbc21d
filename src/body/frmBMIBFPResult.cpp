/*
 * Shows a modal bar chart that compares one BMI or body-fat figure with the category bounds for
 * the person's sex. Open stores the request and runs Form_Load, which picks the BMI path or the
 * body-fat path. On that path the Result method reads the figure and builds the chart table,
 * showData rebuilds the series and axes, and the FormatChart method labels the two bar sets and
 * the value axis. The FormatChart methods use m_series and m_values as showData leaves them, so
 * they must run after it. Each method runs its body through trapErrors with ErrorScope::Log,
 * marking numbered steps.
 */
#include "body/frmBMIBFPResult.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QPushButton>
#include <QValueAxis>

#include "app/GlobalVariables.h"
#include "platform/AppError.h"
#include "platform/ChartAxes.h"
#include "platform/ModalSeam.h"
#include "platform/ReadableColour.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"

namespace {
const QString kForm = QStringLiteral("frmBMIBFPResult");
constexpr int kTaller = 1800;

// Read on every formatting, so the unit follows the global measurement system at that moment.
bool isMetric() { return G().gMeasurementSys == QLatin1String("M"); }
}  // namespace

frmBMIBFPResult::frmBMIBFPResult(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    // The chart stands 1800 twips taller than designed, and the strip and the button below it lower,
    // so that the category names have room upright beneath the bars.
    setFixedSize(7170 / 15, (6795 + kTaller) / 15);
    // Created after setFixedSize, so rect() already has the final 478 by 573 pixels (7170 / 15,
    // and (6795 + 1800) / 15).
    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("Picture1"));
    background->setGeometry(rect());  // the whole window, not past its edges
    background->setAutoFillBackground(true);
    QPalette palette = background->palette();
    palette.setColor(QPalette::Window, QColor(222, 230, 240));
    background->setPalette(palette);

    // The view is given the chart at construction, so chart() always answers this one chart.
    auto* chart = new QChart;
    chart->setBackgroundRoundness(0);
    MSChart1 = new QChartView(chart, this);
    MSChart1->setObjectName(QStringLiteral("MSChart1"));
    MSChart1->setGeometry(twips(300, 300, 6615, 4455 + kTaller));
    MSChart1->setRenderHint(QPainter::Antialiasing);
    // The chart only shows: no key acts on it, so Tab passes it by.
    MSChart1->setFocusPolicy(Qt::NoFocus);

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Image2"));
    strip->setGeometry(twips(330, 4890 + kTaller, 6510, 195));
    strip->setFrameShape(QFrame::HLine);

    cmdCancel = new QPushButton(QStringLiteral("&Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(270, 5340 + kTaller, 1515, 1155));
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBMIBFPResult::cmdCancel_Click);
}

void frmBMIBFPResult::Open(const BodyResultRequest& request)
{
    frmBMIBFPResult* window = WindowRegistry::instance<frmBMIBFPResult>();
    // Stored before Form_Load because every load step reads m_request.
    window->m_request = request;
    window->Form_Load();
    // The chart is built before exec, so the window opens already drawn.
    Modal::exec(window);
}

QChart* frmBMIBFPResult::chart() const { return MSChart1->chart(); }

void frmBMIBFPResult::showData(const BodyResults::ChartData& data)
{
    // Each opening starts from the design: a bar chart of two series, titled axes, legend shown.
    QChart* c = chart();
    // removeAllSeries also deletes the old series, which is why m_series is replaced right after
    // instead of reused.
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) c->removeAxis(axis);
    m_series = new QBarSeries;
    // Both sets start unlabelled; the FormatChart methods name them once the figure is known.
    auto* yours = new QBarSet(QString());
    auto* bounds = new QBarSet(QString());
    QStringList names;
    double top = 0;
    for (const BodyResults::ChartRow& row : data) {
        names << row.name;
        // An empty figure draws as no bar.
        const double figure = row.figure.toString().isEmpty() ? 0 : row.figure.toDouble();
        *yours << figure;
        *bounds << row.bound;
        // The top is the largest value of either set, so the axis fits the tallest bar.
        top = std::max({top, figure, row.bound});
    }
    m_series->append(yours);
    m_series->append(bounds);
    c->addSeries(m_series);
    // The theme's pale bar colours barely show on white: the plot stands on the nearest grey on which
    // both series do.
    c->setPlotAreaBackgroundBrush(ReadableColour::groundFor({yours->color(), bounds->color()}, Qt::white));
    c->setPlotAreaBackgroundVisible(true);
    m_categories = new QBarCategoryAxis;
    m_categories->append(names);
    m_categories->setTitleText(QStringLiteral("Rating"));
    m_categories->setLabelsAngle(-90);
    c->addAxis(m_categories, Qt::AlignBottom);
    m_series->attachAxis(m_categories);
    m_values = new QValueAxis;
    // Example: a largest value of 60 asks for a range up to 66; when every value is 0 the range
    // still runs from 0 to 1.
    ChartAxes::wholeNumberRange(m_values, 0, top > 0 ? top * 1.1 : 1);
    // This title fits the body-fat path; FormatChartBMI replaces it on the BMI path.
    m_values->setTitleText(QStringLiteral("Body Fat %"));
    c->addAxis(m_values, Qt::AlignLeft);
    m_series->attachAxis(m_values);
    c->legend()->setVisible(true);
    c->legend()->setAlignment(Qt::AlignBottom);
}

void frmBMIBFPResult::Form_Load()
{
    trapErrors(QStringLiteral("Form_Load"), kForm, ErrorScope::Log, [&](ErrorScope& s) {
        s.step(10);
        // The request alone picks the path, so the same window serves both kinds of result.
        if (m_request.bmi) {
            setWindowTitle(QStringLiteral("Body mass index results: ") + G().gDietName);
            s.step(20);
            BMIResult();
            s.step(30);
            FormatChartBMI();
        } else {
            s.step(40);
            BFPResult();
            s.step(50);
            FormatChartBFP();
            s.step(60);
            setWindowTitle(QStringLiteral("Body fat percentage results: ") + G().gDietName);
        }
    });
}

void frmBMIBFPResult::BMIResult()
{
    trapErrors(QStringLiteral("BMIResult"), kForm, ErrorScope::Log, [&](ErrorScope& scope) {
        // Reported without a step, as this procedure always was.
        scope.omitStep();
        // The text is read again from the request, so the chart shows the figure as the journal
        // displayed it.
        BMIFigure = BodyResults::BMIFigureFrom(m_request.figure);
        BMIChartData = BodyResults::BMIChartData(BMIFigure, m_request.male);
        showData(BMIChartData);
    });
}

void frmBMIBFPResult::BFPResult()
{
    trapErrors(QStringLiteral("BFPResult"), kForm, ErrorScope::Log, [&](ErrorScope& s) {
        s.step(10);
        BodyFatFigure = BodyResults::BodyFatFigureFrom(m_request.figure);
        s.step(20);
        BFPChartData = BodyResults::BFPChartData(BodyFatFigure, m_request.male);
        s.step(30);
        showData(BFPChartData);
    });
}

void frmBMIBFPResult::FormatChartBMI()
{
    trapErrors(QStringLiteral("FormatChartBMI"), kForm, ErrorScope::Log, [&](ErrorScope& s) {
        s.step(10);
        const QString unit = isMetric() ? QStringLiteral("kg/m(2)") : QStringLiteral("lbs/(in)2");
        // Returns before labelling when showData left fewer than two bar sets. The unit above is
        // computed either way.
        if (!m_series || m_series->count() < 2) return;
        s.step(20);
        // Example: "Your BMI = 24.67lbs/(in)2"; the unit follows the number without a space.
        m_series->barSets().at(0)->setLabel(QStringLiteral("Your BMI = ") + BodyResults::figureText(BMIFigure) + unit);
        m_series->barSets().at(1)->setLabel(QStringLiteral("BMI categories"));
        s.step(30);
        chart()->legend()->setAlignment(Qt::AlignBottom);
        // This replaces the body-fat title that showData always sets.
        m_values->setTitleText(QStringLiteral("BMI ") + unit);
    });
}

void frmBMIBFPResult::FormatChartBFP()
{
    trapErrors(QStringLiteral("FormatChartBFP"), kForm, ErrorScope::Log, [&](ErrorScope& s) {
        s.step(10);
        if (!m_series || m_series->count() < 2) return;
        // Example: a figure of 20.12 reads "Your body fat = 20.12%".
        m_series->barSets().at(0)->setLabel(QStringLiteral("Your body fat = ") +
                                            BodyResults::figureText(BodyFatFigure) + QStringLiteral("%"));
        s.step(20);
        m_series->barSets().at(1)->setLabel(QStringLiteral("Body fat categories"));
        chart()->legend()->setAlignment(Qt::AlignBottom);
    });
}

// reject ends the modal exec that Open started.
void frmBMIBFPResult::cmdCancel_Click() { reject(); }
