/*
 * Builds the weight-loss planning window and runs its events. A start weight and a start date are
 * each chosen from options or typed in, and three sliders sit in a frame whose checked mode option
 * picks which value is computed. The plan object m_plan reads and writes the widgets through text,
 * setText, slider, position, setPosition, mode and unit, keyed by PlanField and PlanSlider. Many
 * handlers end by re-running the plan's slider and result sequence, and the Loading flag holds
 * that back while Form_Load sets the defaults. Saving copies the goal into PlanStore and the
 * shared globals from G().
 */
#include "weightplan/frmPlanWeightLoss.h"

#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "app/BodyColumns.h"
#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "app/frmMessage.h"
#include "diets/DietLogic.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/DrawnPicture.h"
#include "platform/Numbers.h"
#include "platform/RandomSource.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"
#include "platform/WindowParts.h"
#include "weightplan/GoalSlider.h"
#include "weightplan/PlanStore.h"

namespace {
// The same string is given to trap, which every handler below calls with its own name and a body
// that marks numbered steps through its ErrorScope.
const QString kForm = QStringLiteral("frmPlanWeightLoss");
const ErrorTrap trap{kForm};

// The new button is owned by parent through Qt's parent-child tree. Radio buttons are
// auto-exclusive by default, so the buttons sharing freWeight, freDate or Frame1 each form one
// group in which checking one unchecks the others.
QRadioButton* option(const QString& name, const QString& text, QWidget* parent, const QRect& geometry)
{
    auto* o = new QRadioButton(text, parent);
    o->setObjectName(name);
    o->setGeometry(geometry);
    return o;
}

// Runs an option's handling only when it becomes selected, as the window relies on.
template <class Handler>
void onSelected(QRadioButton* button, Handler handler)
{
    // toggled fires for both checking and unchecking, so a switch emits false for the old button
    // and true for the new one. Filtering on true runs each handler once per selection, including
    // selections made with setChecked from code. Using button as context ends the connection when
    // the button is deleted.
    QObject::connect(button, &QRadioButton::toggled, button, [handler](bool on) {
        if (on) handler();
    });
}
}  // namespace

// buildControls must run first because Form_Load writes to the controls it creates.
// WA_DeleteOnClose makes close, as in cmdCancel_Click, delete the window.
frmPlanWeightLoss::frmPlanWeightLoss(QWidget* parent) : QWidget(parent)
{
    setObjectName(kForm);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    Form_Load();
}

