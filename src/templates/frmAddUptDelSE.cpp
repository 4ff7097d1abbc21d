#include "templates/frmAddUptDelSE.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "app/frmMessage.h"
#include "exercises/ExerciseCalc.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/DrawnPicture.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"
#include "templates/SetWorkoutStore.h"

namespace {
const QString kForm = QStringLiteral("frmAddUptDelSE");
const ErrorTrap trap{kForm, ErrorScope::Log};
}  // namespace

frmAddUptDelSE::frmAddUptDelSE(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    buildControls();
}

void frmAddUptDelSE::buildControls()
{
    setFixedSize(7980 / kTwipsPerPixel, 3105 / kTwipsPerPixel);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(rect());
    DrawnPicture::ground(Picture1, QColor(240, 244, 250), QColor(212, 222, 236));
    auto label = [this](const char* name, const QString& text, QRect where) {
        auto* l = new QLabel(text, Picture1);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(where);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    auto* label1 = label("Label1", QStringLiteral("Exercise name"), twips(270, 360, 1545, 315));
    txtExerciseName = new QLineEdit(Picture1);
    txtExerciseName->setObjectName(QStringLiteral("txtExerciseName"));
    txtExerciseName->setGeometry(twips(2010, 360, 3345, 645));
    txtExerciseName->setReadOnly(true);
    label1->setBuddy(txtExerciseName);
    auto* label3 = label("Label3", QStringLiteral("Time"), twips(5475, 360, 765, 375));
    txtTime = new ValidatedField(QStringLiteral("txtTime"), Picture1);
    txtTime->setGeometry(twips(6150, 360, 975, 360));
    txtTime->setCheck([this](const QString& text) { return txtTime_Validate(text); });
    txtTime->setMessageShower([](const QString& message) { frmMessage::Show(message); });
    txtTime->setOnPassed([this] { CalculateAmounts(); });
    label3->setBuddy(txtTime);
    label("Label4", QStringLiteral("min."), twips(7170, 360, 615, 375));
    lblNutrients0 = label("lblNutrients(0)", QString(), twips(3540, 1605, 1035, 255));
    lblAmount0 = label("lblAmount(0)", QString(), twips(4440, 1605, 765, 255));
    lblAmount0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblUnits0 = label("lblUnits(0)", QString(), twips(5370, 1605, 555, 255));
    DrawnPicture::rule(Picture1, QStringLiteral("Line1"), 3450 / kTwipsPerPixel, 5850 / kTwipsPerPixel,
                       1920 / kTwipsPerPixel, QColor(70, 120, 170));
    DrawnPicture::rule(Picture1, QStringLiteral("Line2"), 3450 / kTwipsPerPixel, 5865 / kTwipsPerPixel,
                       1995 / kTwipsPerPixel, QColor(70, 120, 170));
    (new DrawnPicture(Picture1, QStringLiteral("Image1"), twips(3450, 2520, 4320, 120)))
        ->fill(QColor(70, 120, 170), QColor(170, 200, 225), DrawnPicture::Direction::Across);
    const EntryButtons buttons =
        makeEntryButtons(Picture1, twips(360, 1605, 1515, 1155), twips(1920, 1605, 1515, 1155));
    cmdAction = buttons.action;
    cmdCancel = buttons.cancel;
    connect(cmdAction, &QPushButton::clicked, this, &frmAddUptDelSE::cmdAction_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<EntryAnswer<ExerciseLine>> frmAddUptDelSE::Open(const EntryRequest<ExerciseLine>& request, qint32 set)
{
    return openEntryDialog<frmAddUptDelSE>(request, set);
}

void frmAddUptDelSE::load(const EntryRequest<ExerciseLine>& request, qint32 set)
{
    m_mode = request.mode;
    m_line = request.line;
    m_set = set;
    m_answer.reset();
    Form_Load();
}

void frmAddUptDelSE::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& s) {
        s.step(10);
        lblNutrients0->setText(QStringLiteral("Calories"));
        lblUnits0->setText(QStringLiteral("kcal"));
        lblAmount0->clear();
        GetCurrentWeight();
        s.step(20);
        setWindowTitle(entryTitle(m_mode, QStringLiteral("workouts")));
        TheExCode = m_line.exercise;
        GetDietNutrientsPer100();
        if (m_mode == EntryMode::Add) {
            cmdAction->setText(QStringLiteral("&Add"));
            txtExerciseName->setText(m_line.name);
            txtTime->setText(QStringLiteral("30"));
            txtTime->setReadOnly(false);
        } else {
            SetFormForUpdate(m_mode == EntryMode::Delete);
        }
        s.step(30);
        CalculateAmounts();
    });
    // The minutes are what an entry asks: the exercise's name above them is only shown.
    if (!txtTime->isReadOnly()) txtTime->setFocus(Qt::OtherFocusReason);
}

