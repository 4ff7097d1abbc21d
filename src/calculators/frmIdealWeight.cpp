/*
 * Draws the body-mass index of the entered height and weight on a scale of nine coloured bars
 * whose sizes, limits and legend depend on the chosen sex, with the weights at each limit and the
 * normal range. buildControls lays out the intro, the shared input panel and the buttons, and
 * buildScale adds the results scale and legend. Form_Load then fills the panel and texts and sets
 * m_loaded. After that, each route to SetBMIGraph (Calculate, a sex being chosen, More) first
 * passes inputsAccepted. The static CurrentWeight and LastFocused are handed to the panel, so they
 * outlive one opening of the window.
 */
#include "calculators/frmIdealWeight.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "app/GlobalVariables.h"
#include "calculators/BodyCalculations.h"
#include "calculators/frmIdealWeight2.h"
#include "platform/AppFont.h"
#include "platform/DrawnPicture.h"
#include "platform/Numbers.h"

using namespace CalcUi;

// Starts at 0 and is handed to each new window's panel.
float frmIdealWeight::CurrentWeight = 0;
QString frmIdealWeight::LastFocused;

namespace {
// The one name used as the window's object name, as the name of every trapped handler's scope and
// as the panel's form option.
const QString kForm = QStringLiteral("frmIdealWeight");
// Every handler below runs inside this trap under its own name, and s.step records the point it
// has reached.
const ErrorTrap trap{kForm, ErrorScope::Log};
const QColor kValueText(255, 221, 211);
const QColor kRowText(250, 234, 156);

// Turns the calculation module's Rgb triple into a QColor, channel for channel.
QColor qcolour(const BodyCalc::Rgb& c) { return QColor(c.red, c.green, c.blue); }

// A tick: a vertical line from (X1, Y1) to (X2, Y2) in twips, kept as the line's properties.
void setTick(QFrame* line, double x1, double x2, double y1, double y2)
{
    line->setProperty("X1", x1);
    line->setProperty("X2", x2);
    line->setProperty("Y1", y1);
    line->setProperty("Y2", y2);
    // Twips become pixels at 15 to one, so a tick from 1530 to 1590 sits at y 102 and is 4 px
    // tall. The width is always 1 px, and std::max keeps even a zero-length tick 1 px high.
    line->setGeometry(int(x1 / 15), int(y1 / 15), 1, std::max(1, int((y2 - y1) / 15)));
}

QLabel* textLabel(const QString& name, const QString& caption, QWidget* parent, const QColor& colour, double l,
                  double t, double w, double h)
{
    // Creates the label, sets its text colour and places it, so each results label is made in one
    // call.
    QLabel* l_ = label(name, caption, parent);
    setTextColour(l_, colour);
    place(l_, l, t, w, h);
    return l_;
}

}  // namespace

frmIdealWeight::frmIdealWeight(QWidget* parent) : QWidget(parent)
{
    setObjectName(kForm);
    buildControls();
    // The controls must exist before Form_Load fills them.
    Form_Load();
}