void frmPlanWeightLoss::buildControls()
{
    // The layout is in twips, divided by kTwipsPerPixel with integer division. With 15 twips per
    // pixel the window is 676 by 476 pixels.
    setFixedSize(10140 / kTwipsPerPixel, 7140 / kTwipsPerPixel);
    Picture11 = new QWidget(this);
    Picture11->setObjectName(QStringLiteral("Picture11"));
    // Picture11 covers the whole client area, so clicks on the background reach the event filter
    // and Picture11_Click.
    Picture11->setGeometry(rect());
    Picture11->installEventFilter(this);

    // Start weight and start date.
    freOptions = WindowParts::addFrame(Picture11, QStringLiteral("freOptions"), QStringLiteral("Starting Data"),
                                       twips(120, 60, 3900, 3840));
    freWeight = WindowParts::addFrame(freOptions, QStringLiteral("freWeight"), QStringLiteral("Starting Weight"),
                                      twips(120, 300, 3660, 1620));
    optStartingWeight =
        option(QStringLiteral("optStartingWeight"), QStringLiteral("Starting"), freWeight, twips(120, 300, 1500, 330));
    optCurrentWeight =
        option(QStringLiteral("optCurrentWeight"), QStringLiteral("Current"), freWeight, twips(120, 720, 1500, 330));
    optOtherWeight =
        option(QStringLiteral("optOtherWeight"), QStringLiteral("Other"), freWeight, twips(120, 1140, 1500, 330));
    txtWeight = new ValidatedField(QStringLiteral("txtWeight"), freWeight);
    txtWeight->setGeometry(twips(1740, 690, 1200, 375));
    lblWeight = WindowParts::addLabel(freWeight, QStringLiteral("lblWeight"), QString(), twips(3000, 720, 600, 330));

    freDate = WindowParts::addFrame(freOptions, QStringLiteral("freDate"), QStringLiteral("Starting Date"),
                                    twips(120, 2040, 3660, 1620));
    optDietStartDate =
        option(QStringLiteral("optDietStartDate"), QStringLiteral("Use default"), freDate, twips(120, 300, 1560, 330));
    optToday = option(QStringLiteral("optToday"), QStringLiteral("Use today"), freDate, twips(120, 720, 1560, 330));
    optOtherDate =
        option(QStringLiteral("optOtherDate"), QStringLiteral("Use other"), freDate, twips(120, 1140, 1500, 330));
    DTPDietStartDate = new DateEdit(freDate);
    DTPDietStartDate->setObjectName(QStringLiteral("DTPDietStartDate"));
    DTPDietStartDate->setGeometry(twips(1740, 690, 1800, 375));
    DTPDietStartDate->setCalendarPopup(true);
    // With keyboard tracking off, dateChanged is emitted when typing finishes rather than on each
    // keystroke. This keeps half-typed dates away from DTPDietStartDate_Change, which can move the
    // shared goal date.
    DTPDietStartDate->setKeyboardTracking(false);
    DTPDietStartDate->setDisplayFormat(PlanText::dateFormat());

    lblStartWeight =
        WindowParts::addLabel(Picture11, QStringLiteral("lblStartWeight"), QString(), twips(240, 3960, 3780, 300));
    lblStartDate =
        WindowParts::addLabel(Picture11, QStringLiteral("lblStartDate"), QString(), twips(240, 4290, 3780, 300));

    // The sliders with their modes and readings.
    Frame1 = WindowParts::addFrame(Picture11, QStringLiteral("Frame1"), QStringLiteral("Calculate"),
                                   twips(4140, 60, 5880, 4230));
    optGoalWeight = option(QStringLiteral("optGoalWeight"), QStringLiteral("Calculate goal weight"), Frame1,
                           twips(150, 240, 3225, 315));
    optGoalDate = option(QStringLiteral("optGoalDate"), QStringLiteral("Calculate date to goal"), Frame1,
                         twips(150, 1400, 3225, 315));
    optRateLoss = option(QStringLiteral("optRateLoss"), QStringLiteral("Calculate weight loss rate"), Frame1,
                         twips(150, 2565, 3225, 315));
    // Each slider is named from its stem: Weight gives pctWeightSlider, pctWeightBack and
    // lneWeightRail. top is in twips and converted like the rest of the layout.
    const auto makeSlider = [this](const QString& stem, const QString& tag, int step, GoalSlider::Snap snap,
                                   bool everyKey, int top) {
        auto* s = new GoalSlider({QStringLiteral("pct") + stem + QStringLiteral("Slider"),
                                  QStringLiteral("pct") + stem + QStringLiteral("Back"),
                                  QStringLiteral("lne") + stem + QStringLiteral("Rail"), tag, step, snap, everyKey},
                                 Frame1);
        s->move(150 / kTwipsPerPixel, top / kTwipsPerPixel);
        return s;
    };
    pctWeightBack = makeSlider(QStringLiteral("Weight"), QStringLiteral("W"), 5, GoalSlider::Snap::Weight, true, 570);
    pctDateBack = makeSlider(QStringLiteral("Date"), QStringLiteral("D"), 1, GoalSlider::Snap::Date, false, 1732);
    pctRateBack = makeSlider(QStringLiteral("Rate"), QStringLiteral("R"), 10, GoalSlider::Snap::None, false, 2895);
    // Each slider's hooks tie it to its own mode option and goal label update, plus the plan's
    // shared SetSliders and SetResults, so all three sliders drive the same plan.
    pctWeightBack->setHooks({[this] { return optGoalWeight->isChecked(); }, [this] { m_plan.UpdateGoalWeightLbl(); },
                             [this] { m_plan.SetSliders(); }, [this](const QString& t) { m_plan.SetResults(t); }});
    pctDateBack->setHooks({[this] { return optGoalDate->isChecked(); }, [this] { m_plan.UpdateGoalDateLbl(); },
                           [this] { m_plan.SetSliders(); }, [this](const QString& t) { m_plan.SetResults(t); }});
    pctRateBack->setHooks({[this] { return optRateLoss->isChecked(); }, [this] { m_plan.UpdateGoalRateLbl(); },
                           [this] { m_plan.SetSliders(); }, [this](const QString& t) { m_plan.SetResults(t); }});
    // Any change of mode makes every slider run followLock. A switch unchecks one option and
    // checks another, so this runs on both signals.
    for (QRadioButton* computed : {optGoalWeight, optGoalDate, optRateLoss})
        connect(computed, &QRadioButton::toggled, this, [this] {
            for (GoalSlider* s : {pctWeightBack, pctDateBack, pctRateBack}) s->followLock();
        });

    lblGoalWeight =
        WindowParts::addLabel(Frame1, QStringLiteral("lblGoalWeight"), QString(), twips(3525, 720, 1050, 330));
    lblWeightlblUnits =
        WindowParts::addLabel(Frame1, QStringLiteral("lblWeightlblUnits"), QString(), twips(4620, 720, 1140, 330));
    lblGoalDate = WindowParts::addLabel(Frame1, QStringLiteral("lblGoalDate"), QString(), twips(3525, 1880, 2250, 330));
    lblGoalRate = WindowParts::addLabel(Frame1, QStringLiteral("lblGoalRate"), QString(), twips(3525, 2940, 750, 330));
    lblRateGoalUnits =
        WindowParts::addLabel(Frame1, QStringLiteral("lblRateGoalUnits"), QString(), twips(4320, 2940, 1440, 330));
    lblGoalRateCalWeek =
        WindowParts::addLabel(Frame1, QStringLiteral("lblGoalRateCalWeek"), QString(), twips(3525, 3270, 750, 330));
    lblGoalRateCalweekUnits = WindowParts::addLabel(Frame1, QStringLiteral("lblGoalRateCalweekUnits"), QString(),
                                                    twips(4320, 3270, 1440, 330));
    lblGoalRateCalDays =
        WindowParts::addLabel(Frame1, QStringLiteral("lblGoalRateCalDays"), QString(), twips(3525, 3600, 750, 330));
    lblGoalRateCalDaysUnits = WindowParts::addLabel(Frame1, QStringLiteral("lblGoalRateCalDaysUnits"), QString(),
                                                    twips(4320, 3600, 1440, 330));

    lblInof =
        WindowParts::addLabel(Picture11, QStringLiteral("lblInof"),
                              QStringLiteral("*For more precision set focus on slider and use left and right arrows."),
                              twips(4140, 4320, 5880, 480));
    lblInof->setWordWrap(true);
    freResults = WindowParts::addFrame(Picture11, QStringLiteral("freResults"), QStringLiteral("Results"),
                                       twips(120, 4800, 9900, 1440));
    lblResult = WindowParts::addLabel(freResults, QStringLiteral("lblResult"), QString(), twips(150, 330, 9600, 1020));
    lblResult->setWordWrap(true);
    lblResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label3 = WindowParts::addLabel(Picture11, QStringLiteral("Label3"),
                                   QStringLiteral("Recommended weight loss : no more than two pounds per week show me"),
                                   twips(120, 6360, 5000, 600));
    Label3->setWordWrap(true);
    cmdShow = WindowParts::addButton(Picture11, QStringLiteral("cmdShow"), QStringLiteral("&Show me"),
                                     twips(5220, 6360, 1380, 480));
    cmdUpdate = WindowParts::addButton(Picture11, QStringLiteral("cmdUpdate"), QStringLiteral("&Save goal"),
                                       twips(6840, 6360, 1500, 480));
    cmdCancel = WindowParts::addButton(Picture11, QStringLiteral("cmdCancel"), QStringLiteral("&Exit"),
                                       twips(8520, 6360, 1500, 480));

    // Soft grounds for the three main frames and a strip under the start sentences.
    DrawnPicture::backdrop(freOptions, QStringLiteral("Image1"), QColor(236, 242, 250), QColor(206, 220, 238));
    DrawnPicture::backdrop(Frame1, QStringLiteral("Image2"), QColor(238, 246, 238), QColor(208, 228, 208));
    DrawnPicture::backdrop(freResults, QStringLiteral("Image3"), QColor(250, 247, 234), QColor(236, 226, 198));
    (new DrawnPicture(Picture11, QStringLiteral("Image4"), twips(240, 4650, 3780, 90)))
        ->fill(QColor(70, 120, 170), QColor(170, 200, 225), DrawnPicture::Direction::Across);

    // Handlers run on selection whether a user clicks or code calls setChecked, which Form_Load
    // and the refusal follow-ups rely on.
    onSelected(optStartingWeight, [this] { optStartingWeight_Click(); });
    onSelected(optCurrentWeight, [this] { optCurrentWeight_Click(); });
    onSelected(optOtherWeight, [this] { optOtherWeight_Click(); });
    onSelected(optDietStartDate, [this] { optDietStartDate_Click(); });
    onSelected(optToday, [this] { optToday_Click(); });
    onSelected(optOtherDate, [this] { optOtherDate_Click(); });
    // Runs on every text change, including setText from the option handlers, so the Calculate
    // frame's enabled state is re-derived each time the box changes.
    connect(txtWeight, &QLineEdit::textChanged, this, &frmPlanWeightLoss::txtWeight_Change);
    // txtWeight_Validate returns an empty string to accept and refusal text otherwise. Messages
    // reach the user through showRefusal, which also runs any follow-up the check left in
    // m_afterRefusal.
    txtWeight->setCheck([this](const QString& text) { return txtWeight_Validate(text); });
    txtWeight->setMessageShower([this](const QString& message) { showRefusal(message); });
    // Leaving the box records it as the last control, which Picture11_Click uses to re-check it on
    // a background click.
    connect(txtWeight->fieldCheck(), &FieldCheck::left, this,
            [] { planRun().lastControl = QStringLiteral("txtWeight"); });
    connect(DTPDietStartDate, &QDateEdit::dateChanged, this, &frmPlanWeightLoss::DTPDietStartDate_Change);
    // The date edit follows the same pattern: DTPDietStartDate_Validate returns refusal text, and
    // showRefusal displays it.
    m_dateCheck = new FieldCheck(
        DTPDietStartDate, [this] { return DTPDietStartDate_Validate(); },
        [this](const QString& message) { showRefusal(message); });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmPlanWeightLoss::cmdUpdate_Click);
    connect(cmdShow, &QPushButton::clicked, this, &frmPlanWeightLoss::cmdShow_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPlanWeightLoss::cmdCancel_Click);
}

