/*
 * The dialog that adds, changes or deletes one ingredient line in a recipe's buffer. It builds
 * FoodEntryDialog's shared controls plus an instructions box and shows the chosen line's
 * instructions. On confirm, it turns the shown amount, measure, instructions and calories into
 * Recipes::LineValues and writes them through addLine, updateLine or deleteLine, under the recipe
 * that load recorded.
 */
#include "recipes/frmAddUptDelToREC.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/Numbers.h"
#include "platform/StoredTextBox.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"
#include "platform/WindowParts.h"

frmAddUptDelToREC::frmAddUptDelToREC(QWidget* parent)
    : FoodEntryDialog(QStringLiteral("frmAddUptDelToREC"), QStringLiteral("recipes"), parent)
{
    // An ingredient line is kept in single precision and never becomes a journal entry: a big batch's
    // line may hold more calories than a journal entry can.
    m_calorieLimit = FoodEntry::CalorieLimit::None;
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
    txtInstructions = new StoredTextBox(Picture1);
    txtInstructions->setObjectName(QStringLiteral("txtInstructions"));
    txtInstructions->setGeometry(twips(1680, 1740, 6390, 735));
    txtInstructions->setTabChangesFocus(true);
    txtInstructions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    makeAmountLabels(2700);
    makeButtons(twips(330, 2820, 1515, 1155), twips(1890, 2820, 1515, 1155));
}

std::optional<EntryAnswer<FoodLine>> frmAddUptDelToREC::Open(const EntryRequest<FoodLine>& request, qint32 recipe)
{
    return openEntryDialog<frmAddUptDelToREC>(request, recipe);
}

void frmAddUptDelToREC::load(const EntryRequest<FoodLine>& request, qint32 recipe)
{
    // Kept for writeEntry, which adds new lines under this recipe.
    m_recipe = recipe;
    Form_Load(request);
}

void frmAddUptDelToREC::showOwnControls()
{
    // A new line starts with the food's name and empty instructions, while an existing line shows
    // its stored instructions.
    if (m_mode == EntryMode::Add) {
        setFoodName(m_line.name);
        WindowParts::showStoredText(txtInstructions, QString());
    } else {
        WindowParts::showStoredText(txtInstructions, m_line.instructions);
    }
    txtInstructions->setReadOnly(m_mode == EntryMode::Delete);
}

FoodLine frmAddUptDelToREC::shownLine() const
{
    FoodLine line = FoodEntryDialog::shownLine();
    line.instructions = WindowParts::storedText(txtInstructions);
    return line;
}

Recipes::LineValues frmAddUptDelToREC::lineValues() const
{
    const std::optional<double> quantity = Numbers::parse(txtAmount->text());
    // An amount that does not parse, or is zero or negative, throws before any value is built.
    if (!quantity || *quantity <= 0) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    Recipes::LineValues values;
    values.amount = *quantity;
    values.weightSeq = cmbMeasure->currentData().toInt();
    values.instructions = WindowParts::storedText(txtInstructions);
    // The amount is narrowed to single and multiplied by GramsPerUnit, then narrowed again, with
    // each narrowing checked: 2.5 with a GramsPerUnit of 240 gives 600.
    values.grams = Numbers::toSingleChecked(Numbers::toSingleChecked(*quantity) * double(GramsPerUnit));
    // The calories as shown; a food without a calorie value gives a line without calories.
    values.calories = m_amounts.values[0].isNull() || !m_amounts.values[0].isValid()
                          ? QVariant()
                          : QVariant(Numbers::singleAsDecimal(Numbers::toSingle(m_amounts.values[0].toDouble())));
    return values;
}

void frmAddUptDelToREC::writeEntry(EntryMode mode, const FoodLine& line, ErrorScope& s)
{
    // A delete returns before lineValues runs, so a line can be deleted even when the amount shown
    // no longer parses.
    if (mode == EntryMode::Delete) return Recipes::deleteLine(line.key);
    s.step(10);
    const Recipes::LineValues values = lineValues();
    s.step(20);
    // An add uses the recipe from load and the line's food, while a change is keyed by the line's
    // LineId.
    if (mode == EntryMode::Add)
        Recipes::addLine(m_recipe, line.food, values);
    else
        Recipes::updateLine(line.key, values);
}
