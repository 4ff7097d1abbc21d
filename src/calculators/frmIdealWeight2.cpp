/*
 * Shows further ideal weights for the entries of the BMI window that opened it: a Metropolitan
 * Life range for a chosen body frame and a People's Choice weight. Open closes any earlier window,
 * takes the registry's instance, points it at the calling calculator and loads it modally.
 * Form_Load writes the fixed texts and the frame list, then runs the calculation, which replaces
 * the sample results. Every figure is read from m_calculator's panel boxes at the moment of
 * calculation. The static HeightInInches carries the converted height from ConvertHeightToInches
 * to GetMetroWeight.
 */
#include "calculators/frmIdealWeight2.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/GlobalVariables.h"
#include "calculators/BodyCalculations.h"
#include "calculators/CalculatorControls.h"
#include "calculators/frmIdealWeight.h"
#include "platform/DrawnPicture.h"
#include "platform/ModalSeam.h"
#include "platform/WindowRegistry.h"

using namespace CalcUi;

// Written by ConvertHeightToInches and read by GetMetroWeight in the same calculation; a qint16 of
// whole inches.
qint16 frmIdealWeight2::HeightInInches = 0;

namespace {
const QString kForm = QStringLiteral("frmIdealWeight2");
// Each handler runs under its own name, and s.step records the point reached.
const ErrorTrap trap{kForm, ErrorScope::Log};
// Its calculation logs where the program runs from, as the BMI window's boxes do.
const ErrorTrap trapNamingFolder = trapFor(kForm, Log::AppPath, QStringLiteral(" "));
}  // namespace

frmIdealWeight2::frmIdealWeight2(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    buildControls();
}

void frmIdealWeight2::Open(frmIdealWeight* calculator)
{
    // Each opening starts from a fresh window.
    if (frmIdealWeight2* old = WindowRegistry::existing<frmIdealWeight2>()) old->close();
    frmIdealWeight2* window = WindowRegistry::instance<frmIdealWeight2>();
    // m_calculator must be set before Form_Load, whose calculation reads the calculator's panel.
    window->m_calculator = calculator;
    window->Form_Load();
    // The window is shown through the program's Modal::exec.
    Modal::exec(window);
}