void frmIdealWeight::buildControls()
{
    setFixedSize(711, 561);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // The background fills the window exactly: nothing of it lies outside.
    Picture1->setGeometry(rect());
    // With auto-fill on, the palette's gradient below is painted behind every control on Picture1.
    Picture1->setAutoFillBackground(true);
    QPalette background = Picture1->palette();
    QLinearGradient g(0, 0, 0, 561);
    g.setColorAt(0, QColor(100, 0, 0));
    g.setColorAt(1, QColor(30, 0, 0));
    background.setBrush(QPalette::Window, g);
    background.setColor(QPalette::WindowText, QColor(213, 213, 255));
    Picture1->setPalette(background);
    // Routes Picture1's mouse events through eventFilter, which passes clicks on the bare
    // background to the panel.
    Picture1->installEventFilter(this);

    freIntro = frame(QStringLiteral("freIntro"), QStringLiteral("Intro"), Picture1);
    place(freIntro, 330, 210, 4575, 2115);
    lblIntro = label(QStringLiteral("lblIntro"), QString(), freIntro);
    lblIntro->setWordWrap(true);
    lblIntro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblIntro, 150, 240, 4305, 1725);

    freCalculate = frame(QStringLiteral("freCalculate"), QStringLiteral("Calculate"), Picture1);
    place(freCalculate, 5040, 210, 5265, 2115);
    InputPanel::Options options;
    options.form = kForm;
    options.log = Log::Text;
    options.boxLog = Log::AppPath;
    options.lastFocusOnCheck = false;
    // The panel is built over this window's static CurrentWeight and the address of LastFocused,
    // so the box left last is remembered across openings.
    panel = new InputPanel(freCalculate, options, InputPanel::Names(), CurrentWeight, &LastFocused);
    place(panel->freGender, 210, 210, 2055, 945);
    place(panel->freHeight, 2700, 210, 1905, 945);
    place(panel->freWeight, 210, 1170, 3165, 930);
    place(panel->freAge, 3570, 1170, 1515, 930);
    // These three options and the boxes below are placed by the window inside the panel's own
    // frames.
    place(panel->optStarting, 120, 270, 1000, 255);
    place(panel->optCurrent, 1140, 270, 1000, 255);
    place(panel->optOther, 2160, 270, 900, 255);
    place(panel->txtWeight, 120, 585, 645, 315);
    place(panel->lblWeight, 840, 615, 480, 255);
    place(panel->txtAge, 90, 225, 675, 315);
    place(panel->chkOtherAge, 120, 615, 855, 255);
    // Tab reads the panel's two rows as placed here: sex and height, then weight and age.
    panel->tabWeightBeforeAge();
    panel->txtAge->setToolTip(
        QStringLiteral("The age is used for the people's choice calculation in case of feminine gender - see more."));
    // toggled fires for the button being cleared as well as the one being set; testing on draws
    // the graph once per change of sex.
    connect(panel->optMale, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            trap(QStringLiteral("optMale_Click"), [&](ErrorScope& s) {
                s.step(10);
                // Before Form_Load ends, m_loaded is false and a toggle draws without the check.
                // Afterwards, an entry that is refused leaves the graph as it was.
                if (m_loaded && !inputsAccepted()) return;
                SetBMIGraph();
            });
    });
    connect(panel->optFemale, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            trap(QStringLiteral("optFemale_Click"), [&](ErrorScope& s) {
                s.step(10);
                if (m_loaded && !inputsAccepted()) return;
                SetBMIGraph();
            });
    });

    // The scale is built after the panel and before the buttons, all on Picture1.
    buildScale();

    cmdCalculate = new QPushButton(QStringLiteral("&Calculate"), Picture1);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    place(cmdCalculate, 360, 6810, 1515, 1155);
    cmdMore = new QPushButton(QStringLiteral("&More"), Picture1);
    cmdMore->setObjectName(QStringLiteral("cmdMore"));
    place(cmdMore, 2010, 6810, 1515, 1155);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), Picture1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Tab reaches it, but a click takes no focus, so leaving never waits for the box being left to pass its check.
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    place(cmdCancel, 3660, 6810, 1515, 1155);
    strip(QStringLiteral("Image1"), Picture1, 330, 6480, 4815, 165);

    // Calculate goes through CalculateBMI, which checks the entries before drawing.
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { CalculateBMI(); });
    connect(cmdMore, &QPushButton::clicked, this, [this] { cmdMore_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        trap(QStringLiteral("cmdCancel_Click"), [&](ErrorScope& s) {
            s.step(10);
            close();
        });
    });
}