// --- the surface the plan works on ----------------------------------------------------------------------

QString frmPlanWeightLoss::text(PlanField field) const
{
    switch (field) {
        case PlanField::StartWeight:
            return txtWeight->text();
        case PlanField::GoalWeight:
            return lblGoalWeight->text();
        case PlanField::GoalDate:
            return lblGoalDate->text();
        case PlanField::GoalRate:
            return lblGoalRate->text();
        case PlanField::CalWeek:
            return lblGoalRateCalWeek->text();
        case PlanField::CalDays:
            return lblGoalRateCalDays->text();
        case PlanField::WeightUnits:
            return lblWeightlblUnits->text();
        case PlanField::RateUnits:
            return lblRateGoalUnits->text();
        case PlanField::CalDaysUnits:
            return lblGoalRateCalDaysUnits->text();
        case PlanField::Result:
            return lblResult->text();
    }
    // Reached only for a value outside the listed PlanField cases.
    return QString();
}

void frmPlanWeightLoss::setText(PlanField field, const QString& value)
{
    switch (field) {
        case PlanField::StartWeight:
            txtWeight->setText(value);
            break;
        case PlanField::GoalWeight:
            lblGoalWeight->setText(value);
            break;
        case PlanField::GoalDate:
            lblGoalDate->setText(value);
            break;
        case PlanField::GoalRate:
            lblGoalRate->setText(value);
            break;
        case PlanField::CalWeek:
            lblGoalRateCalWeek->setText(value);
            break;
        case PlanField::CalDays:
            lblGoalRateCalDays->setText(value);
            break;
        case PlanField::WeightUnits:
            lblWeightlblUnits->setText(value);
            break;
        case PlanField::RateUnits:
            lblRateGoalUnits->setText(value);
            break;
        case PlanField::CalDaysUnits:
            lblGoalRateCalDaysUnits->setText(value);
            break;
        case PlanField::Result:
            lblResult->setText(value);
            break;
    }
}

