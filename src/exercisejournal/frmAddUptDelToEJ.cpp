#include "exercisejournal/frmAddUptDelToEJ.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "app/BodyColumns.h"
#include "app/frmMessage.h"
#include "exercisejournal/ExerciseJournalStore.h"
#include "exercises/ExerciseCalc.h"
#include "platform/AppError.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"

namespace EJ = ExerciseJournal;

namespace {
const QString kForm = QStringLiteral("frmAddUptDelToEJ");
const ErrorTrap trap{kForm, ErrorScope::Log};
}  // namespace

frmAddUptDelToEJ::frmAddUptDelToEJ(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    setModal(true);
    buildControls();
}

void frmAddUptDelToEJ::buildControls()
{
    setFixedSize(twips(0, 0, 6000, 2700).size());
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(rect());
    Picture1->installEventFilter(this);

    auto caption = [&](const QString& text, int left, int top, int width) {
        auto* label = new QLabel(text, Picture1);
        label->setGeometry(twips(left, top, width, 315));
        return label;
    };
    caption(QStringLiteral("Exercise name"), 240, 240, 1400);
    txtExerciseName = new QLineEdit(Picture1);
    txtExerciseName->setObjectName(QStringLiteral("txtExerciseName"));
    txtExerciseName->setGeometry(twips(1680, 240, 4080, 375));
    txtExerciseName->setReadOnly(true);
    QLabel* timeCaption = caption(QStringLiteral("Time"), 240, 840, 1400);
    txtTime = new ValidatedField(QStringLiteral("txtTime"), Picture1);
    txtTime->setGeometry(twips(1680, 840, 1000, 375));
    timeCaption->setBuddy(txtTime);
    caption(QStringLiteral("min."), 2760, 840, 600);
    txtTime->setCheck([this](const QString& text) { return txtTime_Validate(text); });
    txtTime->setMessageShower([](const QString& message) { frmMessage::Show(message); });
    txtTime->setOnPassed([this] { CalculateAmounts(); });

    lblNutrients[0] = caption(QStringLiteral("Calories"), 3600, 840, 900);
    lblNutrients[0]->setObjectName(QStringLiteral("lblNutrients(0)"));
    lblAmount[0] = caption(QString(), 4500, 840, 810);
    lblAmount[0]->setObjectName(QStringLiteral("lblAmount(0)"));
    lblAmount[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblUnits[0] = caption(QStringLiteral("kcal"), 5360, 840, 500);
    lblUnits[0]->setObjectName(QStringLiteral("lblUnits(0)"));

    cmdAction = new QPushButton(QStringLiteral("&OK"), Picture1);
    cmdAction->setObjectName(QStringLiteral("cmdAction"));
    cmdAction->setGeometry(twips(240, 1560, 1515, 800));
    cmdAction->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), Picture1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(1890, 1560, 1515, 800));
    cmdCancel->setAutoDefault(false);
    // Tab reaches it, but a click takes no focus, so leaving never waits for the box being left to pass its check.
    cmdCancel->setFocusPolicy(Qt::TabFocus);

    connect(cmdAction, &QPushButton::clicked, this, &frmAddUptDelToEJ::cmdAction_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<EntryAnswer<ExerciseLine>> frmAddUptDelToEJ::Open(const EntryRequest<ExerciseLine>& request,
                                                                const Journal& journal)
{
    return openEntryDialog<frmAddUptDelToEJ>(request, journal);
}

void frmAddUptDelToEJ::load(const EntryRequest<ExerciseLine>& request, const Journal& journal)
{
    m_mode = request.mode;
    m_line = request.line;
    m_journal = journal;
    m_answer.reset();
    TheFoodCode = m_line.exercise;
    Form_Load();
}

void frmAddUptDelToEJ::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        KgmsPerLb = 0.45359237f;
        m_mets = QVariant();
        lblAmount[0]->setText(QString());
        txtTime->setReadOnly(false);
        scope.step(20);
        GetCurrentWeight();
        scope.step(30);
        lblNutrients[0]->setText(QStringLiteral("Calories"));
        scope.step(40);
        lblUnits[0]->setText(QStringLiteral("kcal"));
        scope.step(50);
        if (m_mode != EntryMode::Add) {
            const bool deleting = m_mode == EntryMode::Delete;
            scope.step(deleting ? 60 : 110);
            setWindowTitle((deleting ? QStringLiteral("Delete from exercise journal: ")
                                     : QStringLiteral("Update exercise journal: ")) +
                           m_journal.dietName);
            scope.step(deleting ? 80 : 130);
            GetDietNutrientsPer100();
            scope.step(deleting ? 90 : 140);
            SetFormForUpdate(deleting);
        } else {
            scope.step(160);
            setWindowTitle(QStringLiteral("Add to exercise journal: ") + m_journal.dietName);
            scope.step(170);
            GetDietNutrientsPer100();
            scope.step(180);
            SetFormForAddNew();
        }
        scope.step(200);
        CalculateAmounts();
    });
}

