#include "recipes/frmAddUptDelToREC.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/ModalSeam.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"
#include "recipes/frmRecipes.h"

namespace {
frmRecipes* recipes() { return ownerWindow<frmRecipes>(QStringLiteral("The recipe window is not open")); }
}  // namespace

frmAddUptDelToREC::frmAddUptDelToREC(QWidget* parent)
    : FoodEntryDialog(QStringLiteral("frmAddUptDelToREC"), QStringLiteral("recipes"), QStringLiteral("AddRecipes"),
                      parent)
{
    makePicture(8460, 5160);
    auto caption = [this](const char* name, const QString& text, int left, int top) {
        auto* label = new QLabel(text, Picture1);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(twips(left, top, 1300, 315));
    };
    caption("Label1", QStringLiteral("Name"), 330, 330);
    caption("Label2", QStringLiteral("Measure"), 330, 1200);
    caption("Label3", QStringLiteral("Amount"), 5220, 1200);
    caption("Label4", QStringLiteral("Instructions"), 330, 1740);

    makeFoodName(twips(1680, 330, 6390, 555));
    makeMeasureList(twips(1680, 1200, 3300, 375), true);
    makeAmountField(twips(6300, 1200, 1485, 375));
    txtInstructions = new QPlainTextEdit(Picture1);
    txtInstructions->setObjectName(QStringLiteral("txtInstructions"));
    txtInstructions->setGeometry(twips(1680, 1740, 6390, 735));
    txtInstructions->setTabChangesFocus(true);
    txtInstructions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    makeAmountLabels(2700);
    makeButtons(twips(330, 2820, 1515, 1155), twips(1890, 2820, 1515, 1155));
}

void frmAddUptDelToREC::Open(qint32 theFoodCode, const QString& theFoodName)
{
    frmAddUptDelToREC* dialog = WindowRegistry::instance<frmAddUptDelToREC>();
    if (theFoodCode != 0) {
        dialog->TheFoodCode = theFoodCode;
        dialog->TheFoodName = theFoodName;
    }
    dialog->Form_Load();
    Modal::exec(dialog);
}

QWidget* frmAddUptDelToREC::owner() const { return recipes(); }

FoodEntryDialog::ChosenLine frmAddUptDelToREC::readChosenLine()
{
    const frmRecipes* window = recipes();
    return {window->RecipeIngCode.toInt(), window->RecipeIngName, QLocale().toString(window->RecipeAmount, 'g', 15),
            window->RecipeMeasure};
}

void frmAddUptDelToREC::showOwnControls()
{
    if (m_mode == EntryMode::Add) {
        txtFoodName->setText(TheFoodName);
        txtInstructions->clear();
    } else {
        txtInstructions->setPlainText(recipes()->RecipeInstructions);
    }
    txtInstructions->setReadOnly(m_mode == EntryMode::Delete);
}

Recipes::LineValues frmAddUptDelToREC::lineValues() const
{
    const std::optional<double> quantity = Numbers::parse(txtAmount->text());
    if (!quantity || *quantity <= 0) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    Recipes::LineValues values;
    values.amount = *quantity;
    values.weightSeq = cmbMeasure->currentData().toInt();
    values.instructions = txtInstructions->toPlainText();
    values.grams = Numbers::toSingleChecked(Numbers::toSingleChecked(*quantity) * double(GramsPerUnit));
    // The calories as shown; a food without a calorie value gives a line without calories.
    values.calories = m_amounts.values[0].isNull() || !m_amounts.values[0].isValid()
                          ? QVariant()
                          : QVariant(double(Numbers::toSingle(m_amounts.values[0].toDouble())));
    return values;
}

void frmAddUptDelToREC::writeEntry(EntryMode mode, ErrorScope& s)
{
    if (mode == EntryMode::Delete) return Recipes::deleteLine(recipes()->RecipeLineId);
    s.step(10);
    const Recipes::LineValues values = lineValues();
    s.step(20);
    if (mode == EntryMode::Add)
        Recipes::addLine(recipes()->TheRecipeCode, TheFoodCode, values);
    else
        Recipes::updateLine(recipes()->RecipeLineId, values);
}

void frmAddUptDelToREC::entryWritten(bool changed)
{
    frmRecipes* window = recipes();
    if (changed) window->setChanged(true);
    window->BindGrid();
}