QDate frmPlanWeightLoss::startDate() const { return DTPDietStartDate->date(); }

GoalSlider* frmPlanWeightLoss::slider(PlanSlider which) const
{
    switch (which) {
        case PlanSlider::Weight:
            return pctWeightBack;
        case PlanSlider::Date:
            return pctDateBack;
        case PlanSlider::Rate:
            return pctRateBack;
    }
    return nullptr;
}

// which must be one of the listed PlanSlider values, since slider returns nullptr otherwise.
float frmPlanWeightLoss::position(PlanSlider which) const { return slider(which)->position(); }

void frmPlanWeightLoss::setPosition(PlanSlider which, float twipsLeft) { slider(which)->setPosition(twipsLeft); }

// Rate loss is the fallback: it is reported whenever neither of the other two is checked,
// including before any mode option is checked.
PlanMode frmPlanWeightLoss::mode() const
{
    if (optGoalWeight->isChecked()) return PlanMode::GoalWeight;
    if (optGoalDate->isChecked()) return PlanMode::GoalDate;
    return PlanMode::RateLoss;
}

// The weight unit is whatever SetUnits wrote, so it is empty until SetUnits has run.
QString frmPlanWeightLoss::unit() const { return lblWeightlblUnits->text(); }

// --- loading ----------------------------------------------------------------------------------------------