void frmIdealWeight::buildScale()
{
    freResults = frame(QStringLiteral("freResults"), QStringLiteral("Results"), Picture1);
    place(freResults, 330, 2340, 9975, 2985);
    setBackColour(freResults, QColor(107, 0, 0));
    setTextColour(freResults, QColor(213, 213, 255));
    lblBMI = textLabel(QStringLiteral("lblBMI"), QString(), freResults, QColor(255, 255, 192), 240, 285, 7000, 255);
    Label2 = textLabel(QStringLiteral("Label2"), QStringLiteral("BMI is Body Mass Index"), freResults,
                       QColor(255, 255, 192), 8010, 285, 1900, 255);
    lblBMIWeightUnit =
        textLabel(QStringLiteral("lblBMIWeightUnit"), QString(), freResults, Qt::white, 9420, 480, 500, 225);
    // The first row's texts stand at the top of their boxes, clear of the unit below.
    for (QLabel* l : {lblBMI, Label2}) l->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Builds one bar, value label, weight label and tick for each of the nine categories. Their
    // lefts and widths are only set later by SetBMIGraph.
    for (int i = 0; i < kCategories; ++i) {
        // Each bar fades from white to its category colour; category 4 starts from a slightly
        // off-white instead.
        const QPixmap bar =
            gradient(i == 4 ? QColor(248, 247, 240) : QColor(Qt::white), qcolour(BodyCalc::bmiColour(i)));
        imgBMI[i] = picture(QStringLiteral("imgBMI(%1)").arg(i), freResults, bar);
        place(imgBMI[i], 240, 1260, 100, 255);
        // Labels alternate sides of the bar: even categories get theirs below (1680 and 1890), odd
        // ones above (900 and 690), which keeps neighbouring labels apart.
        const bool even = i % 2 == 0;
        lblBMIValue[i] = textLabel(QStringLiteral("lblBMIValue(%1)").arg(i), QString(), freResults, kValueText, 0,
                                   even ? 1680 : 900, 1065, 225);
        lblWeights[i] = textLabel(QStringLiteral("lblWeights(%1)").arg(i), QString(), freResults, Qt::white, 0,
                                  even ? 1890 : 690, 1065, 225);
        for (QLabel* l : {lblBMIValue[i], lblWeights[i]}) {
            l->setAlignment(Qt::AlignCenter);
            fitToText(l);
        }
        lnePosition[i] = new QFrame(freResults);
        lnePosition[i]->setObjectName(QStringLiteral("lnePosition(%1)").arg(i));
        lnePosition[i]->setAutoFillBackground(true);
        setBackColour(lnePosition[i], QColor(255, 255, 192));
        // The tick's top follows the same alternation: 1530 for category 0, 1500 for the other
        // even ones, 1170 for 1 and 3, and 1200 for 5 and 7. Every tick is 60 twips long.
        const double y1 = i == 0 ? 1530 : even ? 1500 : (i == 1 || i == 3) ? 1170 : 1200;
        setTick(lnePosition[i], 0, 0, y1, y1 + 60);
    }
    // A 16 by 16 marker shaded red, pale yellow, red from left to right; it shows the current BMI
    // on the scale.
    QPixmap marker(16, 16);
    {
        QLinearGradient g(0, 0, 16, 0);
        g.setColorAt(0, Qt::red);
        g.setColorAt(0.5, QColor(255, 254, 152));
        g.setColorAt(1, Qt::red);
        QPainter p(&marker);
        p.fillRect(marker.rect(), g);
    }
    imgCurrentBMI = picture(QStringLiteral("imgCurrentBMI"), freResults, marker);
    place(imgCurrentBMI, 3510, 1260, 105, 255);
    // The same pointer image serves the triangle under the scale and the key beside the
    // current-BMI text.
    const QPixmap pointer = gradient(QColor(255, 140, 0), QColor(255, 255, 0));
    imgTriangle = picture(QStringLiteral("imgTriangle"), freResults, pointer);
    place(imgTriangle, 3360, 2100, 345, 195);
    lblNormal = textLabel(QStringLiteral("lblNormal"), QStringLiteral("Normal"), freResults, QColor(255, 255, 192),
                          2550, 1530, 465, 165);
    lblNormal->setAlignment(Qt::AlignCenter);
    // Small, to sit in its box under the narrow normal bar.
    lblNormal->setFont(AppFont::sized(6));
    fitToText(lblNormal);
    // Two 15-twip rules across the results frame, at 2400 and 2460, divide the scale from the row
    // below.
    for (auto [name, colour, y] :
         {std::tuple{"Line2", QColor(0, 204, 255), 2400}, std::tuple{"Line1", QColor(255, 255, 204), 2460}}) {
        auto* rule = new QFrame(freResults);
        rule->setObjectName(QString::fromLatin1(name));
        setBackColour(rule, colour);
        place(rule, 270, y, 9410, 15);
    }
    QLabel* key = picture(QStringLiteral("Image2"), freResults, pointer);
    place(key, 120, 2595, 345, 195);
    const QColor bmiText(237, 208, 238);
    Label3 = textLabel(QStringLiteral("Label3"), QStringLiteral("Current BMI = "), freResults, bmiText, 480, 2580, 1335,
                       255);
    lblCurrentBMI = textLabel(QStringLiteral("lblCurrentBMI"), QString(), freResults, bmiText, 1770, 2580, 675, 255);
    Label4 = textLabel(QStringLiteral("Label4"), QStringLiteral("Your normal weight is between:"), freResults, kRowText,
                       5130, 2580, 2925, 255);
    lblNormalWeightMin =
        textLabel(QStringLiteral("lblNormalWeightMin"), QString(), freResults, kRowText, 7890, 2580, 675, 255);
    Label5 = textLabel(QStringLiteral("Label5"), QStringLiteral("to"), freResults, kRowText, 8520, 2580, 255, 255);
    lblNormalWeightMax =
        textLabel(QStringLiteral("lblNormalWeightMax"), QString(), freResults, kRowText, 8760, 2580, 585, 255);
    lblCurrentWeightUnit =
        textLabel(QStringLiteral("lblCurrentWeightUnit"), QString(), freResults, kRowText, 9330, 2595, 345, 225);
    // At their designed lefts the boxes leave a weight with its unit ("118.5 lbs.") less room than the
    // application face takes: the row is set in its narrow cut, a little smaller, so that no text runs into the next.
    for (QLabel* l : {lblNormalWeightMin, Label5, lblNormalWeightMax, lblCurrentWeightUnit})
        l->setFont(AppFont::named(QStringLiteral("Liberation Sans Narrow"), 7.5));
    for (QLabel* l : {lblNormalWeightMin, lblNormalWeightMax, lblCurrentWeightUnit}) fitToText(l);

    freLegend = frame(QStringLiteral("freLegend"), QStringLiteral("BMI Legend"), Picture1);
    place(freLegend, 330, 5340, 9975, 975);
    setBackColour(freLegend, QColor(115, 0, 0));
    DrawnPicture::backdrop(freLegend, QStringLiteral("imgBMILegend"), QColor(125, 0, 0), QColor(85, 0, 0));
    setTextColour(freLegend, QColor(213, 213, 255));
    // Legend positions by category: columns start at 180, 2590, 5000 and 7410, two categories
    // each. Entry 2 is never read, since that category is placed in the results row.
    const double swatchLefts[] = {180, 180, 0, 2590, 2590, 5000, 5000, 7410, 7410};
    const double labelLefts[] = {630, 630, 0, 3060, 3060, 5490, 5490, 7920, 7920};
    for (int i = 0; i < kCategories; ++i) {
        const QPixmap swatch =
            gradient(i == 4 ? QColor(248, 247, 240) : QColor(Qt::white), qcolour(BodyCalc::bmiColour(i)));
        // Category 2's swatch and label sit in the results frame, beside the normal-weight row,
        // instead of in the legend.
        const bool inResults = i == 2;
        QWidget* holder = inResults ? static_cast<QWidget*>(freResults) : freLegend;
        Image5[i] = picture(QStringLiteral("Image5(%1)").arg(i), holder, swatch);
        lblLegend[i] = textLabel(QStringLiteral("lblLegend(%1)").arg(i), QString(), holder,
                                 inResults ? kRowText : QColor(Qt::white), 0, 0, 1875, 195);
        fitToText(lblLegend[i]);
        if (inResults) {
            place(Image5[i], 2640, 2595, 435, 225);
            place(lblLegend[i], 3150, 2610, 1875, 195);
        } else {
            // Categories 0, 3, 5 and 7 take the upper legend row (330); the others take the lower
            // one (600).
            const bool first = i == 0 || i == 3 || i == 5 || i == 7;
            place(Image5[i], swatchLefts[i], first ? 330 : 600, 435, 225);
            place(lblLegend[i], labelLefts[i], first ? 345 : 615, 1875, 195);
        }
    }
}

