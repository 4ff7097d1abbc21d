/*
 * A modal dialog that adds, changes or deletes one food entry of the meal journal's open day,
 * writing only to the MJTEMP buffer through MealJournal. It extends FoodEntryDialog with a
 * meal-type list and ten coloured nutrient lines laid out in twips. Open shows it; load records
 * the day before the shared Form_Load runs; showOwnControls fills the meal list; writeEntry turns
 * the shown line into EntryValues and adds, updates or deletes the buffered row. An amount that
 * does not parse to a positive number stops the write.
 */
#include "mealjournal/frmAddUptDelToMJ.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "app/GlobalVariables.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"

namespace {
// The five lines of amounts, from pale yellow at the top to orange at the bottom.
const QColor kLineColours[5] = {{255, 254, 151}, {255, 247, 140}, {255, 230, 108}, {255, 213, 67}, {255, 205, 27}};
// Top edge in twips of each of the five amount lines. The left and right halves share them.
const int kLineTops[5] = {2070, 2400, 2745, 3075, 3420};
}  // namespace

frmAddUptDelToMJ::frmAddUptDelToMJ(QWidget* parent)
    : FoodEntryDialog(QStringLiteral("frmAddUptDelToMJ"), QStringLiteral("meal journal"), parent)
{
    // The drawing area measures 8460 by 3840 twips. Every child below is placed in twips on it.
    makePicture(8460, 3840);
    // The dialog watches clicks on its background through eventFilter.
    Picture1->installEventFilter(this);
    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twips(330, 3450, 3000, 300));
    Line1 = new QFrame(Picture1);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::VLine);
    Line1->setGeometry(twips(5790, 2010, 60, 1560));

    auto caption = [this](const QString& text, int left, int top) {
        auto* label = new QLabel(text, Picture1);
        label->setGeometry(twips(left, top, 1300, 315));
    };
    caption(QStringLiteral("Food name"), 330, 330);
    caption(QStringLiteral("Meal type"), 5280, 330);
    caption(QStringLiteral("Measure"), 330, 1080);
    caption(QStringLiteral("Amount"), 5220, 1080);

    makeFoodName(twips(1680, 330, 3495, 375));
    cmbMealType = new QComboBox(Picture1);
    cmbMealType->setObjectName(QStringLiteral("cmbMealType"));
    cmbMealType->setGeometry(twips(6450, 330, 1815, 375));
    makeMeasureList(twips(1680, 1080, 2715, 375), false);
    makeAmountField(twips(6300, 1080, 1485, 375));

    for (int i = 0; i < 10; ++i) {
        const int line = i % 5;
        const bool right = i >= 5;
        const int top = kLineTops[line];
        auto colour = [&](QLabel* label) {
            label->setAutoFillBackground(true);
            QPalette p = label->palette();
            p.setColor(QPalette::Window, kLineColours[line]);
            p.setColor(QPalette::WindowText, Qt::black);
            label->setPalette(p);
            return label;
        };
        lblNutrients[i] =
            colour(makeAmountLabel("lblNutrients", i, twips(right ? 6000 : 3600, top, 900, 300), Qt::AlignLeft));
        lblAmount[i] =
            colour(makeAmountLabel("lblAmount", i, twips(right ? 6840 : 4500, top, 810, 300), Qt::AlignRight));
        // Three pixels of right margin keep right-aligned amounts off the coloured edge.
        lblAmount[i]->setContentsMargins(0, 0, 3, 0);
        lblUnits[i] = colour(
            makeAmountLabel("lblUnits", i, twips(right ? 7680 : 5310, top, right ? 660 : 480, 300), Qt::AlignLeft));
    }

    makeButtons(twips(330, 2190, 1515, 1155), twips(1890, 2190, 1515, 1155));
}

