/*
 * The daily caloric-needs window asks for sex, height, weight, age and one of four activity
 * levels, and shows a basal and an active calorie rate. The constructor builds the controls and
 * then loads them, and loading ends by running the calculation once, so results show before any
 * click. A calculation first lets the boxes refuse values too large for the arithmetic, then
 * converts height and weight into the HeightCms and WeightKgms members, derives the two rates into
 * BMR and BMRActive, and writes them to the result labels. Each method runs its steps, numbered,
 * inside the form's error trap.
 */
#include "calculators/frmDailyCaloricNeedsHK.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>

#include "app/GlobalVariables.h"
#include "calculators/BodyCalculations.h"
#include "platform/DrawnPicture.h"
#include "platform/Numbers.h"

using namespace CalcUi;

// Handed to the panel at construction; being static, it is shared by every window of this class
// and outlives each opening.
float frmDailyCaloricNeedsHK::CurrentWeight = 0;
// The panel receives its address, so the name it records stays after the window closes and is
// there for the next opening.
QString frmDailyCaloricNeedsHK::LastFocused;

namespace {
// Names the window's object, the error trap's scope and the panel's form option, so all three
// report under one name.
const QString kForm = QStringLiteral("frmDailyCaloricNeedsHK");
const ErrorTrap trap{kForm};
const QColor kCaption(213, 213, 255);
const QColor kInner(192, 255, 255);
const QColor kText(255, 255, 192);
}  // namespace

// Form_Load fills and reads the controls, so buildControls must run first.
frmDailyCaloricNeedsHK::frmDailyCaloricNeedsHK(QWidget* parent) : QWidget(parent)
{
    setObjectName(kForm);
    buildControls();
    Form_Load();
}

