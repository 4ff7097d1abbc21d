#include "templates/frmAddUptDelSM.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "platform/ModalSeam.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"
#include "templates/SetMealStore.h"
#include "templates/frmSetMeals.h"

namespace {
frmSetMeals* editor() { return ownerWindow<frmSetMeals>(QStringLiteral("The set-meal window is not open")); }

SetMeals::Line lineOf(const QString& amountText, const QComboBox* measure, const QComboBox* mealType, qint32 food,
                      float gramsPerUnit)
{
    const std::optional<double> amount = Numbers::parse(amountText);
    if (!amount || *amount <= 0) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    SetMeals::Line line;
    line.food = food;
    line.portion = measure->currentData().toInt();
    line.amount = double(Numbers::toSingleChecked(*amount));
    line.mealType = mealType->currentData().toString();
    line.gramsPerUnit = gramsPerUnit;
    if (line.mealType.isEmpty()) line.mealType = QStringLiteral("B");
    return line;
}
}  // namespace

frmAddUptDelSM::frmAddUptDelSM(QWidget* parent)
    : FoodEntryDialog(QStringLiteral("frmAddUptDelSM"), QStringLiteral("set meals"), QString(), parent)
{
    makePicture(8460, 4800);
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

void frmAddUptDelSM::Open(qint32 theFoodCode, const QString& theFoodName)
{
    frmAddUptDelSM* dialog = WindowRegistry::instance<frmAddUptDelSM>();
    if (theFoodCode != 0) {
        dialog->TheFoodCode = theFoodCode;
        dialog->TheFoodName = theFoodName;
    }
    dialog->Form_Load();
    Modal::exec(dialog);
}

QWidget* frmAddUptDelSM::owner() const { return editor(); }

FoodEntryDialog::ChosenLine frmAddUptDelSM::readChosenLine()
{
    const frmSetMeals* window = editor();
    return {window->TheNDB_No, window->TheFoodName, Numbers::singleText(window->TheAmount), window->ThePortionName};
}

void frmAddUptDelSM::showOwnControls()
{
    loadMealTypes(cmbMealType);
    if (m_mode == EntryMode::Add) txtFoodName->setText(m_food.name.isEmpty() ? TheFoodName : m_food.name);
    cmbMealType->setCurrentIndex(cmbMealType->findData(editor()->TheMealType));
    cmbMealType->setEnabled(m_mode != EntryMode::Delete);
}

void frmAddUptDelSM::writeEntry(EntryMode mode, ErrorScope& s)
{
    if (mode == EntryMode::Delete) return SetMeals::deleteLine(editor()->TheSetCode, editor()->TheEntryCode);
    s.step(10);
    const SetMeals::Line line = lineOf(txtAmount->text(), cmbMeasure, cmbMealType, TheFoodCode, GramsPerUnit);
    s.step(20);
    if (mode == EntryMode::Add)
        SetMeals::addLine(editor()->TheSetCode, line);
    else
        SetMeals::updateLine(editor()->TheEntryCode, line);
}

void frmAddUptDelSM::entryWritten(bool changed)
{
    frmSetMeals* window = editor();
    if (changed) window->setChanged(true);
    window->BindGrid();
    if (m_mode == EntryMode::Update) window->TheNDB_No = TheFoodCode;
}
