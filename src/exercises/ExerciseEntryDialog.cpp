/*
 * A dialog for adding, updating or deleting one exercise entry. The owner builds its controls with
 * the make methods, and makePicture must come first because every other control is placed on
 * Picture1. It then calls Form_Load with a request and the diet, which resets the previous answer
 * and MET value, reads the current weight and the exercise's MET value, and sets the form for its
 * mode. Each minutes text that passes its check recomputes the calorie label. cmdAction_Click
 * writes the shown line through writeEntry and leaves an EntryAnswer. The action button's caption
 * carries the mode from the form setup to the click.
 */
#include "exercises/ExerciseEntryDialog.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "app/BodyColumns.h"
#include "app/PublicRoutines.h"
#include "app/frmMessage.h"
#include "exercises/ExerciseCalc.h"
#include "exercises/ExerciseStore.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"
#include "platform/WindowParts.h"

ExerciseEntryDialog::ExerciseEntryDialog(const QString& form, const QString& list, WithoutMets withoutMets,
                                         BeyondTheColumn beyondTheColumn, QWidget* parent)
    : QDialog(parent), m_list(list), m_withoutMets(withoutMets), m_beyondTheColumn(beyondTheColumn)
{
    setObjectName(form);
}

void ExerciseEntryDialog::makePicture(int widthTwips, int heightTwips)
{
    Picture1 = makeEntryPicture(this, widthTwips, heightTwips);
    // Mouse presses on the background reach eventFilter, which rechecks the minutes.
    Picture1->installEventFilter(this);
}

void ExerciseEntryDialog::makeExerciseName(const QRect& where)
{
    txtExerciseName = makeNameBox(Picture1, QStringLiteral("txtExerciseName"), where);
}

void ExerciseEntryDialog::makeTimeField(const QRect& where)
{
    txtTime = new ValidatedField(QStringLiteral("txtTime"), Picture1);
    txtTime->setGeometry(where);
    // CalculateAmounts runs only once the text has passed, so the calorie label never follows
    // rejected minutes.
    txtTime->setCheck([this](const QString& text) { return txtTime_Validate(text); });
    txtTime->setMessageShower([](const QString& message) { frmMessage::Show(message); });
    txtTime->setOnPassed([this] { CalculateAmounts(); });
}