void frmDailyCaloricNeedsHK::buildControls()
{
    setFixedSize(655, 530);
    // Picture1 covers the whole window with a dark red vertical gradient, and every frame and
    // button is its child. The event filter installed below lets clicks on its bare background
    // reach the panel.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, 0, 655, 530);
    Picture1->setAutoFillBackground(true);
    QPalette background = Picture1->palette();
    QLinearGradient g(0, 0, 0, 530);
    g.setColorAt(0, QColor(90, 0, 0));
    g.setColorAt(1, QColor(30, 0, 0));
    background.setBrush(QPalette::Window, g);
    Picture1->setPalette(background);
    Picture1->installEventFilter(this);

    freIntroduction = frame(QStringLiteral("freIntroduction"), QStringLiteral("Intro"), Picture1);
    place(freIntroduction, 420, 390, 8955, 2205);
    lblIntro = label(QStringLiteral("lblIntro"), QString(), freIntroduction);
    lblIntro->setWordWrap(true);
    lblIntro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblIntro, 210, 300, 8655, 1815);

    freCalculator = frame(QStringLiteral("freCalculator"), QStringLiteral("Calculate"), Picture1);
    // A little taller than designed: the four activity options stand in two rows, since their
    // captions do not fit side by side.
    place(freCalculator, 390, 2730, 5175, 3525);
    InputPanel::Options options;
    options.form = kForm;
    // The panel builds the sex, height, weight and age frames; only their placement is decided
    // here.
    panel = new InputPanel(freCalculator, options, InputPanel::Names(), CurrentWeight, &LastFocused);
    place(panel->freGender, 270, 300, 2235, 870);
    place(panel->freHeight, 270, 1200, 2235, 945);
    place(panel->freWeight, 2640, 300, 2265, 1170);
    place(panel->freAge, 2640, 1500, 2265, 645);

    // The four options share one parent frame, so Qt's automatic exclusivity lets only one be
    // checked at a time.
    freActivityLevel = frame(QStringLiteral("freActivityLevel"), QStringLiteral("Activity factor"), freCalculator);
    place(freActivityLevel, 270, 2310, 4665, 1005);
    optSedentary = option(QStringLiteral("optSedentary"), QStringLiteral("Sedentary"), freActivityLevel);
    optLightlyActive = option(QStringLiteral("optLightlyActive"), QStringLiteral("Lightly active"), freActivityLevel);
    optMostActive = option(QStringLiteral("optMostActive"), QStringLiteral("Most Active"), freActivityLevel);
    optHeavyExercise = option(QStringLiteral("optHeavyExercise"), QStringLiteral("Heavy Exercise"), freActivityLevel);
    place(optSedentary, 150, 210, 2100, 345);
    place(optLightlyActive, 2390, 210, 2100, 345);
    place(optMostActive, 150, 570, 2100, 345);
    place(optHeavyExercise, 2390, 570, 2100, 345);

    freInterpretation = frame(QStringLiteral("freInterpretation"), QStringLiteral("Results"), Picture1);
    place(freInterpretation, 5730, 2730, 3645, 3525);
    lblResult = label(QStringLiteral("lblResult"), QString(), freInterpretation);
    lblResult->setWordWrap(true);
    lblResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblResult, 150, 360, 3345, 2160);
    lblResults = label(QStringLiteral("lblResults"), QStringLiteral("Calories Burned:"), freInterpretation);
    place(lblResults, 1860, 2550, 1600, 255);
    Line1 = new QFrame(freInterpretation);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    place(Line1, 120, 2820, 3360, 15);
    lblAtRest = label(QStringLiteral("lblAtRest"), QStringLiteral("At rest:"), freInterpretation);
    place(lblAtRest, 180, 2910, 780, 255);
    lblBMR = label(QStringLiteral("lblBMR"), QString(), freInterpretation);
    place(lblBMR, 960, 2895, 900, 255);
    lblActive = label(QStringLiteral("lblActive"), QStringLiteral("Active:"), freInterpretation);
    place(lblActive, 1890, 2910, 750, 255);
    lblBMRActive = label(QStringLiteral("lblBMRActive"), QString(), freInterpretation);
    place(lblBMRActive, 2640, 2895, 900, 255);

    // The results' ground, a strip above the buttons and a glowing disc beside them.
    DrawnPicture::backdrop(freInterpretation, QStringLiteral("Image1"), QColor(90, 0, 0), QColor(50, 0, 0));
    strip(QStringLiteral("Image2"), Picture1, 390, 6330, 8985, 120);
    drawn(QStringLiteral("Image3"), Picture1, DrawnPicture::Shape::Ellipse, QColor(255, 220, 120), QColor(170, 20, 0),
          QColor(255, 192, 192), 8220, 6510, 1155, 1155);

    cmdCalculate = new QPushButton(QStringLiteral("&Calculate"), Picture1);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    place(cmdCalculate, 390, 6510, 1515, 1155);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), Picture1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Tab reaches it, but a click takes no focus, so leaving never waits for the box being left to pass its check.
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    place(cmdCancel, 2055, 6510, 1515, 1155);

    // Tab reads the two columns of the panel as placed here: sex and height on the left, then weight
    // and age on the right.
    panel->tabWeightBeforeAge();

    // Three shades of text: captions of the outer frames, the controls inside them, and the intro
    // and result text.
    for (QGroupBox* f : {freIntroduction, freCalculator, freInterpretation}) setTextColour(f, kCaption);
    for (QWidget* w : std::initializer_list<QWidget*>{panel->freGender,
                                                      panel->freHeight,
                                                      panel->freWeight,
                                                      panel->freAge,
                                                      freActivityLevel,
                                                      panel->optMale,
                                                      panel->optFemale,
                                                      panel->chkOtherHeight,
                                                      panel->optCurrent,
                                                      panel->optStarting,
                                                      panel->optOther,
                                                      panel->chkOtherAge,
                                                      optSedentary,
                                                      optLightlyActive,
                                                      optMostActive,
                                                      optHeavyExercise,
                                                      panel->Label1,
                                                      lblAtRest,
                                                      lblActive,
                                                      panel->lblWeight,
                                                      panel->lblHeightWhole,
                                                      panel->lblHeightDecimal})
        setTextColour(w, kInner);
    for (QLabel* l : {lblIntro, lblResult, lblBMR, lblBMRActive}) setTextColour(l, kText);
    setTextColour(lblResults, QColor(192, 255, 192));
    setTextColour(Line1, QColor(255, 192, 192));

    connect(cmdCalculate, &QPushButton::clicked, this, [this] { cmdCalculate_Click(); });
    // Exit only closes the window; nothing is saved.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
}

