/*
 * Runs the set-meal line dialog on top of FoodEntryDialog, adding a meal-type combo to the
 * inherited food name, measure and amount controls. Open shows the dialog modally, and load keeps
 * the set-meal code before calling Form_Load. showOwnControls fills and sets the combo, and
 * shownLine adds its choice to the shown line. writeEntry turns the confirmed line into a SetMeals
 * buffer change: a delete needs only the key, while an add or update is built by lineOf first.
 */
#include "templates/frmAddUptDelSM.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"
#include "templates/SetMealStore.h"

namespace {
// Builds the line to store from the shown one. The amount must parse to a number above 0, or
// TypeMismatch is thrown, so "0" or "abc" fail while "1.5" passes. The portion is the measure's
// current item data.
SetMeals::Line lineOf(const FoodLine& shown, const QComboBox* measure, float gramsPerUnit)
{
    const std::optional<double> amount = Numbers::parse(shown.amount);
    if (!amount || *amount <= 0) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    SetMeals::Line line;
    line.food = shown.food;
    line.portion = measure->currentData().toInt();
    line.amount = Numbers::singleAsDecimal(Numbers::toSingleChecked(*amount));
    line.mealType = shown.mealType;
    line.gramsPerUnit = gramsPerUnit;
    // An empty meal type falls back to B, so every written line has one.
    if (line.mealType.isEmpty()) line.mealType = QStringLiteral("B");
    return line;
}
}  // namespace

frmAddUptDelSM::frmAddUptDelSM(QWidget* parent)
    : FoodEntryDialog(QStringLiteral("frmAddUptDelSM"), QStringLiteral("set meals"), parent)
{
    makePicture(8460, 4800);
    // Each caption is 1100 by 315 twips at the given corner and names the field it points to.
    auto caption = [this](const char* name, const QString& text, int left, int top, QWidget* buddy) {
        auto* label = new QLabel(text, Picture1);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(twips(left, top, 1100, 315));
        label->setBuddy(buddy);
    };
    makeFoodName(twips(1380, 330, 4000, 375));
    cmbMealType = new QComboBox(Picture1);
    cmbMealType->setObjectName(QStringLiteral("cmbMealType"));
    cmbMealType->setGeometry(twips(6600, 330, 1600, 375));
    makeMeasureList(twips(1380, 900, 4000, 375), true);
    makeAmountField(twips(6600, 900, 1600, 375));
    // The captions come after the fields because each buddy needs its field to exist already.
    caption("Label1", QStringLiteral("Food name"), 240, 330, txtFoodName);
    caption("Label4", QStringLiteral("Meal type"), 5500, 330, cmbMealType);
    caption("Label2", QStringLiteral("Measure"), 240, 900, cmbMeasure);
    caption("Label3", QStringLiteral("Amount"), 5500, 900, txtAmount);

    makeAmountLabels(1700);
    auto* line = new QFrame(Picture1);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::VLine);
    line->setGeometry(twips(5900, 1700, 30, 1650));

    makeButtons(twips(240, 1800, 1515, 1155), twips(1830, 1800, 1515, 1155));
}

std::optional<EntryAnswer<FoodLine>> frmAddUptDelSM::Open(const EntryRequest<FoodLine>& request, qint32 set)
{
    return openEntryDialog<frmAddUptDelSM>(request, set);
}

void frmAddUptDelSM::load(const EntryRequest<FoodLine>& request, qint32 set)
{
    m_set = set;
    Form_Load(request);
}

void frmAddUptDelSM::showOwnControls()
{
    loadMealTypes(cmbMealType);
    // In Add mode the name comes from the chosen food, or from the line when the food has none.
    if (m_mode == EntryMode::Add) setFoodName(m_food.name.isEmpty() ? m_line.name : m_food.name);
    // findData answers -1 for a meal type not in the list, which leaves the combo with nothing
    // selected.
    cmbMealType->setCurrentIndex(cmbMealType->findData(m_line.mealType));
    // The combo is disabled in Delete mode, where the line is only removed.
    cmbMealType->setEnabled(m_mode != EntryMode::Delete);
}

FoodLine frmAddUptDelSM::shownLine() const
{
    // This is the base dialog's line, with the meal type taken from the combo's item data rather
    // than its text.
    FoodLine line = FoodEntryDialog::shownLine();
    line.mealType = cmbMealType->currentData().toString();
    return line;
}

void frmAddUptDelSM::writeEntry(EntryMode mode, const FoodLine& line, ErrorScope& s)
{
    // A delete skips lineOf, so a line whose amount would fail validation can still be removed.
    if (mode == EntryMode::Delete) return SetMeals::deleteLine(m_set, line.key);
    // Steps 10 and 20 separate building the line from writing it within the error scope.
    s.step(10);
    const SetMeals::Line values = lineOf(line, cmbMeasure, GramsPerUnit);
    s.step(20);
    // An add inserts under m_set, while an update addresses the existing line by its key.
    if (mode == EntryMode::Add)
        SetMeals::addLine(m_set, values);
    else
        SetMeals::updateLine(line.key, values);
}
