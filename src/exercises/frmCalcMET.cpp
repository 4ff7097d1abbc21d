/*
 * Works out a calorie coefficient, shown in kCal/kg*hr, from a number of calories burnt over a
 * time, or over a distance at a pace, at the diet's current weight or at another one, and can hand
 * back the value shown. The constructor builds the widgets, gives each checked box its message
 * shower and leave tracking, and ends with Form_Load, which fills in the title, weight and units
 * and shows the coefficient for the defaults. Open runs the registered instance modally with Set
 * enabled as asked and returns Chosen. Calculate reads the boxes of the chosen mode, converts
 * pounds to kilograms, and either refuses an entry or writes the coefficient to lblMETs.
 */
#include "exercises/frmCalcMET.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "app/frmMessage.h"
#include "exercises/ExerciseCalc.h"
#include "platform/AppError.h"
#include "platform/DrawnPicture.h"
#include "platform/ModalSeam.h"
#include "platform/Numbers.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"

namespace {
// Names the dialog's object and its error reports; the trap logs every report it makes.
const QString kForm = QStringLiteral("frmCalcMET");
const ErrorTrap trap{kForm, ErrorScope::Log};

// Sets the object name and returns the same pointer, so a widget is created and named in one
// expression.
template <class T>
T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}
}  // namespace