// The order matters: the units label is set before the frames that show measures, the weight is
// looked up before its frame is set, and an activity is chosen before the first calculation reads
// it.
void frmDailyCaloricNeedsHK::Form_Load()
{
    trap(QStringLiteral("Form_Load"), [&](ErrorScope& s) {
        s.step(10);
        setWindowTitle(QStringLiteral("Caloric consumption calculator: ") + G().gDietName);
        s.step(20);
        setBackColour(freIntroduction, QColor(60, 0, 0));
        for (QWidget* w : {freCalculator, freInterpretation}) setBackColour(w, QColor(80, 0, 0));
        for (QWidget* w : std::initializer_list<QWidget*>{
                 panel->freGender, panel->freHeight, panel->freWeight, panel->freAge, freActivityLevel, panel->optMale,
                 panel->optFemale, panel->chkOtherHeight, panel->optCurrent, panel->optStarting, panel->optOther,
                 panel->chkOtherAge, optSedentary, optLightlyActive, optMostActive, optHeavyExercise})
            setBackColour(w, QColor(98, 0, 0));
        s.step(30);
        SetIntroLabel();
        s.step(40);
        panel->SetUnitsLabel();
        s.step(50);
        panel->SetGenderFrame();
        s.step(60);
        panel->SetHeightFrame();
        s.step(70);
        panel->SetAgeFrame();
        s.step(80);
        // The panel gets a function returning the diet's starting weight rather than the value
        // itself.
        panel->GetCurrentWeight([] { return G().gStartingWeight; });
        s.step(90);
        panel->SetWeightFrame();
        s.step(100);
        SetActivityFrame();
        s.step(110);
        // If the loaded values are refused, this returns early and the result labels stay empty.
        cmdCalculate_Click();
    });
}

void frmDailyCaloricNeedsHK::SetIntroLabel()
{
    trap(QStringLiteral("SetIntroLabel"), [&](ErrorScope& s) {
        s.step(10);
        lblIntro->setText(BodyCalc::caloricIntro());
    });
}

void frmDailyCaloricNeedsHK::SetActivityFrame()
{
    trap(QStringLiteral("SetActivityFrame"), [&](ErrorScope& s) {
        s.step(10);
        // Lightly active is the default choice, activity index 1.
        optLightlyActive->setChecked(true);
    });
}

// Returns true only when the lambda runs to its end. If the trap stops it early, HeightCms and
// WeightKgms keep their earlier values and the caller gets false.
bool frmDailyCaloricNeedsHK::ConvertVariables()
{
    bool converted = false;
    trap(QStringLiteral("ConvertVariables"), [&](ErrorScope& s) {
        s.step(10);
        const bool metric = BodyCalc::isMetric(G().gMeasurementSys);
        s.step(20);
        // Height comes from two boxes, a whole part and a fractional part, and is turned into
        // centimetres under the diet's measurement system.
        const float cm = BodyCalc::heightCms(metric, BodyCalc::number(panel->txtHeightWhole->text()),
                                             BodyCalc::number(panel->txtHeightPart->text()));
        s.step(30);
        const float kg = BodyCalc::weightKgms(metric, BodyCalc::number(panel->txtWeight->text()));
        s.step(40);
        // Both members are written together after both conversions succeed, so a failed conversion
        // never leaves one new and one old.
        HeightCms = cm;
        WeightKgms = kg;
        converted = true;
    });
    return converted;
}