std::optional<EntryAnswer<FoodLine>> frmAddUptDelToMJ::Open(const EntryRequest<FoodLine>& request, const QDate& day)
{
    return openEntryDialog<frmAddUptDelToMJ>(request, day);
}

void frmAddUptDelToMJ::load(const EntryRequest<FoodLine>& request, const QDate& day)
{
    // The day is stored first because an Add write stamps the new entry with m_day.
    m_day = day;
    Form_Load(request);
}

void frmAddUptDelToMJ::showOwnControls()
{
    {
        // ignoreInput is held only while the list is filled, so filling it triggers no reaction.
        // Index 3 is kept only when the line's meal type is not found below.
        QScopedValueRollback<bool> guard(ignoreInput, true);
        loadMealTypes(cmbMealType);
        cmbMealType->setCurrentIndex(3);
    }
    // Only an Add shows the food chosen elsewhere; Update and Delete keep the name from the line.
    if (m_mode == EntryMode::Add) setFoodName(m_food.name);
    const int meal = cmbMealType->findData(m_line.mealType);
    if (meal >= 0) cmbMealType->setCurrentIndex(meal);
    // A deleted entry's meal type cannot be changed.
    cmbMealType->setEnabled(m_mode != EntryMode::Delete);
}

FoodLine frmAddUptDelToMJ::shownLine() const
{
    FoodLine line = FoodEntryDialog::shownLine();
    line.mealType = cmbMealType->currentData().toString();
    return line;
}

MealJournal::EntryValues frmAddUptDelToMJ::entryValues() const
{
    MealJournal::EntryValues values;
    const std::optional<double> quantity = Numbers::parse(txtAmount->text());
    // Zero, negative or unreadable amounts throw TypeMismatch before anything is written.
    if (!quantity || *quantity <= 0) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    values.mealType = cmbMealType->currentData().toString();
    values.unitSeqNo = cmbMeasure->currentData().toInt();
    values.unitAmount = *quantity;
    // Calories come from amount index 0 as whole kcal; indexes 1..9 become the nine nutrients.
    values.calories = FoodEntry::wholeCalories(m_amounts.values[0]);
    for (int k = 1; k <= 9; ++k) values.nutrients[k - 1] = m_amounts.values[k];
    values.weight = GramsPerUnit;
    // Servings are computed from the food code, grams per unit and the amount, so they change
    // together with the portion or the amount.
    const FoodEntry::Servings servings = FoodEntry::GetPyramidValues(TheFoodCode, GramsPerUnit, float(*quantity));
    if (!servings.missing.isEmpty()) {
        // The entry is still written, with no servings where none are recorded.
        trap("GetPyramidValues", [&](ErrorScope& scope) {
            scope.step(10);
            throw AppError(3021, servings.missing);
        });
    }
    values.grains = servings.grains;
    values.vegetables = servings.vegetables;
    values.fruits = servings.fruits;
    values.milk = servings.milk;
    values.meats = servings.meats;
    values.fats = servings.fats;
    return values;
}

void frmAddUptDelToMJ::writeEntry(EntryMode mode, const FoodLine& line, ErrorScope& s)
{
    // A delete needs only the entry's key, so no amount is checked.
    if (mode == EntryMode::Delete) return MealJournal::deleteEntry(line.key);
    // The steps mark which stage failed: building the values (10) or writing them (20).
    s.step(10);
    const MealJournal::EntryValues values = entryValues();
    s.step(20);
    // An Add needs the current diet and the dialog's day; an Update changes the row found by its
    // key.
    if (mode == EntryMode::Add)
        MealJournal::addEntry(G().gDietCode, m_day, line.food, values);
    else
        MealJournal::updateEntry(line.key, values);
}

bool frmAddUptDelToMJ::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the background checks the amount again, as leaving it does.
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress && !txtAmount->isReadOnly())
        txtAmount->recheck();
    // The event is still passed on, so the click reaches the background as usual.
    return FoodEntryDialog::eventFilter(watched, event);
}