frmCalcMET::frmCalcMET(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    // The dialog deletes itself when it closes; every widget below is parented to it or to its
    // children.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Picture1 fills the whole window with the sand colour, and the dialog filters its events, so
    // presses on its empty area reach Picture1_Click.
    Picture1 = named(new QWidget(this), QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette background = Picture1->palette();
    background.setColor(QPalette::Window, QColor(226, 222, 206));
    Picture1->setPalette(background);
    Picture1->installEventFilter(this);
    outer->addWidget(Picture1);
    auto* layout = new QVBoxLayout(Picture1);

    auto* caloriesRow = new QHBoxLayout;
    auto* label2 = named(new QLabel(QStringLiteral("Number of calories"), Picture1), QStringLiteral("Label2"));
    txtCalories = new ValidatedField(QStringLiteral("txtCalories"), Picture1);
    // The defaults are 300 calories, 0.5 hours, a distance of 4 and a pace of 5; the weight's 0 is
    // replaced by Form_Load.
    txtCalories->setText(QStringLiteral("300"));
    label2->setBuddy(txtCalories);
    caloriesRow->addWidget(label2);
    caloriesRow->addWidget(txtCalories);
    caloriesRow->addWidget(named(new QLabel(QStringLiteral("per......"), Picture1), QStringLiteral("Label3")));
    layout->addLayout(caloriesRow);

    auto* freDistance =
        named(new QGroupBox(QStringLiteral("Cals per Time/Distance"), Picture1), QStringLiteral("freDistance"));
    auto* distance = new QGridLayout(freDistance);
    optTime = named(new QRadioButton(QStringLiteral("Use Time"), freDistance), QStringLiteral("optTime"));
    txtHours = new ValidatedField(QStringLiteral("txtHours"), freDistance);
    txtHours->setText(QStringLiteral("0.5"));
    distance->addWidget(optTime, 0, 0, Qt::AlignLeft);
    distance->addWidget(named(new QLabel(QStringLiteral("Time"), freDistance), QStringLiteral("Label5")), 0, 1);
    distance->addWidget(txtHours, 0, 2);
    distance->addWidget(named(new QLabel(QStringLiteral("hours"), freDistance), QStringLiteral("Label6")), 0, 3);
    optDistance = named(new QRadioButton(QStringLiteral("Use Distance"), freDistance), QStringLiteral("optDistance"));
    txtDistance = new ValidatedField(QStringLiteral("txtDistance"), freDistance);
    txtDistance->setText(QStringLiteral("4"));
    lblDistance = named(new QLabel(QStringLiteral("miles/kilometers"), freDistance), QStringLiteral("lblDistance"));
    txtPace = new ValidatedField(QStringLiteral("txtPace"), freDistance);
    txtPace->setText(QStringLiteral("5"));
    lblPace = named(new QLabel(QStringLiteral("miles/kilometers per hour"), freDistance), QStringLiteral("lblPace"));
    distance->addWidget(optDistance, 1, 0, Qt::AlignLeft);
    distance->addWidget(named(new QLabel(QStringLiteral("Distance"), freDistance), QStringLiteral("Label7")), 1, 1);
    distance->addWidget(txtDistance, 1, 2);
    distance->addWidget(lblDistance, 1, 3);
    distance->addWidget(named(new QLabel(QStringLiteral("Pace"), freDistance), QStringLiteral("Label8")), 2, 1);
    distance->addWidget(txtPace, 2, 2);
    distance->addWidget(lblPace, 2, 3);
    layout->addWidget(freDistance);

    auto* frmWeight = named(new QGroupBox(QStringLiteral("Weight"), Picture1), QStringLiteral("frmWeight"));
    auto* weight = new QGridLayout(frmWeight);
    optCurrWeight =
        named(new QRadioButton(QStringLiteral("Use My Current Weight"), frmWeight), QStringLiteral("optCurrWeight"));
    OptNewWeight =
        named(new QRadioButton(QStringLiteral("Use Another Weight"), frmWeight), QStringLiteral("OptNewWeight"));
    txtWeight = new ValidatedField(QStringLiteral("txtWeight"), frmWeight);
    txtWeight->setText(QStringLiteral("0"));
    // Placeholder text that Form_Load replaces with Kg or Pounds.
    Label23 = named(new QLabel(QStringLiteral("Label23"), frmWeight), QStringLiteral("Label23"));
    weight->addWidget(optCurrWeight, 0, 0, Qt::AlignLeft);
    weight->addWidget(OptNewWeight, 1, 0, Qt::AlignLeft);
    weight->addWidget(txtWeight, 1, 1);
    weight->addWidget(Label23, 1, 2);
    layout->addWidget(frmWeight);

    auto* frame1 = named(new QGroupBox(QStringLiteral("Coefficient value"), Picture1), QStringLiteral("Frame1"));
    auto* result = new QHBoxLayout(frame1);
    result->addWidget(named(new QLabel(QStringLiteral("Calorie coefficient is:"), frame1), QStringLiteral("Label1")));
    // Shows 2.2 until the Calculate run at the end of Form_Load replaces it.
    lblMETs = named(new QLabel(QStringLiteral("2.2"), frame1), QStringLiteral("lblMETs"));
    result->addWidget(lblMETs);
    result->addWidget(named(new QLabel(QStringLiteral("kCal/kg*hr"), frame1), QStringLiteral("Label4")));
    layout->addWidget(frame1);
    // Each frame on a lighter shade of the window's sand colour.
    QWidget* frames[] = {freDistance, frmWeight, frame1};
    // The three frames get backdrops named Image1 to Image3, in the order of the array.
    for (int i = 0; i < 3; ++i)
        DrawnPicture::backdrop(frames[i], QStringLiteral("Image%1").arg(i + 1), QColor(246, 243, 232),
                               QColor(214, 208, 186));

    auto* buttons = new QHBoxLayout;
    cmdCalculate = named(new QPushButton(QStringLiteral("&Calculate"), Picture1), QStringLiteral("cmdCalculate"));
    cmdApply = named(new QPushButton(QStringLiteral("&Set"), Picture1), QStringLiteral("cmdApply"));
    cmdCancel = named(new QPushButton(QStringLiteral("&Exit"), Picture1), QStringLiteral("cmdCancel"));
    for (QPushButton* button : {cmdCalculate, cmdApply, cmdCancel}) {
        // No button becomes the default when it takes focus, so pressing Enter in a box presses
        // none of them.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // Tab reaches it, but a click takes no focus, so leaving never waits for the box being left to pass its check.
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    layout->addLayout(buttons);

    // Calories, hours and distance take the not-negative check; pace and weight take the
    // above-zero check, and pace uses kPaceNotNumeric as its message.
    txtCalories->setCheck([](const QString& text) { return ExerciseCalc::checkNotNegative(text); });
    txtHours->setCheck([](const QString& text) { return ExerciseCalc::checkNotNegative(text); });
    txtDistance->setCheck([](const QString& text) { return ExerciseCalc::checkNotNegative(text); });
    txtPace->setCheck(
        [](const QString& text) { return ExerciseCalc::checkAboveZero(text, ExerciseCalc::kPaceNotNumeric); });
    txtWeight->setCheck([](const QString& text) { return ExerciseCalc::checkAboveZero(text); });
    // The hours box is tagged "txthours" in lower case; Picture1_Click looks it up by the same
    // spelling, so the two lists must change together.
    const QList<std::pair<ValidatedField*, QString>> tags = {{txtCalories, QStringLiteral("txtCalories")},
                                                             {txtHours, QStringLiteral("txthours")},
                                                             {txtDistance, QStringLiteral("txtDistance")},
                                                             {txtPace, QStringLiteral("txtPace")},
                                                             {txtWeight, QStringLiteral("txtWeight")}};
    for (const auto& [box, tag] : tags) {
        box->setMessageShower([](const QString& message) { frmMessage::Show(message); });
        // LastControl holds the tag of the box most recently left, for Picture1_Click to recheck.
        connect(box, &ValidatedField::leftField, this, [this, tag = tag] { LastControl = tag; });
    }

    connect(cmdCalculate, &QPushButton::clicked, this, &frmCalcMET::cmdCalculate_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmCalcMET::cmdApply_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCalcMET::cmdCancel_Click);
    // toggled fires for the button turned off as well as for the one turned on; each handler acts
    // only on the one turned on.
    connect(optTime, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optTime_Click();
    });
    connect(optDistance, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optDistance_Click();
    });
    connect(optCurrWeight, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optCurrWeight_Click();
    });
    connect(OptNewWeight, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optNewWeight_Click();
    });

    // Runs last because it sets texts and checks radio buttons whose handlers are connected above.
    Form_Load();
}