void ExerciseEntryDialog::makeCaloriesLabels(const QRect& name, const QRect& amount, const QRect& unit)
{
    auto label = [this](const char* objectName, const QRect& where) {
        auto* l = new QLabel(Picture1);
        l->setObjectName(QString::fromLatin1(objectName));
        l->setGeometry(where);
        // Plain text keeps a figure from being read as markup.
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    lblNutrients[0] = label("lblNutrients(0)", name);
    lblAmount[0] = label("lblAmount(0)", amount);
    lblAmount[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblUnits[0] = label("lblUnits(0)", unit);
}

void ExerciseEntryDialog::makeButtons(const QRect& action, const QRect& cancel)
{
    const EntryButtons buttons = makeEntryButtons(Picture1, action, cancel);
    cmdAction = buttons.action;
    cmdCancel = buttons.cancel;
    connect(cmdAction, &QPushButton::clicked, this, &ExerciseEntryDialog::cmdAction_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ExerciseEntryDialog::Form_Load(const EntryRequest<ExerciseLine>& request, const Diet& diet)
{
    m_mode = request.mode;
    m_line = request.line;
    m_diet = diet;
    // A reused dialog never reports or uses what the previous request left. For example, an
    // exercise no longer found keeps no earlier MET value.
    m_answer.reset();
    m_mets = QVariant();
    m_exerciseName = m_line.name;
    TheExCode = m_line.exercise;
    trap("Form_Load", [&](ErrorScope& s) {
        s.step(10);
        lblNutrients[0]->setText(QStringLiteral("Calories"));
        lblUnits[0]->setText(QStringLiteral("kcal"));
        lblAmount[0]->clear();
        m_calories.clear();
        txtTime->setReadOnly(false);
        s.step(20);
        // The weight is read before step 60, where CalculateAmounts computes the calories from it.
        GetCurrentWeight();
        s.step(30);
        setWindowTitle(entryTitle(m_mode, m_list, m_diet.name));
        s.step(40);
        GetDietNutrientsPer100();
        s.step(50);
        if (m_mode == EntryMode::Add)
            SetFormForAddNew();
        else
            SetFormForUpdate(m_mode == EntryMode::Delete);
        s.step(60);
        CalculateAmounts();
    });
    // The minutes are what an entry asks: the exercise's name above them is only shown.
    if (!txtTime->isReadOnly()) txtTime->setFocus(Qt::OtherFocusReason);
}

void ExerciseEntryDialog::GetCurrentWeight()
{
    trap("GetCurrentWeight", [&](ErrorScope& s) {
        s.step(20);
        // The starting weight is set first, so the dialog keeps it if reading the current weight
        // fails.
        CurrentWeight = m_diet.startingWeight;
        s.step(30);
        CurrentWeight = BodyColumns::currentWeight(m_diet.code, m_diet.startingWeight);
    });
}

void ExerciseEntryDialog::GetDietNutrientsPer100()
{
    trap("GetDietNutrientsPer100", [&](ErrorScope& s) {
        s.step(20);
        const std::optional<ExerciseStore::Exercise> exercise = ExerciseStore::findExercise(TheExCode);
        if (!exercise) {
            // A missing exercise leaves m_mets empty and the line's own name, and CalculateAmounts
            // then counts 0 METs.
            if (m_withoutMets == WithoutMets::BurnsNothing) return;
            throw AppError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                                "Requested operation requires a current record."));
        }
        // A new line is named as the dictionary names its exercise; a chosen line keeps its own name.
        if (m_mode == EntryMode::Add) m_exerciseName = exercise->description;
        m_mets = exercise->mets;
    });
}

void ExerciseEntryDialog::SetFormForAddNew()
{
    cmdAction->setText(QStringLiteral("&Add"));
    WindowParts::setFittedText(txtExerciseName, m_exerciseName);
    txtTime->setText(QStringLiteral("30"));
}

void ExerciseEntryDialog::SetFormForUpdate(bool locked)
{
    // cmdAction_Click compares these captions to choose the write, so they must stay in step with
    // it. A Delete locks the minutes, which also turns off their check.
    cmdAction->setText(locked ? QStringLiteral("&Delete") : QStringLiteral("&Save"));
    WindowParts::setFittedText(txtExerciseName, m_exerciseName);
    txtTime->setText(m_line.minutes);
    txtTime->setReadOnly(locked);
}

std::optional<float> ExerciseEntryDialog::mets() const
{
    // An unset value, as Form_Load leaves it, and a null value both mean no MET value.
    if (!m_mets.isValid() || m_mets.isNull()) return std::nullopt;
    return Numbers::toSingle(m_mets.toDouble());
}

QString ExerciseEntryDialog::txtTime_Validate(const QString& text) const
{
    if (txtTime->isReadOnly()) return QString();
    // With WriteFails only positivity is checked here, and too many minutes surface when
    // storedCalories throws Overflow at the write. Otherwise checkMinutes refuses them up front,
    // at the current weight in kilograms.
    if (m_beyondTheColumn == BeyondTheColumn::WriteFails) return ExerciseCalc::checkAboveZero(text);
    return ExerciseCalc::checkMinutes(text, ExerciseCalc::weightKg(CurrentWeight, m_diet.measurementSys), mets());
}

void ExerciseEntryDialog::CalculateAmounts()
{
    trap("CalculateAmounts", [&](ErrorScope& s) {
        s.step(10);
        const double weightKg = ExerciseCalc::weightKg(CurrentWeight, m_diet.measurementSys);
        s.step(60);
        const std::optional<double> minutes = Numbers::parse(txtTime->text());
        // Unreadable minutes leave the label and m_calories as they were.
        if (!minutes) return;
        s.step(70);
        std::optional<float> perHour = mets();
        // A missing MET value either raises "Invalid use of Null" or counts as 0, which shows 0.0
        // kcal.
        if (!perHour) {
            if (m_withoutMets == WithoutMets::Reported)
                throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
            perHour = 0.0f;
        }
        // For example, 70 kg, 45 minutes and 6 METs give 70 x 0.75 x 6 = 315, shown as "315.0".
        m_calories = ExerciseCalc::caloriesText(ExerciseCalc::entryCalories(weightKg, *minutes, *perHour));
        // A figure wider than its label (one no journal keeps) shows its beginning, the whole in the tip.
        WindowParts::setFittedText(lblAmount[0], m_calories);
    });
}

QVariant ExerciseEntryDialog::storedCalories() const
{
    // What the label shows, made whole; an empty label stores no value.
    const std::optional<double> shown = Numbers::parse(m_calories);
    // The null is int-typed, so the column receives a null rather than 0.
    if (!shown) return QVariant(QMetaType::fromType<int>());
    // "315.0" is stored as 315.
    const std::optional<qint16> whole = journalCalories(*shown);
    // The column holds -32768 to 32767: a figure beyond them fails the statement.
    if (!whole) throw AppError(ErrNo::Overflow, QStringLiteral("Overflow"));
    return int(*whole);
}

void ExerciseEntryDialog::cmdAction_Click()
{
    trap("cmdAction_Click", [&](ErrorScope& s) {
        s.step(10);
        const QString action = cmdAction->text();
        const bool deleting = action == QLatin1String("&Delete");
        // The minutes are checked, and the calories computed for them, whatever way the button was
        // reached; what is written is what the dialog shows.
        if (!deleting && !txtTime->recheck()) return;
        s.step(20);
        const ExerciseLine line = shownLine();
        bool written = false;
        if (!deleting) {
            const EntryMode mode = action == QLatin1String("&Add") ? EntryMode::Add : EntryMode::Update;
            // Add and Update run in their own trap, named for the write, and written takes its
            // result. The delete below runs in the outer scope instead.
            written = trap(mode == EntryMode::Add ? QStringLiteral("AddEntry") : QStringLiteral("UpdateRecordset"),
                           [&](ErrorScope& w) {
                               w.step(10);
                               // The parse succeeds, because the recheck above has just passed
                               // these minutes.
                               const double minutes = *Numbers::parse(line.minutes);
                               w.step(20);
                               writeEntry(mode, line, minutes, storedCalories(), w);
                           });
        } else {
            s.step(60);
            // A failed delete keeps the dialog open and the grid as it was.
            writeEntry(EntryMode::Delete, line, 0, QVariant(), s);
            written = true;
        }
        s.step(100);
        m_answer = EntryAnswer<ExerciseLine>{line, written};
        s.step(110);
        accept();
    });
}

// The key and exercise code come from the opened line and the name is as Form_Load chose it. The
// minutes are taken exactly as typed.
ExerciseLine ExerciseEntryDialog::shownLine() const { return {m_line.key, TheExCode, m_exerciseName, txtTime->text()}; }

void ExerciseEntryDialog::Picture1_Click()
{
    // Clicking away from the box still checks the minutes, and recalculates when they pass, unless
    // they are locked for a delete.
    if (!txtTime->isReadOnly()) txtTime->recheck();
}

bool ExerciseEntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) Picture1_Click();
    // The base result is returned, so the press goes on to the picture as usual.
    return QDialog::eventFilter(watched, event);
}