void frmPlanWeightLoss::Form_Load()
{
    // Order matters here. Units are set before any sentence uses unit(), and the current weight is
    // read before the weight options are set. Each setChecked below fires its option handler
    // through onSelected.
    trap("Form_Load", [&](ErrorScope& scope) {
        const GlobalVariables& g = G();
        scope.step(10);
        setWindowTitle(QStringLiteral("Weight loss plan calculator: ") + g.gDietName);
        // Loading stays true until the lambda returns, even on an exception. Handlers check it to
        // skip the full recalculation while defaults are being set.
        QScopedValueRollback<bool> loading(Loading, true);
        scope.step(20);
        // Seeds the generator that cmdShow_Click draws from.
        Random::seedFromClock();
        scope.step(30);
        m_plan.resetMinWeight();
        SetUnits();
        GetCurrentWeight();
        // Checks Starting, whose handler fills the weight box from the profile and makes it
        // read-only.
        SetWeightFrame();
        scope.step(40);
        // lblGoalWeight starts at the shared goal weight before the plan resets its sliders.
        lblGoalWeight->setText(Numbers::singleText(g.gGoalWeight));
        lblStartWeight->setText(QStringLiteral("Starting weight ") + Numbers::singleText(g.gStartingWeight) +
                                QStringLiteral(" ") + unit());
        scope.step(50);
        // Its handler sets the date edit to the profile's start date, which also fires
        // DTPDietStartDate_Change; Loading keeps both from recalculating.
        optDietStartDate->setChecked(true);
        scope.step(60);
        // Overwrites the sentence the handler just wrote, again from the profile's date.
        lblStartDate->setText(QStringLiteral("Starting date ") + PlanText::dateText(g.gStartingDate));
        scope.step(70);
        // Picks rate as the computed value, which makes every slider run followLock.
        optRateLoss->setChecked(true);
        scope.step(80);
        // With Loading still true nothing has recomputed yet, so the plan is brought up here once,
        // in the same order ResetForOtherCalculation uses.
        m_plan.ReSetWeightSlider();
        m_plan.ReSetDateSlider();
        m_plan.GetRate();
        m_plan.SetRateSlider();
        m_plan.SetResults(QStringLiteral("W"));
    });
}

void frmPlanWeightLoss::SetUnits()
{
    trap("SetUnits", [&](ErrorScope& scope) {
        scope.step(10);
        // Metric only when gMeasurementSys is exactly "M"; any other value gives pounds.
        const bool metric = G().gMeasurementSys == QLatin1String("M");
        lblWeightlblUnits->setText(metric ? QStringLiteral("kgs.") : QStringLiteral("lbs."));
        lblWeight->setText(lblWeightlblUnits->text());
        lblRateGoalUnits->setText(metric ? QStringLiteral("kgs./week") : QStringLiteral("lbs./week"));
        lblGoalRateCalweekUnits->setText(QStringLiteral("kcals/week"));
        lblGoalRateCalDaysUnits->setText(QStringLiteral("kcals/day"));
    });
}

void frmPlanWeightLoss::GetCurrentWeight()
{
    // The body journal's latest weight only: without one there is no current weight here, and the
    // "Current" option says so instead of falling back to the profile's starting weight.
    trap("GetCurrentWeight", [&](ErrorScope& scope) {
        scope.step(10);
        // 0 stands for no journal weight, and optCurrentWeight_Click reads it that way.
        CurrentWeight = 0;
        const auto reading = BodyColumns::find(G().gDietCode, QStringLiteral("Weight"), BodyColumns::Which::Latest);
        if (reading) CurrentWeight = Numbers::toSingleChecked(reading->value);
    });
}

void frmPlanWeightLoss::SetWeightFrame()
{
    trap("SetWeightFrame", [&](ErrorScope& scope) {
        scope.step(10);
        optStartingWeight->setChecked(true);
    });
}

// --- start weight ------------------------------------------------------------------------------------------

void frmPlanWeightLoss::optStartingWeight_Click()
{
    trap("optStartingWeight_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // No recalculation runs here, unlike the other two weight options.
        const float starting = G().gStartingWeight;
        txtWeight->setText(Numbers::singleText(starting));
        txtWeight->setReadOnly(true);
        lblStartWeight->setText(QStringLiteral("Starting weight ") + Numbers::singleText(starting) +
                                QStringLiteral(" ") + unit());
    });
}