std::optional<QString> frmCalcMET::Open(bool canSet)
{
    frmCalcMET* calculator = WindowRegistry::instance<frmCalcMET>();
    // Set is enabled only when the caller can take a value back.
    calculator->cmdApply->setEnabled(canSet);
    Modal::exec(calculator);
    // Chosen is written only by cmdApply_Click.
    return calculator->Chosen;
}

bool frmCalcMET::eventFilter(QObject* watched, QEvent* event)
{
    // The press is not consumed here; the base filter's answer decides whether it goes on.
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) Picture1_Click();
    return QDialog::eventFilter(watched, event);
}

void frmCalcMET::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        // The title ends with the diet's name taken from the globals.
        setWindowTitle(QStringLiteral("Calorie coefficient calculator: ") + G().gDietName);
        scope.step(20);
        // The weight is shown in the diet's own unit, formatted by the ###.00 pattern; Calculate
        // converts it to kilograms.
        txtWeight->setText(Numbers::format(GetCurrentWeight(), QStringLiteral("###.00")));
        scope.step(30);
        const bool metric = ExerciseCalc::isMetric(G().gMeasurementSys);
        // The labels follow the measurement system, so the distance and pace units match the
        // weight's.
        Label23->setText(metric ? QStringLiteral("Kg") : QStringLiteral("Pounds"));
        lblPace->setText(metric ? QStringLiteral("kilometers/hour") : QStringLiteral("miles/hour"));
        lblDistance->setText(metric ? QStringLiteral("kilometers") : QStringLiteral("miles"));
        scope.step(40);
        // Current weight makes the weight box read-only, and time mode disables distance and pace,
        // before the first calculation reads them.
        optCurrWeight->setChecked(true);
        optCurrWeight_Click();
        optTime->setChecked(true);
        optTime_Click();
        scope.step(50);
        // The defaults need no check; a current weight of 0 is reported as the division it makes.
        Calculate(false);
    });
}

float frmCalcMET::GetCurrentWeight()
{
    float weight = 0;
    ::GetCurrentWeight(weight);
    return weight;
}

void frmCalcMET::cmdCalculate_Click()
{
    // Typed entries the calculation cannot take are the boxes' to refuse, by every route to here.
    if (!inputsAccepted()) return;
    // Refusals are shown only on this path; Form_Load calculates without them.
    Calculate(true);
}

bool frmCalcMET::inputsAccepted()
{
    // The box being typed in is checked as if it were left: an access key leaves none.
    for (ValidatedField* box : {txtCalories, txtHours, txtDistance, txtPace, txtWeight})
        if (QApplication::focusWidget() == box && !box->recheck()) return false;
    // Then each box the calculation reads; in distance mode its own guard speaks for distance and speed.
    for (ValidatedField* box : {txtCalories, txtHours, txtWeight}) {
        // In distance mode the hours box is not read, and distance and pace go unchecked here
        // because Calculate's own guard reports them together.
        if (box == txtHours && txtDistance->isEnabled()) continue;
        if (!box->recheck()) return false;
    }
    return true;
}