void frmIdealWeight2::buildControls()
{
    setFixedSize(520, 430);
    QPalette background = palette();
    QLinearGradient g(0, 0, 0, 430);
    g.setColorAt(0, QColor(100, 0, 0));
    g.setColorAt(1, QColor(30, 0, 0));
    background.setBrush(QPalette::Window, g);
    background.setColor(QPalette::WindowText, QColor(255, 255, 220));
    setPalette(background);
    setAutoFillBackground(true);

    freMetro = frame(QStringLiteral("freMetro"), QStringLiteral("Metropolitan Life"), this);
    place(freMetro, 240, 180, 7320, 2580);
    lblMetro = label(QStringLiteral("lblMetro"), QString(), freMetro);
    lblMetro->setWordWrap(true);
    place(lblMetro, 1500, 300, 5640, 870);
    // Its index, 0 to 2 for Small, Medium and Large, is the frame passed to metroRange.
    cmbBodyFrame = new QComboBox(freMetro);
    cmbBodyFrame->setObjectName(QStringLiteral("cmbBodyFrame"));
    place(cmbBodyFrame, 1500, 1320, 1500, 330);
    lblMetroExplain = label(QStringLiteral("lblMetroExplain"), QString(), freMetro);
    lblMetroExplain->setWordWrap(true);
    place(lblMetroExplain, 3120, 1320, 4000, 330);
    lblMetroResult = label(QStringLiteral("lblMetroResult"), QString(), freMetro);
    QFont bold = lblMetroResult->font();
    bold.setBold(true);
    lblMetroResult->setFont(bold);
    place(lblMetroResult, 3120, 1800, 4000, 330);
    place(picture(QStringLiteral("imgMetro"), freMetro, gradient(Qt::white, QColor(255, 204, 0), true)), 180, 360, 1140,
          1140);

    frePeoples = frame(QStringLiteral("frePeoples"), QStringLiteral("People's Choice"), this);
    place(frePeoples, 240, 2880, 7320, 1980);
    lblPeoplesChoice = label(QStringLiteral("lblPeoplesChoice"), QString(), frePeoples);
    lblPeoplesChoice->setWordWrap(true);
    place(lblPeoplesChoice, 1500, 300, 5640, 1050);
    lblPeoplesChoiceResult = label(QStringLiteral("lblPeoplesChoiceResult"), QString(), frePeoples);
    // Reuses the bold copy of lblMetroResult's font.
    lblPeoplesChoiceResult->setFont(bold);
    place(lblPeoplesChoiceResult, 1500, 1440, 4000, 330);
    place(picture(QStringLiteral("imgPeoples"), frePeoples, gradient(Qt::white, QColor(255, 153, 204), true)), 180, 360,
          1140, 1140);

    // A strip along the top, and a scale's pan drawn beside the buttons.
    strip(QStringLiteral("Image1"), this, 240, 45, 7320, 105);
    drawn(QStringLiteral("Image2"), this, DrawnPicture::Shape::Ellipse, QColor(255, 236, 210), QColor(200, 90, 120),
          QColor(255, 255, 220), 5820, 5040, 1740, 1155);

    cmdCalculate = new QPushButton(QStringLiteral("&Calculate"), this);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    place(cmdCalculate, 240, 5040, 1515, 1155);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, 1890, 5040, 1515, 1155);
    // No signal of cmbBodyFrame is connected: a different frame shows its range only on the next
    // Calculate.
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { cmdCalculate_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        trap(QStringLiteral("cmdCancel_Click"), [&](ErrorScope& s) {
            s.step(10);
            close();
        });
    });
}

void frmIdealWeight2::Form_Load()
{
    trap(QStringLiteral("Form_Load"), [&](ErrorScope& s) {
        s.step(10);
        setWindowTitle(QStringLiteral("More ideal weights: ") + G().gDietName);
        s.step(20);
        SetMetroFrame();
        s.step(30);
        SetPeoplesChoiceFrame();
        s.step(40);
        // Runs the calculation at once, so the sample results set above are replaced before the
        // window shows.
        cmdCalculate_Click();
    });
}

void frmIdealWeight2::SetMetroFrame()
{
    trap(QStringLiteral("SetMetroFrame"), [&](ErrorScope& s) {
        s.step(10);
        lblMetro->setText(
            QStringLiteral("These are desireable weights or weights with the lowest mortality rates as "
                           "defined by the Metropolitan Life Insurance (1983)."));
        s.step(20);
        lblMetroExplain->setText(QStringLiteral("body frame: your ideal weight is between: "));
        s.step(30);
        // A sample result, replaced or cleared by CalculateMetro.
        lblMetroResult->setText(QStringLiteral("185 - 198 lbs."));
        s.step(40);
        // The three items are added on each call.
        cmbBodyFrame->addItem(QStringLiteral("Small"));
        s.step(50);
        cmbBodyFrame->addItem(QStringLiteral("Medium"));
        s.step(60);
        cmbBodyFrame->addItem(QStringLiteral("Large"));
        s.step(70);
        cmbBodyFrame->setCurrentIndex(0);
    });
}

void frmIdealWeight2::SetPeoplesChoiceFrame()
{
    trap(QStringLiteral("SetPeoplesChoiceFrame"), [&](ErrorScope& s) {
        s.step(10);
        lblPeoplesChoice->setText(
            QStringLiteral("This calculation shows the average weight that other people of your Age, Health, Weight "
                           "and Gender ") +
            QStringLiteral("would describe as their ideal weight. According to the People's choice calc., your ideal "
                           "weight is: "));
        s.step(20);
        // A sample, replaced by CalculatePeoples or cleared when that fails.
        lblPeoplesChoiceResult->setText(QStringLiteral(" 185 lbs"));
    });
}