void frmIdealWeight::Form_Load()
{
    // The steps run in order: title, intro, units, height, age, current weight, weight frame, sex,
    // then the BMI frame texts.
    trap(QStringLiteral("Form_Load"), [&](ErrorScope& s) {
        s.step(10);
        setWindowTitle(QStringLiteral("Ideal weight calculator: ") + G().gDietName);
        s.step(20);
        SetIntroLabel();
        s.step(30);
        panel->SetUnitsLabel();
        s.step(40);
        panel->SetHeightFrame();
        s.step(50);
        panel->SetAgeFrame();
        s.step(60);
        // This window's "Current" is the journal's weight alone: no fall-back to the starting weight.
        panel->GetCurrentWeight({});
        s.step(70);
        panel->SetWeightFrame();
        s.step(80);
        panel->SetGenderFrame();
        s.step(90);
        SetBMIFrame();
    });
    // Only from here on do sex changes run inputsAccepted before drawing.
    m_loaded = true;
}

bool frmIdealWeight::inputsAccepted()
{
    // The panel's own check runs first; only entries it accepts go on to the calculation's check.
    if (!panel->accepts()) return false;
    using Problem = BodyCalc::BodyInputProblem;
    // idealWeightProblem names at most one box at fault, with its message. Each case hands that
    // box and message to refuse, whose result is returned.
    const Problem problem = BodyCalc::idealWeightProblem(
        BodyCalc::isMetric(G().gMeasurementSys), panel->optMale->isChecked(), panel->txtHeightWhole->text(),
        panel->txtHeightPart->text(), panel->txtWeight->text(), panel->txtAge->text());
    switch (problem.box) {
        case Problem::None:
            return true;
        case Problem::HeightWhole:
            return refuse(panel->txtHeightWhole, problem.message);
        case Problem::HeightPart:
            return refuse(panel->txtHeightPart, problem.message);
        case Problem::Weight:
            return refuse(panel->txtWeight, problem.message);
        case Problem::Age:
            return refuse(panel->txtAge, problem.message);
    }
    // Reached only for a box value outside the listed cases, which counts as accepted.
    return true;
}