void frmPlanWeightLoss::optCurrentWeight_Click()
{
    trap("optCurrentWeight_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // Take a goal of 150. A current weight of 162 is used and locked, 0 means none was found,
        // and 140 or 150 falls to the last branch.
        if (CurrentWeight > G().gGoalWeight && CurrentWeight != 0) {
            txtWeight->setText(Numbers::singleText(CurrentWeight));
            txtWeight->setReadOnly(true);
            lblStartWeight->setText(QStringLiteral("Starting weight ") + Numbers::singleText(CurrentWeight) +
                                    QStringLiteral(" ") + unit());
        } else if (CurrentWeight == 0) {
            scope.step(20);
            frmMessage::Show(QStringLiteral(" There is no current weight in the system please use other.,1"));
            // Checking Other runs optOtherWeight_Click at once, which unlocks the box and
            // recalculates; the box keeps its previous text.
            optOtherWeight->setChecked(true);
        } else {
            scope.step(30);
            frmMessage::Show(
                QStringLiteral(" Your current weight is less than your target weight, please use other.,1"));
            optOtherWeight->setChecked(true);
            // Suggests the goal plus 10, e.g. 160 for a goal of 150. It is written after Other is
            // checked, so that handler's recalculation saw the old text; the reset below picks up
            // the new one.
            txtWeight->setText(Numbers::singleText(G().gGoalWeight + 10));
        }
        scope.step(40);
        // Runs in all three branches, so the start sentence and the plan follow whatever weight
        // the box now holds.
        ResetForOtherCalculation();
    });
}

void frmPlanWeightLoss::optOtherWeight_Click()
{
    trap("optOtherWeight_Click", [&](ErrorScope& scope) {
        scope.step(10);
        txtWeight->setReadOnly(false);
        ResetForOtherCalculation();
    });
}

void frmPlanWeightLoss::txtWeight_Change()
{
    const auto value = Numbers::parse(txtWeight->text());
    // With a goal of 150, "160" enables the Calculate frame, while "150", "abc" or "-3" disable
    // it. Only the enabled state changes; nothing is recalculated.
    Frame1->setEnabled(value && *value > 0 && *value > double(G().gGoalWeight));
}

frmPlanWeightLoss::StartWeightVerdict frmPlanWeightLoss::startWeightVerdict(const QString& text) const
{
    // The order of tests decides the verdict. With a goal of 150, "abc" is NotNumeric and anything
    // above the unit's maximum is TooLarge. Then "160" passes, "-5" is Negative, and "0" or "150"
    // is NotAboveGoal. Negative is tested only after the goal comparison.
    const auto value = Numbers::parse(text);
    if (!value) return StartWeightVerdict::NotNumeric;
    // The heaviest start a diet takes: a heavier one would be stored beyond what its profile accepts,
    // and its daily target beyond what the journals can count.
    const bool metric = G().gMeasurementSys == QLatin1String("M");
    // The maximum follows the same gMeasurementSys test as SetUnits.
    if (*value > (metric ? DietLogic::kMostStartingKilos : DietLogic::kMostStartingPounds))
        return StartWeightVerdict::TooLarge;
    if (*value > double(G().gGoalWeight)) return StartWeightVerdict::Passes;
    if (*value < 0) return StartWeightVerdict::Negative;
    return StartWeightVerdict::NotAboveGoal;
}

QString frmPlanWeightLoss::txtWeight_Validate(const QString& text)
{
    QString refusal;
    trap("txtWeight_Validate", [&](ErrorScope& scope) {
        scope.step(10);
        // Recorded on every check, so a later background click re-checks this box.
        planRun().lastControl = QStringLiteral("txtWeight");
        const StartWeightVerdict verdict = startWeightVerdict(text);
        if (verdict == StartWeightVerdict::Passes) {
            scope.step(20);
            lblStartWeight->setText(QStringLiteral("Starting weight ") + text + QStringLiteral(" ") + unit());
            // While Loading, a passing weight only updates the sentence, and the frame's state is
            // left to txtWeight_Change.
            if (!Loading) {
                ResetForOtherCalculation();
                Frame1->setEnabled(true);
            }
        } else if (verdict == StartWeightVerdict::NotAboveGoal) {
            refusal = QStringLiteral(" Your starting weight is less than your target weight, please use other.");
            // Runs after the message. Switching to Other recalculates, then the box is set back to
            // the journal weight, which may be 0. The frame is disabled last because setText fires
            // txtWeight_Change, which could enable it again.
            m_afterRefusal = [this] {
                optOtherWeight->setChecked(true);
                txtWeight->setText(Numbers::singleText(CurrentWeight));
                Frame1->setEnabled(false);
            };
        } else {
            refusal = verdict == StartWeightVerdict::NotNumeric ? QStringLiteral("Entry must be numeric.")
                      : verdict == StartWeightVerdict::TooLarge ? QStringLiteral("Entry is too large.")
                                                                : QStringLiteral("Entry must be positive.");
            // Follow-ups are stored rather than run here, so they act only after showRefusal has
            // displayed the message.
            m_afterRefusal = [this] { Frame1->setEnabled(false); };
        }
    });
    // Empty means accepted.
    return refusal;
}