void frmAddUptDelToEJ::GetCurrentWeight()
{
    trap("GetCurrentWeight", [&](ErrorScope& scope) {
        scope.step(20);
        CurrentWeight = m_journal.startingWeight;
        scope.step(30);
        CurrentWeight = BodyColumns::currentWeight(m_journal.diet, m_journal.startingWeight);
    });
}

void frmAddUptDelToEJ::GetDietNutrientsPer100()
{
    trap("GetDietNutrientsPer100", [&](ErrorScope& scope) {
        scope.step(20);
        const EJ::Exercise exercise = EJ::exercise(TheFoodCode);
        m_exerciseName = exercise.description;
        m_mets = exercise.mets;
    });
}

void frmAddUptDelToEJ::SetFormForAddNew()
{
    cmdAction->setText(QStringLiteral("&Add"));
    txtExerciseName->setText(m_exerciseName);
    txtTime->setText(QStringLiteral("30"));
}

void frmAddUptDelToEJ::SetFormForUpdate(bool locked)
{
    cmdAction->setText(locked ? QStringLiteral("&Delete") : QStringLiteral("&Save"));
    txtExerciseName->setText(m_line.name);
    txtTime->setText(m_line.minutes);
    txtTime->setReadOnly(locked);
}

void frmAddUptDelToEJ::CalculateAmounts()
{
    trap("CalculateAmounts", [&](ErrorScope& scope) {
        scope.step(10);
        WeightInKgms = CurrentWeight;
        scope.step(20);
        if (!ExerciseCalc::isMetric(m_journal.measurementSys)) WeightInKgms = WeightInKgms * double(KgmsPerLb);
        scope.step(60);
        const std::optional<double> minutes = Numbers::parse(txtTime->text());
        if (!minutes) return;
        scope.step(70);
        if (m_mets.isNull() || !m_mets.isValid())
            throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
        const float mets = float(m_mets.toDouble());
        lblAmount[0]->setText(ExerciseCalc::caloriesText((WeightInKgms * (*minutes / 60.0)) * double(mets)));
    });
}

QString frmAddUptDelToEJ::txtTime_Validate(const QString& text) const
{
    double weight = CurrentWeight;
    if (!ExerciseCalc::isMetric(m_journal.measurementSys)) weight = weight * double(KgmsPerLb);
    std::optional<float> mets;
    if (m_mets.isValid() && !m_mets.isNull()) mets = float(m_mets.toDouble());
    // The calories shown are stored as a 16-bit whole number.
    return ExerciseCalc::checkMinutes(text, weight, mets, double(std::numeric_limits<qint16>::max()));
}

QVariant frmAddUptDelToEJ::storedCalories() const
{
    // What the label shows, made whole; an empty label stores no value.
    const std::optional<double> shown = Numbers::parse(lblAmount[0]->text());
    if (!shown) return QVariant(QMetaType::fromType<int>());
    return int(EJ::storedCalories(*shown));
}

bool frmAddUptDelToEJ::AddEntry()
{
    bool added = false;
    trap("AddEntry", [&](ErrorScope& scope) {
        scope.step(10);
        const QVariant calories = storedCalories();
        const double minutes = *Numbers::parse(txtTime->text());
        scope.step(20);
        EJ::addEntry(m_journal.diet, m_journal.day, TheFoodCode, minutes, calories);
        scope.step(30);
        added = true;
    });
    return added;
}

bool frmAddUptDelToEJ::UpdateRecordset()
{
    bool updated = false;
    trap("UpdateRecordset", [&](ErrorScope& scope) {
        scope.step(10);
        const QVariant calories = storedCalories();
        const double minutes = *Numbers::parse(txtTime->text());
        scope.step(20);
        EJ::updateEntry(m_line.key, minutes, calories);
        scope.step(30);
        updated = true;
    });
    return updated;
}

void frmAddUptDelToEJ::cmdAction_Click()
{
    trap("cmdAction_Click", [&](ErrorScope& scope) {
        scope.step(10);
        const QString action = cmdAction->text();
        bool written = false;
        if (action == QLatin1String("&Add") || action == QLatin1String("&Save")) {
            // The minutes are checked, and the calories computed for them, whatever way the button
            // was reached; what is written is what the dialog shows.
            if (!txtTime->recheck()) return;
            written = action == QLatin1String("&Add") ? AddEntry() : UpdateRecordset();
        } else if (action == QLatin1String("&Delete")) {
            scope.step(60);
            EJ::deleteEntry(m_line.key);
            scope.step(80);
            written = true;
        }
        scope.step(100);
        m_answer = EntryAnswer<ExerciseLine>{shownLine(), written};
        scope.step(110);
        accept();
    });
}

ExerciseLine frmAddUptDelToEJ::shownLine() const
{
    return {m_line.key, TheFoodCode, txtExerciseName->text(), txtTime->text()};
}

void frmAddUptDelToEJ::Picture1_Click()
{
    if (!txtTime->isReadOnly()) txtTime->recheck();
}

bool frmAddUptDelToEJ::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) Picture1_Click();
    return QDialog::eventFilter(watched, event);
}