void frmAddUptDelSE::GetCurrentWeight()
{
    trap("GetCurrentWeight", [&](ErrorScope&) {
        float weight = 0;
        ::GetCurrentWeight(weight);
        CurrentWeight = weight > 0 ? weight : G().gStartingWeight;
    });
}

void frmAddUptDelSE::GetDietNutrientsPer100()
{
    m_mets = QVariant();
    trap("GetDietNutrientsPer100", [&](ErrorScope&) {
        m_mets = Db::scalar(QStringLiteral("SELECT METS FROM EX_DICTIONARY WHERE Exercise_Cd = ?"), {TheExCode});
    });
}

void frmAddUptDelSE::SetFormForUpdate(bool locked)
{
    cmdAction->setText(locked ? QStringLiteral("&Delete") : QStringLiteral("&Save"));
    txtExerciseName->setText(m_line.name);
    txtTime->setText(m_line.minutes);
    txtTime->setReadOnly(locked);
}

QString frmAddUptDelSE::txtTime_Validate(const QString& text) const
{
    if (txtTime->isReadOnly()) return QString();
    // A line's calories become a whole number when the workout is copied to a journal day.
    return ExerciseCalc::checkMinutes(text, weightKgms(), mets(), double(std::numeric_limits<qint32>::max()));
}

double frmAddUptDelSE::weightKgms() const
{
    const double weight = CurrentWeight;
    return ExerciseCalc::isMetric(G().gMeasurementSys) ? weight : weight * double(ExerciseCalc::kKgmsPerLb);
}

std::optional<float> frmAddUptDelSE::mets() const
{
    // An exercise without a MET value burns nothing that can be counted.
    if (m_mets.isNull() || !m_mets.isValid()) return std::nullopt;
    return Numbers::toSingle(m_mets.toDouble());
}

void frmAddUptDelSE::CalculateAmounts()
{
    trap("CalculateAmounts", [&](ErrorScope&) {
        WeightKgms = weightKgms();
        const std::optional<double> minutes = Numbers::parse(txtTime->text());
        if (!minutes) return;
        const double calories = ExerciseCalc::calories(WeightKgms, Numbers::toSingle(*minutes), mets().value_or(0.0f));
        lblAmount0->setText(Numbers::format(calories, QStringLiteral("####0.0")));
    });
}

void frmAddUptDelSE::cmdAction_Click()
{
    trap("cmdAction_Click", [&](ErrorScope& s) {
        s.step(10);
        const QString action = cmdAction->text();
        if (action != QLatin1String("&Delete") && !txtTime->recheck()) return;
        const double minutes = double(Numbers::toSingleChecked(Numbers::parse(txtTime->text()).value_or(0)));
        s.step(20);
        bool written = false;
        if (action == QLatin1String("&Add")) {
            written = trap("AddEntry", [&](ErrorScope&) { SetWorkouts::addLine(m_set, TheExCode, minutes); });
        } else if (action == QLatin1String("&Save")) {
            written = trap("UpdateRecordset", [&](ErrorScope&) { SetWorkouts::updateLine(m_line.key, minutes); });
        } else {
            s.step(30);
            // A failed delete keeps the dialog open.
            SetWorkouts::deleteLine(m_set, m_line.key);
            written = true;
        }
        s.step(40);
        m_answer =
            EntryAnswer<ExerciseLine>{{m_line.key, TheExCode, txtExerciseName->text(), txtTime->text()}, written};
        accept();
    });
}