void frmPlanWeightLoss::showRefusal(const QString& message)
{
    frmMessage::Show(message + QStringLiteral(",1"));
    // std::exchange empties m_afterRefusal before the follow-up runs, so each stored follow-up
    // runs once. A refusal raised by the follow-up's own changes can then store a new one that is
    // not wiped afterwards.
    if (auto after = std::exchange(m_afterRefusal, {})) after();
}

void frmPlanWeightLoss::Picture11_Click()
{
    // Before the box has been left once there is nothing to re-check.
    if (planRun().lastControl == QLatin1String("txtWeight")) txtWeight->recheck();
}

bool frmPlanWeightLoss::eventFilter(QObject* watched, QEvent* event)
{
    // The press is only observed: returning the base result lets Picture11 handle it as usual.
    if (watched == Picture11 && event->type() == QEvent::MouseButtonPress) Picture11_Click();
    return QWidget::eventFilter(watched, event);
}

// --- start date -------------------------------------------------------------------------------------------

void frmPlanWeightLoss::optDietStartDate_Click()
{
    trap("optDietStartDate_Click", [&](ErrorScope& scope) {
        scope.step(10);
        DTPDietStartDate->setDate(G().gStartingDate);
        DTPDietStartDate->setEnabled(false);
        lblStartDate->setText(QStringLiteral("Starting Date ") + PlanText::dateText(DTPDietStartDate->date()));
        scope.step(20);
        m_plan.ReSetDateSlider();
        // During Form_Load this handler only moves the date slider; otherwise the full
        // recalculation follows.
        if (!Loading) ResetForOtherCalculation();
    });
}

void frmPlanWeightLoss::optToday_Click()
{
    trap("optToday_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // Today's date itself, from the program's clock: never through text that could swap day and month.
        DTPDietStartDate->setDate(Clock::today());
        DTPDietStartDate->setEnabled(false);
        lblStartDate->setText(QStringLiteral("Starting Date ") + PlanText::dateText(DTPDietStartDate->date()));
        scope.step(20);
        // There is no Loading test, and only the date slider, the sliders and the results with tag
        // D are refreshed. If the date actually changed, DTPDietStartDate_Change has already run
        // the full recalculation with tag W, so these D results are written last.
        m_plan.ReSetDateSlider();
        m_plan.SetSliders();
        m_plan.SetResults(QStringLiteral("D"));
    });
}

void frmPlanWeightLoss::optOtherDate_Click()
{
    trap("optOtherDate_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // Only unlocks the edit; recalculation waits for the user's date change through
        // DTPDietStartDate_Change.
        DTPDietStartDate->setEnabled(true);
        m_plan.ReSetDateSlider();
    });
}

void frmPlanWeightLoss::DTPDietStartDate_Change()
{
    trap("DTPDietStartDate_Change", [&](ErrorScope& scope) {
        scope.step(10);
        const QDate start = DTPDietStartDate->date();
        lblStartDate->setText(QStringLiteral("Starting Date ") + PlanText::dateText(start));
        scope.step(20);
        // Example: a start 5 days past the goal date moves the goal to 30 days after the new
        // start, which is 35 days after the old goal.
        if (start > G().gGoalDate) {
            // The shared goal date itself moves, saved or not.
            G().gGoalDate = start.addDays(30);
            // goalDateMsgShown lives in planRun(), so after the first notice, later moves stay
            // silent for as long as planRun keeps the flag.
            if (!planRun().goalDateMsgShown) {
                frmMessage::Show(QStringLiteral("Goal date has been changed to reflect new start date.,1"));
                planRun().goalDateMsgShown = true;
            }
        }
        scope.step(30);
        if (!Loading) ResetForOtherCalculation();
    });
}

QString frmPlanWeightLoss::DTPDietStartDate_Validate()
{
    QString refusal;
    trap("DTPDietStartDate_Validate", [&](ErrorScope& scope) {
        scope.step(10);
        // Example: with the goal on day 100, latest is day 86, so a start on day 90 is refused
        // and, after the message, set back to day 86. That setDate fires DTPDietStartDate_Change,
        // which recalculates.
        const QDate latest = G().gGoalDate.addDays(-14);
        if (DTPDietStartDate->date() > latest) {
            refusal = QStringLiteral("Diet must be at least two weeks long!");
            // latest is captured by value, so the follow-up uses the limit from the refused check
            // even if the goal date moves before it runs.
            m_afterRefusal = [this, latest] { DTPDietStartDate->setDate(latest); };
        }
    });
    return refusal;
}