void frmCalcMET::Calculate(bool refuseInputs)
{
    // Reports use the name cmdCalculate_Click even when Form_Load is the caller.
    trap("cmdCalculate_Click", [&](ErrorScope& scope) {
        scope.step(10);
        float hours = 0;
        // The mode is read from whether the distance box is enabled, which the option handlers
        // set.
        if (txtDistance->isEnabled()) {
            const std::optional<float> covered = ExerciseCalc::hoursForDistance(txtDistance->text(), txtPace->text());
            // Returning here leaves the trap and Calculate with lblMETs unchanged.
            if (!covered) {
                frmMessage::Show(ExerciseCalc::kBothDistanceAndPace);
                return;
            }
            hours = *covered;
        } else {
            const std::optional<double> typed = Numbers::parse(txtHours->text());
            // Text that does not parse throws a type mismatch, which the trap reports and logs;
            // the value is then narrowed to a float by toSingleChecked.
            if (!typed) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
            hours = Numbers::toSingleChecked(*typed);
        }
        scope.step(20);
        const std::optional<double> typedWeight = Numbers::parse(txtWeight->text());
        if (!typedWeight) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
        float kilograms = Numbers::toSingleChecked(*typedWeight);
        // The weight box holds pounds outside the metric system, so it is scaled by kKgmsPerLb
        // before the coefficient is worked out.
        if (!ExerciseCalc::isMetric(G().gMeasurementSys)) kilograms *= ExerciseCalc::kKgmsPerLb;
        scope.step(30);
        const std::optional<double> calories = Numbers::parse(txtCalories->text());
        if (!calories) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
        // Each refusal shows its message and moves focus to the box that needs correcting, and
        // Calculate returns without touching lblMETs.
        if (refuseInputs) {
            auto refuse = [](ValidatedField* box, const QString& message) {
                frmMessage::Show(message);
                box->setFocus(Qt::OtherFocusReason);
            };
            switch (ExerciseCalc::coefficientProblem(*calories, kilograms, hours)) {
                case ExerciseCalc::CoefficientProblem::NoHours:
                    return refuse(txtHours, QStringLiteral("Entry must be positive.,1"));
                case ExerciseCalc::CoefficientProblem::TooLarge:
                    return refuse(txtCalories, QStringLiteral("Entry is too large.,1"));
                case ExerciseCalc::CoefficientProblem::TooManyHours:
                    // In distance mode the hours come from the distance and pace, so the distance
                    // box takes the blame.
                    return refuse(txtDistance->isEnabled() ? txtDistance : txtHours,
                                  QStringLiteral("Entry is too large.,1"));
                case ExerciseCalc::CoefficientProblem::None:
                    break;
            }
        }
        // Reached with refuseInputs false even when coefficientProblem would object.
        const double value = ExerciseCalc::coefficient(*calories, kilograms, hours);
        scope.step(40);
        lblMETs->setText(ExerciseCalc::coefficientText(value));
    });
}

void frmCalcMET::cmdApply_Click()
{
    trap("cmdApply_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // Set hands back the label's text in short form rather than recomputing it, so boxes
        // changed since the last calculation do not count.
        const QString text = ExerciseCalc::shortForm(lblMETs->text());
        scope.step(20);
        Chosen = text;
        scope.step(30);
        // Closing as accepted ends Modal::exec in Open.
        done(QDialog::Accepted);
    });
}

void frmCalcMET::cmdCancel_Click()
{
    // Exit rejects without touching Chosen.
    trap("cmdCancel_Click", [&] { done(QDialog::Rejected); });
}

void frmCalcMET::optTime_Click()
{
    trap("optTime_Click", [&] {
        // The enabled states set here are what Calculate and inputsAccepted test to tell the two
        // modes apart.
        txtDistance->setEnabled(false);
        txtPace->setEnabled(false);
        txtHours->setEnabled(true);
    });
}

void frmCalcMET::optDistance_Click()
{
    trap("optDistance_Click", [&] {
        txtDistance->setEnabled(true);
        txtPace->setEnabled(true);
        txtHours->setEnabled(false);
    });
}

void frmCalcMET::optCurrWeight_Click()
{
    // Only the read-only state changes; a weight typed under "Use Another Weight" stays in the box
    // and is still what Calculate reads.
    trap("optCurrWeight_Click", [&] { txtWeight->setReadOnly(true); });
}

void frmCalcMET::optNewWeight_Click()
{
    trap("optNewWeight_Click", [&] { txtWeight->setReadOnly(false); });
}

void frmCalcMET::Picture1_Click()
{
    // Tags are matched against LastControl by their exact spelling; only the first match is
    // rechecked.
    const QList<std::pair<QString, ValidatedField*>> order = {{QStringLiteral("txtWeight"), txtWeight},
                                                              {QStringLiteral("txtPace"), txtPace},
                                                              {QStringLiteral("txthours"), txtHours},
                                                              {QStringLiteral("txtCalories"), txtCalories},
                                                              {QStringLiteral("txtDistance"), txtDistance}};
    for (const auto& [tag, box] : order) {
        if (LastControl == tag) {
            // The recheck's result is not used; a box that still fails shows its message again.
            box->recheck();
            return;
        }
    }
}