void frmIdealWeight2::cmdCalculate_Click()
{
    // Metro first, then People's Choice; each one keeps to its own labels.
    trapNamingFolder(QStringLiteral("cmdCalculate_Click"), [&](ErrorScope& s) {
        s.step(10);
        CalculateMetro();
        s.step(20);
        CalculatePeoples();
    });
}

void frmIdealWeight2::CalculateMetro()
{
    trap(QStringLiteral("CalculateMetro"), [&](ErrorScope& s) {
        s.step(10);
        const bool converted = ConvertHeightToInches();
        s.step(20);
        // The range is looked up only for a height that was converted; otherwise the result is
        // left empty.
        if (converted)
            GetMetroWeight();
        else
            lblMetroResult->clear();  // no range for a height that could not be read
    });
}

bool frmIdealWeight2::ConvertHeightToInches()
{
    bool converted = false;
    // A failed conversion must not look up the height of an earlier one.
    HeightInInches = 0;
    trap(QStringLiteral("ConvertHeightToInches"), [&](ErrorScope& s) {
        s.step(10);
        const bool metric = BodyCalc::isMetric(G().gMeasurementSys);
        s.step(metric ? 20 : 40);
        // Metric heights arrive as whole and part (for example metres and centimetres), and
        // imperial ones as feet and inches; both become whole inches.
        HeightInInches = BodyCalc::heightInInches(metric, BodyCalc::number(m_calculator->panel->txtHeightWhole->text()),
                                                  BodyCalc::number(m_calculator->panel->txtHeightPart->text()));
        // Reached only if the conversion ran to its end inside the trap.
        converted = true;
    });
    return converted;
}

void frmIdealWeight2::GetMetroWeight()
{
    trap(QStringLiteral("GetMetroWeight"), [&](ErrorScope& s) {
        s.step(10);
        const bool metric = BodyCalc::isMetric(G().gMeasurementSys);
        s.step(80);
        const bool male = m_calculator->panel->optMale->isChecked();
        // The step number shows which sex's table was used.
        s.step(male ? 90 : 1310);
        const auto range = BodyCalc::metroRange(male, HeightInInches, cmbBodyFrame->currentIndex());
        // metroRange gives no range for a height the table does not cover, and the label says so.
        if (range)
            lblMetroResult->setText(BodyCalc::metroText(*range, metric));
        else
            lblMetroResult->setText(QStringLiteral("Your height is outside the table."));
    });
}

void frmIdealWeight2::CalculatePeoples()
{
    bool shown = false;
    trap(QStringLiteral("CalculatePeoples"), [&](ErrorScope& s) {
        s.step(10);
        const bool metric = BodyCalc::isMetric(G().gMeasurementSys);
        const auto* p = m_calculator->panel;
        s.step(metric ? 30 : 70);
        const double whole = BodyCalc::number(p->txtHeightWhole->text());
        const double part = BodyCalc::number(p->txtHeightPart->text());
        const float bmi = BodyCalc::peoplesBmi(metric, whole, part, BodyCalc::number(p->txtWeight->text()));
        s.step(100);
        const bool male = p->optMale->isChecked();
        double age = 0;
        // The age box is read only for women; for men the age passed stays 0.
        if (!male) {
            s.step(130);
            age = BodyCalc::number(p->txtAge->text());
        }
        s.step(male ? 110 : 130);
        // The People's Choice weight comes back as finished text, unit included, for the label.
        const QString weight = BodyCalc::peoplesWeight(metric, male, whole, part, bmi, age);
        s.step(180);
        lblPeoplesChoiceResult->setText(weight);
        // Set only after the result label has been written, so a calculation that stops partway
        // leaves shown false.
        shown = true;
    });
    // The design's sample weight is no result: a failed calculation shows none.
    if (!shown) lblPeoplesChoiceResult->clear();
}