void frmIdealWeight::SetIntroLabel()
{
    trap(QStringLiteral("SetIntroLabel"), [&](ErrorScope& s) {
        s.step(10);
        lblIntro->setText(
            QStringLiteral("How much should weigh? We refer to your ideal weight as the weight "
                           "you should weigh to be healthy, not necessarily to look shapely. This "
                           "weight depends on your gender, height and in some cases, age. The "
                           "range in values reveals the difference more bones and muscles can "
                           "make, since they weigh more than fat."));
    });
}

void frmIdealWeight::SetBMIFrame()
{
    trap(QStringLiteral("SetBMIFrame"), [&](ErrorScope& s) {
        s.step(10);
        // Fixed text; the numbers are filled in by SetBMIGraph.
        lblBMI->setText(
            QStringLiteral("This shows your medically recommended weight and how your present weight rates."));
        s.step(20);
        // The unit follows the program's measurement system; it is read again on each draw.
        lblBMIWeightUnit->setText(BodyCalc::isMetric(G().gMeasurementSys) ? QStringLiteral("kgs.")
                                                                          : QStringLiteral("lbs."));
    });
}

void frmIdealWeight::CalculateBMI()
{
    // Typed entries the calculation cannot take are the boxes' to refuse, by every route to here.
    if (!inputsAccepted()) return;
    // The trap is entered only after the entries have passed.
    trap(QStringLiteral("CalculateBMI"), [&](ErrorScope& s) {
        s.step(10);
        SetBMIGraph();
    });
}