int frmDailyCaloricNeedsHK::selectedActivity() const
{
    // Maps the checked option to 0 to 3 in screen order: Sedentary gives 0, Most Active gives 2.
    // Heavy Exercise is the fallback, so if nothing is checked the result is 3.
    return optSedentary->isChecked() ? 0 : optLightlyActive->isChecked() ? 1 : optMostActive->isChecked() ? 2 : 3;
}

// The panel's own checks come first. Then every box is parsed, unreadable text counting as 0, and
// caloricOverflow names the first input whose value would overflow the calculation, or None. A
// named box is refused with the too-large message and the calculation is not run.
bool frmDailyCaloricNeedsHK::inputsAccepted()
{
    if (!panel->accepts()) return false;
    const auto number = [](const ValidatedField* box) { return Numbers::parse(box->text()).value_or(0); };
    using Input = BodyCalc::CaloricInput;
    switch (BodyCalc::caloricOverflow(BodyCalc::isMetric(G().gMeasurementSys), panel->optMale->isChecked(),
                                      number(panel->txtHeightWhole), number(panel->txtHeightPart),
                                      number(panel->txtWeight), number(panel->txtAge),
                                      BodyCalc::activityFactor(selectedActivity()))) {
        case Input::None:
            return true;
        case Input::HeightWhole:
            return refuse(panel->txtHeightWhole, BodyCalc::kTooLarge);
        case Input::HeightPart:
            return refuse(panel->txtHeightPart, BodyCalc::kTooLarge);
        case Input::Weight:
            return refuse(panel->txtWeight, BodyCalc::kTooLarge);
        case Input::Age:
            return refuse(panel->txtAge, BodyCalc::kTooLarge);
    }
    // Reached only by an enumerator the switch does not list; such a value is accepted.
    return true;
}

void frmDailyCaloricNeedsHK::cmdCalculate_Click()
{
    // Typed entries the calculation cannot take are the boxes' to refuse, by every route to here.
    if (!inputsAccepted()) return;
    trap(QStringLiteral("cmdCalculate_Click"), [&](ErrorScope& s) {
        s.step(10);
        // A box that cannot be read has been reported; a result from earlier values would mislead.
        if (!ConvertVariables()) return;
        s.step(20);
        // Age is used as typed, with no unit conversion.
        const double age = BodyCalc::number(panel->txtAge->text());
        s.step(30);
        // The basal rate depends on sex, kilograms, centimetres and age. The active rate is
        // derived from that basal rate and the selected activity's factor.
        const qint16 bmr = BodyCalc::basalRate(panel->optMale->isChecked(), WeightKgms, HeightCms, age);
        s.step(40);
        const qint16 active = BodyCalc::activeRate(bmr, BodyCalc::activityFactor(selectedActivity()));
        // Stored in members because SetResultLabel reads them from there, so they must be set
        // before it runs.
        BMR = bmr;
        BMRActive = active;
        s.step(50);
        SetResultLabel();
    });
}

void frmDailyCaloricNeedsHK::SetResultLabel()
{
    trap(QStringLiteral("SetResultLabel"), [&](ErrorScope& s) {
        s.step(10);
        // The text summary comes from both rates, and each rate is also shown on its own next to
        // its caption.
        lblResult->setText(BodyCalc::caloricResult(BMR, BMRActive));
        s.step(20);
        lblBMR->setText(QString::number(BMR));
        s.step(30);
        lblBMRActive->setText(QString::number(BMRActive));
    });
}

// Only a left-button release on Picture1 at a point with no child widget goes to the panel. Clicks
// on controls are left to them, and the event always continues to the base filter, so it is never
// consumed here.
bool frmDailyCaloricNeedsHK::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the bare background, not on one of the controls it holds.
    if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease) {
        // The event type has just been checked, and a mouse button release arrives as a
        // QMouseEvent.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !Picture1->childAt(mouse->position().toPoint()))
            panel->Picture1_Click();
    }
    return QWidget::eventFilter(watched, event);
}