void frmPlanWeightLoss::ResetForOtherCalculation()
{
    trap("ResetForOtherCalculation", [&](ErrorScope& scope) {
        scope.step(10);
        // Both sentences are rebuilt from the controls themselves, so they match whatever the
        // option handlers put there.
        lblStartWeight->setText(QStringLiteral("Starting weight ") + txtWeight->text() + QStringLiteral(" ") + unit());
        lblStartDate->setText(QStringLiteral("Starting Date ") + PlanText::dateText(DTPDietStartDate->date()));
        scope.step(20);
        // The weight and date sliders are reset before GetRate and SetRateSlider, in the order
        // Form_Load ends with, and tag W is passed to SetResults as it is there.
        m_plan.ReSetWeightSlider();
        m_plan.ReSetDateSlider();
        m_plan.GetRate();
        m_plan.SetRateSlider();
        m_plan.SetResults(QStringLiteral("W"));
    });
}

// --- commands ---------------------------------------------------------------------------------------------

void frmPlanWeightLoss::cmdUpdate_Click()
{
    // A start weight the box refuses is never saved, whichever way Save was reached: the access key
    // leaves no box, and a weight the box was given rather than typed was never checked. The check
    // runs in full (its message, the focus) only when it refuses: a passed one would set the plan
    // back to the profile's goal before it is saved.
    if (startWeightVerdict(txtWeight->text()) != StartWeightVerdict::Passes) {
        txtWeight->recheck();
        return;
    }
    trap("cmdUpdate_Click", [&](ErrorScope& scope) {
        // Everything is read first: a value that does not parse changes neither the diet nor the
        // shared state.
        scope.step(10);
        const auto single = [](const QString& text) { return Numbers::toSingleChecked(PlanText::number(text)); };
        PlanStore::Goal goal;
        goal.goalWeight = single(lblGoalWeight->text());
        scope.step(20);
        goal.goalDate = PlanText::date(lblGoalDate->text());
        scope.step(30);
        // The start date comes from the edit itself, while the goal date is parsed back from its
        // label text.
        goal.startingDate = DTPDietStartDate->date();
        scope.step(40);
        goal.startingWeight = single(txtWeight->text());
        scope.step(50);
        goal.weightLoss = single(lblGoalRate->text());
        scope.step(60);
        GlobalVariables& g = G();
        // The activity factor is read before saveGoal writes the new goal, then passed to
        // GetDietCalories.
        const float activity = PlanStore::activityFactor(g.gDietCode);
        scope.step(70);
        PlanStore::saveGoal(g.gDietCode, goal);
        scope.step(80);
        // The globals are assigned only after saveGoal has returned and from the same Goal, so
        // they hold what was just saved.
        g.gGoalWeight = goal.goalWeight;
        g.gGoalDate = goal.goalDate;
        g.gStartingDate = goal.startingDate;
        g.gStartingWeight = goal.startingWeight;
        g.gWeightLoss = goal.weightLoss;
        // The journals measure against the daily target: it follows the goal just saved.
        scope.step(90);
        bool ok = false;
        // GetDietCalories is given the global daily target, the activity factor and a flag; any
        // non-empty message it returns is shown.
        const QString message = GetDietCalories(g.gDietCalories, activity, ok);
        if (!message.isEmpty()) frmMessage::Show(message);
    });
}

void frmPlanWeightLoss::cmdShow_Click()
{
    trap("cmdShow_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // The daily figure is parsed from the kcals/day label's text.
        const double daily = PlanText::number(lblGoalRateCalDays->text());
        scope.step(20);
        // Portions within 10% either side of the daily figure: 500 kcals/day looks between 450 and
        // 550.
        const QList<PlanStore::Portion> portions = PlanStore::portionsBetween(daily * 0.9, daily * 1.1);
        // With no portion in range, nothing is shown.
        if (portions.isEmpty()) return;
        scope.step(30);
        // Example: with 4 portions and a draw of 0.62, 2.48 truncates to index 2. The min caps the
        // index at the last portion, so a draw of 1.0 gives 3 rather than 4.
        const int k = std::min(int(Random::next() * portions.size()), int(portions.size()) - 1);
        const PlanStore::Portion& portion = portions[k];
        frmMessage::Show(QStringLiteral(" This is the equivalent of passing up on one ") + portion.measure +
                             QStringLiteral(" or ") + Numbers::singleText(portion.grams) + QStringLiteral(" grams ") +
                             QStringLiteral(" of ") + portion.food.toLower() + QStringLiteral(" each day.,1"),
                         [](frmMessage* dialog) {
                             // This callback receives the dialog and sets its message label to
                             // 10-point text.
                             QFont font = dialog->lblText->font();
                             font.setPointSize(10);
                             dialog->lblText->setFont(font);
                         });
    });
}

// With WA_DeleteOnClose set in the constructor, closing also deletes the window.
void frmPlanWeightLoss::cmdCancel_Click() { close(); }