void frmIdealWeight::SetBMIGraph()
{
    trap(QStringLiteral("SetBMIGraph"), [&](ErrorScope& s) {
        s.step(10);
        const bool metric = BodyCalc::isMetric(G().gMeasurementSys);
        // The step number differs by unit system, so the recorded point also shows which branch
        // ran.
        s.step(metric ? 20 : 50);
        const QString unit = BodyCalc::weightUnit(metric);
        s.step(metric ? 30 : 60);
        // The BMI comes from the three box texts read as numbers, in the units of the measurement
        // system.
        const float bmi =
            BodyCalc::bmiOf(metric, BodyCalc::number(panel->txtHeightWhole->text()),
                            BodyCalc::number(panel->txtHeightPart->text()), BodyCalc::number(panel->txtWeight->text()));
        s.step(80);
        s.step(270);
        const bool male = panel->optMale->isChecked();
        // The category limits, the legend texts and the layout all depend on the sex. The layout
        // also depends on the BMI, which moves the marker and the pointer.
        const auto limits = BodyCalc::bmiLimits(male);
        s.step(320);
        const auto legend = BodyCalc::bmiLegend(male);
        // Every left, width and tick position drawn below comes from this one layout.
        const BodyCalc::BmiLayout layout = BodyCalc::bmiLayout(male, bmi);
        for (int i = 0; i < kCategories; ++i) {
            s.step(i == 0 ? 530 : 430);
            setLeft(imgBMI[i], layout.barLeft[i]);
            s.step(i == 0 ? 540 : 440);
            setWidth(imgBMI[i], layout.barWidth[i]);
            s.step(640);
            // Each value label shows its category's limit, and its weight label shows the weight
            // that limit gives at the entered height (through Getweight).
            lblBMIValue[i]->setText(Numbers::singleText(limits[i]) + QStringLiteral(" BMI = "));
            s.step(650);
            lblWeights[i]->setText(Numbers::singleText(Getweight(limits[i])) + QLatin1Char(' ') + unit);
            s.step(660);
            setLeft(lblBMIValue[i], layout.labelLeft[i]);
            s.step(670);
            setLeft(lblWeights[i], layout.labelLeft[i]);
            s.step(680);
            // Only the tick's x moves. Its Y1 and Y2 are read back from the properties setTick
            // stored in buildScale.
            setTick(lnePosition[i], layout.tickX[i], layout.tickX[i], lnePosition[i]->property("Y1").toDouble(),
                    lnePosition[i]->property("Y2").toDouble());
            s.step(700);
            lblLegend[i]->setText(legend[i]);
            // Legend texts change with sex, so each label is fitted to its new text.
            fitToText(lblLegend[i]);
        }
        s.step(460);
        setLeft(imgCurrentBMI, layout.markerLeft);
        s.step(470);
        setLeft(imgTriangle, layout.pointerLeft);
        s.step(715);
        setLeft(lblNormal, layout.normalLeft);
        s.step(720);
        // The current BMI is shown with the pattern ##0.00, that is, two decimals.
        lblCurrentBMI->setText(Numbers::format(double(bmi), QStringLiteral("##0.00")));
        s.step(730);
        // The normal range copies the weights shown for limits 1 and 2. Those labels are filled in
        // the loop above, so this must come after it.
        lblNormalWeightMin->setText(lblWeights[1]->text());
        s.step(740);
        lblNormalWeightMax->setText(lblWeights[2]->text());
        s.step(750);
        lblCurrentWeightUnit->setText(unit);
        // Refitted because the texts' lengths change with the number and the unit.
        for (QLabel* l : {lblNormalWeightMin, lblNormalWeightMax, lblCurrentWeightUnit}) fitToText(l);
    });
}

float frmIdealWeight::Getweight(float limit)
{
    // Stays 0 if the trapped calculation stops before assigning.
    float weight = 0;
    trap(QStringLiteral("Getweight"), [&](ErrorScope& s) {
        s.step(10);
        const bool metric = BodyCalc::isMetric(G().gMeasurementSys);
        s.step(metric ? 20 : 40);
        // The height is passed as the box texts, and the weight is what that height gives at the
        // given BMI limit.
        weight = BodyCalc::weightAtBmi(metric, panel->txtHeightWhole->text(), panel->txtHeightPart->text(), limit);
    });
    return weight;
}

void frmIdealWeight::cmdMore_Click()
{
    // More opens only for entries that pass the same check as Calculate.
    if (!inputsAccepted()) return;
    trap(QStringLiteral("cmdMore_Click"), [&](ErrorScope& s) {
        s.step(10);
        // The further window reads its entries from this window's panel.
        frmIdealWeight2::Open(this);
    });
}

bool frmIdealWeight::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the bare background, not on one of the controls it holds.
    if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // childAt returns null only where no child control lies under the point.
        if (mouse->button() == Qt::LeftButton && !Picture1->childAt(mouse->position().toPoint()))
            panel->Picture1_Click();
    }
    // The event is always passed on; the filter never consumes it.
    return QWidget::eventFilter(watched, event);
}
