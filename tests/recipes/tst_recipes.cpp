// The recipe windows driven as a person meets them over the shipped database: the editor's states,
// New/Save/Cancel/Delete/Find and the save question, lines added through the food chooser, changed
// and deleted, the grid's and totals' formats, "&Add to foods", and the nutrients window.

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "EditorTestHelpers.h"
#include "Readability.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "editing/frmFindRecipe.h"
#include "foods/FoodStore.h"
#include "foodsearch/frmFindFoods.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DrawnPicture.h"
#include "platform/LongText.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/StoredTextBox.h"
#include "platform/ValidatedField.h"
#include "platform/WindowParts.h"
#include "platform/WindowRegistry.h"
#include "recipes/frmAddUptDelToREC.h"
#include "recipes/frmRecNutrients.h"
#include "recipes/frmRecipes.h"
#include "shell/frmMenu.h"

using namespace TestSupport;

namespace {
constexpr int kFoodA = 90001;  // 200 kcal, no protein value
constexpr int kFoodB = 90002;  // 100 kcal, 10 g protein
constexpr int kOil = 90004;    // 900 kcal, added by the test that uses it
// The nine nutrient names useDiet hands to GetNutrientInfo and GetNutrientNames each time it is
// called.
const QStringList kSampleNutrients = {"Protein", "Carbohydrt", "FA_Poly",    "FA_Sat",    "Cholestrl",
                                      "Sodium",  "Fiber_TD",   "Folate_Tot", "Riboflavin"};

// Sets the diet globals that the windows read: code, name, gender and birthdate. It then reloads
// the sample nutrients' info and names. The title checks expect "Sample Diet" from gDietName. init
// calls this with a woman born in 1990, and nutrientsByBand calls it again with each row's gender
// and birthdate.
void useDiet(const QString& gender, const QDate& birthdate)
{
    G().gDietCode = 331;
    G().gDietName = QStringLiteral("Sample Diet");
    G().gGender = gender;
    G().gBirthdate = birthdate;
    GetNutrientInfo(kSampleNutrients);
    GetNutrientNames(kSampleNutrients);
}

// Food A gets three measures. "two cups" is 300 g for 2, so 150 g a unit. "pinch" is 0 g. "two
// spoons" is 30 g for 2, so 15 g a unit. Food B gets none, so it offers only the "100 grams"
// choice that seq 0 selects in the recipe lines. For example, 3 of "two spoons" is 3 × 15 = 45 g,
// and at 200 kcal per 100 g that is 90 kcal.
void addTestFoods()
{
    Db::run(QStringLiteral("INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal, Protein) VALUES "
                           "(?, 'AAA TEST FOOD A', '0100', 200, NULL), (?, 'AAA TEST FOOD B', '0100', 100, 10)"),
            {kFoodA, kFoodB});
    Db::run(QStringLiteral("INSERT INTO WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt) VALUES "
                           "(?, 1, 2, 'two cups', 300), (?, 3, 1, 'pinch', 0), (?, 4, 2, 'two spoons', 30)"),
            {kFoodA, kFoodA, kFoodA});
}

// Writes a recipe in group 0100 with empty instructions and returns its code as the largest
// RecipeCode, which holds while each new row takes the highest code. `lines` is space-separated
// "food:seq:amount". For example, "90001:4:3 90002:0:1.5" gives 3 of food A's seq 4 and 1.5 of
// food B's seq 0. Each part needs all three fields.
qint32 addRecipe(const QString& name, const QString& lines = QString())
{
    Db::run(
        QStringLiteral("INSERT INTO RECIPE_PARENT (RecipeName, FoodGroup, GeneralInstructions) VALUES (?, '0100', '')"),
        {name});
    const qint32 code = Db::scalar(QStringLiteral("SELECT MAX(RecipeCode) FROM RECIPE_PARENT")).toInt();
    // SkipEmptyParts lets an empty `lines` add no rows and makes doubled spaces harmless.
    for (const QString& line : lines.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList p = line.split(QLatin1Char(':'));
        // The bound values follow the column list, so amount comes before seq even though the text
        // gives seq first.
        Db::run(QStringLiteral(
                    "INSERT INTO RECIPE_CHILD (RecipeCode, BasicFoodCode, Amount, WeightSeq) VALUES (?, ?, ?, ?)"),
                {code, p[0].toInt(), p[2].toDouble(), p[1].toInt()});
    }
    return code;
}

// "food:seq:amount:instructions" of the stored lines of a recipe, by food and amount.
QStringList storedLines(qint32 recipe)
{
    // Sorting by food and then amount makes the list independent of the order in which the window
    // wrote its rows. A NULL instruction reads as an empty last field. arg(double) drops trailing
    // zeros, so a stored 3.0 reads "3" and 1.5 reads "1.5".
    QSqlQuery q = Db::run(QStringLiteral("SELECT BasicFoodCode, WeightSeq, Amount, Instructions FROM RECIPE_CHILD "
                                         "WHERE RecipeCode = ? ORDER BY BasicFoodCode, Amount"),
                          {recipe});
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toInt())
                   .arg(q.value(2).toDouble())
                   .arg(q.value(3).toString());
    return out;
}

// Read straight from RECIPE_PARENT rather than from the window, so a comparison sees what a save
// actually wrote.
QString storedName(qint32 recipe)
{
    return Db::scalar(QStringLiteral("SELECT RecipeName FROM RECIPE_PARENT WHERE RecipeCode = ?"), {recipe}).toString();
}

QString storedInstructions(qint32 recipe)
{
    return Db::scalar(QStringLiteral("SELECT GeneralInstructions FROM RECIPE_PARENT WHERE RecipeCode = ?"), {recipe})
        .toString();
}

// Counts every recipe row, so expectations are the seeded recipes plus or minus the ones the
// window inserts or deletes.
int recipeCount() { return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM RECIPE_PARENT")).toInt(); }

// Shows the editor through the registry. The window loads the recipes already stored, so each test
// seeds with addRecipe before calling this.
frmRecipes* openRecipes() { return WindowRegistry::show<frmRecipes>(); }

// Grid columns as the tests use them: 3 is the food name, 4 the measure, 5 the amount, 6 the grams
// and 7 the calories.
QStringList column(frmRecipes* w, int c) { return gridColumn(w->dgrWeights, c); }

// Gives the five headings of columns 3 to 7. They read "Food, Portion, …" in the new-recipe state
// and "Name, Measure, …" while browsing.
QStringList headers(frmRecipes* w)
{
    QStringList out;
    for (int c = 3; c <= 7; ++c) out << w->dgrWeights->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Selects by the group code kept as item data, not by the shown text. findData returns -1 for an
// unknown code, and that clears the choice.
void chooseGroup(frmRecipes* w, const QString& code)
{
    w->cmbFdGrp_Cd->setCurrentIndex(w->cmbFdGrp_Cd->findData(code));
}

// Picks the food in the chooser that "&Add" opens; `entry` acts on the ingredient dialog.
void addThroughChooser(frmRecipes* w, int food, const std::function<void(frmAddUptDelToREC*)>& entry)
{
    addThroughChooserTo(w, QStringLiteral("cmdNewIngredient"), Chooser::Foods, food, entry);
}

// Opens the ingredient dialog on grid row `row` through "&Change" or the line "&Delete".
void onLine(frmRecipes* w, int row, const QString& button, const std::function<void(frmAddUptDelToREC*)>& body)
{
    openOnLine(w, w->rsRecipeChild, row, button, body);
}

// The ten buttons listed here cover both states of the editor. Adodc1 is passed so the navigator's
// state is reported with them. The expected lists for browsing end in "Adodc1", while the
// new-recipe lists leave it out.
QStringList enabledButtons(frmRecipes* w)
{
    return enabledOf(w,
                     {"cmdNewFood", "cmdUpdate", "cmdDelete", "cmdFind", "cmdNutrients", "cmdFoodDictionary",
                      "cmdCancel", "cmdNewIngredient", "cmdUptPortion", "cmdDelPortion"},
                     w->Adodc1);
}

// What a stored recipe with no lines enables: every button checked except the two line buttons
// cmdUptPortion and cmdDelPortion.
const QStringList kBrowsing = {"cmdNewFood",   "cmdUpdate",         "cmdDelete", "cmdFind",
                               "cmdNutrients", "cmdFoodDictionary", "cmdCancel", "cmdNewIngredient"};
}  // namespace

// Each private slot is a test. init gives each one a fresh shipped database with the clock, the
// diet and the test foods set, and cleanup releases it.
class TestRecipes : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        fixture.initShipped();
        // A fixed clock makes ages derived from birthdates stable. On 2026-06-01 the default
        // birthdate of 1990-04-15 gives a woman of 36.
        Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 30)));
        useDiet(QStringLiteral("F"), QDate(1990, 4, 15));
        addTestFoods();
    }
    void cleanup()
    {
        // One test switches to German number formats. QtTest still runs cleanup after a failing
        // test, so resetting the locale here keeps decimal points in the tests that follow.
        QLocale::setDefault(QLocale::c());
        fixture.cleanup();
    }

    void menuOpensTheEditorOnAnEmptyTable();
    void saveChecksNameThenGroup();
    void browsingShowsStoredLinesAndTotals();
    void ingredientNamesTakeTheGridsRoom();
    void newRecipeStoredByItsFirstAddAndCancelled();
    void linesAddedChangedAndDeletedOneByOne();
    void aFoodWithoutCaloriesGivesALineWithoutCalories();
    // Each _data slot feeds rows to the test of the same name, which QtTest runs once per row.
    void tooLargeAmountIsRefused_data();
    void tooLargeAmountIsRefused();
    void bigBatchLineIsKept_data();
    void bigBatchLineIsKept();
    void leaveQuestion_data();
    void leaveQuestion();
    void okWithARefusedSaveKeepsTheRecipe();
    void failedSaveChangesNothing();
    void linesOfADeletedFoodAreKept();
    void fullDiskSavesNothingUntilSpaceIsFreed();
    void anEmptiedFileIsTakenForDamaged();
    void fieldEditsAloneAreWrittenOnLeaving();
    void instructionsAreKeptWhole();
    void aLongNameIsKeptWhole();
    void aLongNameOpensAtItsBeginningAndFollowsUndo();
    void instructionsInOtherBytesAreKept();
    void aLongLinePastedIntoTheInstructionsGoesInInPieces();
    void deleteTakesTheLinesAndEndsEmpty();
    void findMovesToTheChosenRecipe();
    void findCutsAnOverLongName();
    void addToFoodsWorkedExample();
    void addToFoodsRefuses_data();
    void addToFoodsRefuses();
    void nutrientsByBand_data();
    void nutrientsByBand();
    void nutrientsGramsAndChecks();
    void nutrientsWithoutADiet();
};

void TestRecipes::menuOpensTheEditorOnAnEmptyTable()
{
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    // The recipes button is clicked only after hovering the Tools label.
    hover(menu, QStringLiteral("lblTools"));
    click(menu, QStringLiteral("cmdRecipes"));
    auto* w = WindowRegistry::existing<frmRecipes>();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Recipes: Sample Diet"));
    QCOMPARE(w->txtShrt_Desc->text(), QStringLiteral("Enter new recipe..."));
    QCOMPARE(w->cmbFdGrp_Cd->currentText(), QString());
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    // With no recipes stored, the editor opens in its new-recipe state. The navigator is not in
    // the enabled list, and the grid is disabled.
    QCOMPARE(enabledButtons(w), QStringList({"cmdUpdate", "cmdCancel", "cmdNewIngredient"}));
    QVERIFY(!w->dgrWeights->isEnabled());
    QCOMPARE(headers(w), QStringList({"Food", "Portion", "Amount", "Grams", "Calories"}));
    // "0.00" is the total shown with no lines. Totals computed from lines show one decimal, e.g.
    // "195.5", or "0.0" when the lines carry no calories.
    QCOMPARE(w->lblGramTot->text(), QStringLiteral("0.00"));
    click(w, QStringLiteral("cmdCancel"));
    // Exit may close the window or only hide it, so either is accepted. The untouched placeholder
    // name stores no recipe.
    QVERIFY(!WindowRegistry::existing<frmRecipes>() || !WindowRegistry::existing<frmRecipes>()->isVisible());
    QCOMPARE(recipeCount(), 0);
}

void TestRecipes::saveChecksNameThenGroup()
{
    frmRecipes* w = openRecipes();
    // Clearing the name shows that the name is checked before the group.
    type(w, QStringLiteral("txtShrt_Desc"), QString());
    QString text;
    // The reply and the text capture are set up before the click, because the message appears
    // during it.
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(text, QStringLiteral("Please provide a name for the recipe!"));
    type(w, QStringLiteral("txtShrt_Desc"), QStringLiteral("Tom's soup"));
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(text, QStringLiteral("Please provide a food group!"));
    // Neither refused save writes a row.
    QCOMPARE(recipeCount(), 0);

    chooseGroup(w, QStringLiteral("0100"));
    click(w, QStringLiteral("cmdUpdate"));
    // With a name and a group, the save inserts the recipe and the window turns to browsing its
    // single record.
    QCOMPARE(recipeCount(), 1);
    QCOMPARE(Db::scalar(QStringLiteral("SELECT FoodGroup FROM RECIPE_PARENT WHERE RecipeName = ?"), {"Tom's soup"})
                 .toString(),
             QStringLiteral("0100"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    QCOMPARE(enabledButtons(w), kBrowsing + QStringList{"Adodc1"});
    QCOMPARE(navigator(w), QStringLiteral("Recipe Record: 1 out of 1"));
}

void TestRecipes::browsingShowsStoredLinesAndTotals()
{
    addRecipe(QStringLiteral("Cake"));
    // Bread's lines are 3 "two spoons", 1.5 × 100 g and 1 of seq 9 of food A; 0.005 × 100 g of
    // food B; and 2 of food 999999, which is not in ABBREV.
    addRecipe(QStringLiteral("Bread"),
              QStringLiteral("%1:4:3 %1:0:1.5 %1:9:1 %2:0:0.005 999999:0:2").arg(kFoodA).arg(kFoodB));
    frmRecipes* w = openRecipes();
    // Bread opens first even though Cake was stored first, and "out of 2" counts both recipes.
    QCOMPARE(navigator(w), QStringLiteral("Recipe Record: 1 out of 2"));
    QCOMPARE(w->txtShrt_Desc->text(), QStringLiteral("Bread"));
    QCOMPARE(headers(w), QStringList({"Name", "Measure", "Amount", "Grams", "Calories"}));
    // Food 999999 gets no grid row, so four rows show. Seq 9 has no WEIGHT row for food A, so its
    // line has an empty measure, grams and calories.
    QCOMPARE(column(w, 4), QStringList({"two spoons", "100 grams", "", "100 grams"}));
    // Amounts keep two decimals, so 0.005 reads "0.01".
    QCOMPARE(column(w, 5), QStringList({"3.00", "1.50", "1.00", "0.01"}));
    // Grams are the amount times the grams per unit: 3 × 15 = 45, 1.5 × 100 = 150 and 0.005 × 100
    // = 0.5. Grams show one decimal without a leading zero, so 0.5 reads ".5".
    QCOMPARE(column(w, 6), QStringList({"45.0", "150.0", "", ".5"}));
    QCOMPARE(column(w, 7), QStringList({"90.0", "300.0", "", ".5"}));
    // The measureless line adds nothing. Grams total 45 + 150 + 0.5 = 195.5, and calories 90 + 300
    // + 0.5 = 390.5.
    QCOMPARE(w->lblGramTot->text(), QStringLiteral("195.5"));
    QCOMPARE(w->lblCalTotal->text(), QStringLiteral("390.5"));
    QVERIFY(w->cmdUptPortion->isEnabled());
    // The cell under the pointer gives the grid its tooltip.
    const QModelIndex cell = w->dgrWeights->model()->index(0, 4);
    // The move event goes to the viewport, where the view handles the mouse, at the centre of row
    // 0's measure cell.
    QMouseEvent move(QEvent::MouseMove, QPointF(w->dgrWeights->visualRect(cell).center()),
                     QPointF(w->dgrWeights->viewport()->mapToGlobal(w->dgrWeights->visualRect(cell).center())),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->dgrWeights->viewport(), &move);
    QCOMPARE(w->dgrWeights->toolTip(), QStringLiteral("two spoons"));

    click(w, QStringLiteral("Next"));
    QCOMPARE(navigator(w), QStringLiteral("Recipe Record: 2 out of 2"));
    // Cake has no lines, so the grid is disabled, the totals return to "0.00" and the Change
    // button is off. The browsing headings stay.
    QVERIFY(!w->dgrWeights->isEnabled());
    QCOMPARE(w->lblGramTot->text(), QStringLiteral("0.00"));
    QVERIFY(!w->cmdUptPortion->isEnabled());
    QCOMPARE(headers(w), QStringList({"Name", "Measure", "Amount", "Grams", "Calories"}));

    // A line of 12.345 x 100 g totals with a thousands separator.
    Db::run(QStringLiteral("INSERT INTO RECIPE_CHILD (RecipeCode, BasicFoodCode, Amount, WeightSeq) "
                           "SELECT RecipeCode, ?, 12.345, 0 FROM RECIPE_PARENT WHERE RecipeName = 'Cake'"),
            {kFoodB});
    // Moving away and back reloads Cake's lines from the database. 12.345 × 100 g = 1234.5 g,
    // which the C locale shows with a comma separator.
    click(w, QStringLiteral("Previous"));
    click(w, QStringLiteral("Next"));
    QCOMPARE(w->lblGramTot->text(), QStringLiteral("1,234.5"));
}

// Long ingredient names read whole while the grid has room beside them, at the window's first size
// and made wider.
void TestRecipes::ingredientNamesTakeTheGridsRoom()
{
    // Four foods from the shipped database rather than the test foods, so the grid holds real
    // dictionary names.
    addRecipe(QStringLiteral("Punch"), QStringLiteral("3579:0:1 73:0:2 77:0:1.5 3753:0:0.5"));
    frmRecipes* w = openRecipes();
    activate(w);
    QCOMPARE(w->rsRecipeChild->count(), 4);
    const QString pictures = qEnvironmentVariable("READABILITY_PICTURES");
    // When READABILITY_PICTURES is set, a picture of the window is saved there. Without it,
    // nothing is written.
    if (!pictures.isEmpty()) w->grab().save(pictures + QStringLiteral("/frmRecipes.png"));
    // Column 3, the names, must not be cut while the grid has unused room beside it.
    QList<Readability::Finding> cut = Readability::cellsCutBesideRoom(w, w->dgrWeights, 3);
    QVERIFY2(cut.isEmpty(), qPrintable(Readability::describe(cut)));
    QVERIFY2(Readability::gridColumns(w).isEmpty(), qPrintable(Readability::describe(Readability::gridColumns(w))));
    // Narrowed again, the names give the room back and the other columns stay in view.
    const int names = w->dgrWeights->columnWidth(3);
    w->resize(w->width() + 200, w->height());
    // QTRY_ polls until the relayout after the resize has happened, up to QtTest's default
    // timeout.
    QTRY_VERIFY(w->dgrWeights->columnWidth(3) > names);
    w->resize(w->width() - 200, w->height());
    QTRY_COMPARE(w->dgrWeights->columnWidth(3), names);
    QVERIFY2(Readability::gridColumns(w).isEmpty(), qPrintable(Readability::describe(Readability::gridColumns(w))));
}

void TestRecipes::newRecipeStoredByItsFirstAddAndCancelled()
{
    addRecipe(QStringLiteral("Bread"), QStringLiteral("%1:0:1").arg(kFoodA));
    addRecipe(QStringLiteral("Cake"));
    frmRecipes* w = openRecipes();
    // New switches the window to the new-recipe state. The button that exits while browsing now
    // reads Cancel.
    click(w, QStringLiteral("cmdNewFood"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Cancel"));
    QCOMPARE(enabledButtons(w), QStringList({"cmdUpdate", "cmdCancel", "cmdNewIngredient"}));
    QCOMPARE(headers(w), QStringList({"Food", "Portion", "Amount", "Grams", "Calories"}));
    QCOMPARE(w->lblCalTotal->text(), QStringLiteral("0.00"));
    QCOMPARE(w->txtShrt_Desc->text(), QStringLiteral("Enter new recipe..."));

    // The first Add needs a group; the check says so and stores nothing.
    QString text;
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdNewIngredient"));
    QCOMPARE(text, QStringLiteral("Please provide a food group!"));
    // The refused Add inserts nothing, so the two seeded recipes remain.
    QCOMPARE(recipeCount(), 2);

    chooseGroup(w, QStringLiteral("0100"));
    // The chooser that Add opens is cancelled. The recipe is stored anyway, before any food is
    // chosen, and has no lines.
    answerNext([](QDialog* chooser) { click(chooser, QStringLiteral("cmdCancel")); });
    click(w, QStringLiteral("cmdNewIngredient"));
    QCOMPARE(recipeCount(), 3);  // stored, without lines
    // The window now edits the row it just inserted, the one with the highest code.
    QCOMPARE(w->TheRecipeCode, Db::scalar(QStringLiteral("SELECT MAX(RecipeCode) FROM RECIPE_PARENT")).toInt());

    // Cancel on this new recipe deletes the row that the Add stored and returns to browsing.
    click(w, QStringLiteral("cmdCancel"));
    QCOMPARE(recipeCount(), 2);
    QCOMPARE(w->txtShrt_Desc->text(), QStringLiteral("Cake"));  // the last one
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    QCOMPARE(enabledButtons(w), kBrowsing + QStringList{"Adodc1"});
}

void TestRecipes::linesAddedChangedAndDeletedOneByOne()
{
    // German formats numbers with a decimal comma. The dialog shows "200,00" and reads "1,5" as
    // 1.5, while the database still stores 1.5.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const qint32 soup = addRecipe(QStringLiteral("Soup"));
    frmRecipes* w = openRecipes();
    addThroughChooser(w, kFoodA, [](frmAddUptDelToREC* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Add to recipes: Sample Diet"));
        QCOMPARE(dlg->txtFoodName->text(), QStringLiteral("AAA TEST FOOD A"));
        QCOMPARE(dlg->cmbMeasure->itemText(dlg->cmbMeasure->count() - 1), QStringLiteral("100 grams"));
        QCOMPARE(dlg->cmbMeasure->currentText(), QStringLiteral("100 grams"));
        QCOMPARE(dlg->lblNutrients[0]->text(), QStringLiteral("Calories"));
        QCOMPARE(dlg->lblNutrients[1]->text(), QStringLiteral("Protein"));
        QCOMPARE(dlg->lblUnits[1]->text(), QStringLiteral("g"));
        // Food A's calories per 100 g fill the first amount. Its NULL protein leaves the second
        // amount blank.
        QCOMPARE(amounts(dlg).mid(0, 2), QStringList({"200,00", ""}));
        type(dlg, QStringLiteral("txtAmount"), QStringLiteral("1,5"));
        dlg->txtInstructions->setPlainText(QStringLiteral("Don't stir"));
        click(dlg, QStringLiteral("cmdAction"));
    });
    // Adding a line marks the recipe changed without storing it. cmdUpdate then writes both lines
    // and clears the flag.
    QVERIFY(w->changed());
    // 1.5 × 100 g = 150 g, and at 2 kcal a gram that is 300 kcal.
    QCOMPARE(column(w, 6), QStringList({"150,0"}));
    QCOMPARE(column(w, 7), QStringList({"300,0"}));
    addThroughChooser(w, kFoodA, [](frmAddUptDelToREC* dlg) {
        dlg->cmbMeasure->setCurrentIndex(dlg->cmbMeasure->findText(QStringLiteral("two spoons")));
        type(dlg, QStringLiteral("txtAmount"), QStringLiteral("3"));
        click(dlg, QStringLiteral("cmdAction"));
    });
    // 3 "two spoons" at 15 g each adds a 45 g row.
    QCOMPARE(column(w, 6), QStringList({"150,0", "45,0"}));
    click(w, QStringLiteral("cmdUpdate"));
    QVERIFY(!w->changed());
    // Ordered by food and then amount, the 1.5 line with the instructions comes first. The spoon
    // line has none.
    QCOMPARE(storedLines(soup), QStringList({"90001:0:1.5:Don't stir", "90001:4:3:"}));

    // Change the second line of the same food: only that line changes.
    onLine(w, 1, QStringLiteral("cmdUptPortion"), [](frmAddUptDelToREC* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Update recipes: Sample Diet"));
        QCOMPARE(dlg->cmdAction->text(), QStringLiteral("&Save"));
        QCOMPARE(dlg->cmbMeasure->currentText(), QStringLiteral("two spoons"));
        QCOMPARE(dlg->txtAmount->text(), QStringLiteral("3"));
        type(dlg, QStringLiteral("txtAmount"), QStringLiteral("4"));
        click(dlg, QStringLiteral("cmdAction"));
    });
    // 4 × 15 g = 60 g, and the first row is untouched.
    QCOMPARE(column(w, 6), QStringList({"150,0", "60,0"}));
    // Delete the first: only it goes.
    onLine(w, 0, QStringLiteral("cmdDelPortion"), [](frmAddUptDelToREC* dlg) {
        QCOMPARE(dlg->cmdAction->text(), QStringLiteral("&Delete"));
        QVERIFY(dlg->txtAmount->isReadOnly());
        QVERIFY(!dlg->cmbMeasure->isEnabled());
        QCOMPARE(dlg->txtInstructions->toPlainText(), QStringLiteral("Don't stir"));
        click(dlg, QStringLiteral("cmdAction"));
    });
    // Only the four-spoon line remains, with its amount "4,00".
    QCOMPARE(column(w, 5), QStringList({"4,00"}));
    // Cancel changes nothing.
    w->setChanged(false);
    onLine(w, 0, QStringLiteral("cmdDelPortion"),
           [](frmAddUptDelToREC* dlg) { click(dlg, QStringLiteral("cmdCancel")); });
    QVERIFY(!w->changed());
    click(w, QStringLiteral("cmdUpdate"));
    // Stored: food A, seq 4, amount 4, no instructions.
    QCOMPARE(storedLines(soup), QStringList({"90001:4:4:"}));
}

void TestRecipes::aFoodWithoutCaloriesGivesALineWithoutCalories()
{
    // Salt has a NULL Energ_Kcal and no WEIGHT rows. Its default line is 100 g.
    Db::run(QStringLiteral(
        "INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal) VALUES (90003, 'AAA SALT', '0100', NULL)"));
    addRecipe(QStringLiteral("Brine"));
    frmRecipes* w = openRecipes();
    addThroughChooser(w, 90003, [](frmAddUptDelToREC* dlg) {
        QCOMPARE(dlg->lblAmount[0]->text(), QString());
        click(dlg, QStringLiteral("cmdAction"));
    });
    QCOMPARE(column(w, 6), QStringList({"100.0"}));
    // The NULL calorie value stays blank in the grid and NULL in RECTEMP, rather than becoming 0.
    // The total still reads "0.0".
    QCOMPARE(column(w, 7), QStringList({""}));
    QCOMPARE(w->lblCalTotal->text(), QStringLiteral("0.0"));
    QVERIFY(Db::scalar(QStringLiteral("SELECT Calories FROM RECTEMP")).isNull());
}

void TestRecipes::tooLargeAmountIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("measure");
    // 100 g of food A is 200 kcal; a line keeps its grams and calories in single precision.
    QTest::newRow("grams beyond single precision") << "3.4e38"
                                                   << "";
    // 2e36 × 100 g = 2e38 g fits in a float, but at 2 kcal a gram the 4e38 kcal does not.
    QTest::newRow("calories beyond single precision") << "2e36"
                                                      << "";
    // 1.5e36 times 100 g is 3e38 kcal, which a line can keep; of "two cups", 4.5e38.
    QTest::newRow("a measure too heavy for the amount") << "1.5e36"
                                                        << "two cups";
}

void TestRecipes::tooLargeAmountIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, measure);
    addRecipe(QStringLiteral("Soup"));
    frmRecipes* w = openRecipes();
    addThroughChooser(w, kFoodA, [&](frmAddUptDelToREC* dlg) {
        // Waiting for the dialog to be active lets the typed keys and the Tab reach it.
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        type(dlg, QStringLiteral("txtAmount"), typed);
        QString shown;
        if (measure.isEmpty()) {
            answerMessage(true, &shown);
            // Leaving the box by Tab runs its check. The refusal keeps focus in the box and leaves
            // the calories at 200.00, the value before the entry.
            QTest::keyClick(dlg->txtAmount, Qt::Key_Tab);
            QCOMPARE(shown, QStringLiteral("Entry is too large."));
            QVERIFY(dlg->txtAmount->hasFocus());
            QCOMPARE(amounts(dlg)[0], QStringLiteral("200.00"));
            shown.clear();
            answerMessage(true, &shown);
            // A second attempt through cmdAction is refused in the same way.
            click(dlg, QStringLiteral("cmdAction"));
        } else {
            // 1.5e36 of "100 grams" is accepted. Its 3e38 kcal shows in full digits, starting with
            // 3000000.
            QTest::keyClick(dlg->txtAmount, Qt::Key_Tab);
            const QString before = amounts(dlg)[0];
            QVERIFY(before.startsWith(QStringLiteral("3000000")));
            answerMessage(true, &shown);
            // The measure change is refused: the combo goes back to "100 grams" and the calories
            // stay as they were.
            dlg->cmbMeasure->setCurrentIndex(dlg->cmbMeasure->findText(measure));
            QCOMPARE(dlg->cmbMeasure->currentText(), QStringLiteral("100 grams"));
            QCOMPARE(amounts(dlg)[0], before);
        }
        QCOMPARE(shown, QStringLiteral("Entry is too large."));
        QVERIFY(dlg->isVisible());
        click(dlg, QStringLiteral("cmdCancel"));
    });
    // After Cancel no line exists. The recipe is unchanged, RECTEMP is empty and the refused
    // values raised no error report.
    QVERIFY(!w->changed());
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM RECTEMP")).toInt(), 0);
    QVERIFY(fixture.takeErrorReports().isEmpty());
}

void TestRecipes::bigBatchLineIsKept_data()
{
    QTest::addColumn<int>("food");
    QTest::addColumn<QString>("measure");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("grams");
    QTest::addColumn<QString>("calories");
    // A line never becomes a journal entry: calories beyond the journal's 32,767 are kept.
    QTest::newRow("1.2 x 2 gallons of oil") << kOil << "2 gallons"
                                            << "1.2"
                                            << "4200.0"
                                            << "37800.0";
    // 164 × 100 g = 16400 g, and at 2 kcal a gram that is 32800 kcal, just over 32,767.
    QTest::newRow("32,800 kcal") << kFoodA << "100 grams"
                                 << "164"
                                 << "16400.0"
                                 << "32800.0";
}

void TestRecipes::bigBatchLineIsKept()
{
    QFETCH(int, food);
    QFETCH(QString, measure);
    QFETCH(QString, typed);
    QFETCH(QString, grams);
    QFETCH(QString, calories);
    // The oil and its single measure are written for every row. The "32,800 kcal" row uses food A
    // and leaves them unused.
    Db::run(QStringLiteral("INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal) VALUES "
                           "(?, 'AAA TEST OIL', '0400', 900)"),
            {kOil});
    Db::run(QStringLiteral("INSERT INTO WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt) VALUES "
                           "(?, 1, 1, '2 gallons', 3500)"),
            {kOil});
    const qint32 batch = addRecipe(QStringLiteral("Big batch"));
    frmRecipes* w = openRecipes();
    addThroughChooser(w, food, [&](frmAddUptDelToREC* dlg) {
        dlg->cmbMeasure->setCurrentIndex(dlg->cmbMeasure->findText(measure));
        QCOMPARE(dlg->cmbMeasure->currentText(), measure);
        type(dlg, QStringLiteral("txtAmount"), typed);
        // Tab runs the amount check before the action button is pressed.
        QTest::keyClick(dlg->txtAmount, Qt::Key_Tab);
        click(dlg, QStringLiteral("cmdAction"));
        // The dialog closing shows the line was accepted rather than refused.
        QVERIFY(!dlg->isVisible());
    });
    QCOMPARE(column(w, 6), QStringList{grams});
    QCOMPARE(column(w, 7), QStringList{calories});
    // RECTEMP holds the calories as a number whose text has no ".0". chopped(2) strips those two
    // characters from the grid text, so "37800.0" compares as "37800".
    QCOMPARE(Db::scalar(QStringLiteral("SELECT Calories FROM RECTEMP")).toString(), calories.chopped(2));
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(storedLines(batch).size(), 1);
}

void TestRecipes::leaveQuestion_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK saves") << true;
    QTest::newRow("Cancel drops") << false;
}

void TestRecipes::leaveQuestion()
{
    QFETCH(bool, ok);
    const qint32 bread = addRecipe(QStringLiteral("Bread"), QStringLiteral("%1:0:1").arg(kFoodB));
    addRecipe(QStringLiteral("Cake"));
    frmRecipes* w = openRecipes();
    // The added line marks Bread changed, so moving on asks whether to save.
    addThroughChooser(w, kFoodA, [](frmAddUptDelToREC* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    QString text;
    answerMessage(ok, &text);
    // Either answer moves on to Cake and clears the flag. OK stores the new line beside Bread's
    // existing one, and Cancel drops it.
    click(w, QStringLiteral("Next"));
    QCOMPARE(text, QStringLiteral("Do you want to save chages to this recipe?"));
    QCOMPARE(navigator(w), QStringLiteral("Recipe Record: 2 out of 2"));
    QVERIFY(!w->changed());
    QCOMPARE(storedLines(bread).size(), ok ? 2 : 1);
    // Back on Bread, the grid reloads from the database: 2 lines after OK, 1 after Cancel.
    click(w, QStringLiteral("Previous"));
    QCOMPARE(column(w, 3).size(), ok ? 2 : 1);
}

void TestRecipes::okWithARefusedSaveKeepsTheRecipe()
{
    const qint32 bread = addRecipe(QStringLiteral("Bread"));
    addRecipe(QStringLiteral("Cake"));
    frmRecipes* w = openRecipes();
    addThroughChooser(w, kFoodA, [](frmAddUptDelToREC* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    type(w, QStringLiteral("txtShrt_Desc"), QString());
    // Two replies are queued in order: OK to the save question, then OK to the name check that the
    // save runs into, whose text is captured.
    answerMessage(true);
    QString text;
    answerMessage(true, &text);
    click(w, QStringLiteral("Next"));
    QCOMPARE(text, QStringLiteral("Please provide a name for the recipe!"));
    // The refused save keeps the window on Bread with its unsaved line and the changed flag.
    QCOMPARE(navigator(w), QStringLiteral("Recipe Record: 1 out of 2"));
    QVERIFY(w->changed());
    QCOMPARE(column(w, 3).size(), 1);
    type(w, QStringLiteral("txtShrt_Desc"), QStringLiteral("Rye bread"));
    click(w, QStringLiteral("cmdUpdate"));
    // Once the recipe is named, a plain save stores the name and the line.
    QCOMPARE(storedName(bread), QStringLiteral("Rye bread"));
    QCOMPARE(storedLines(bread).size(), 1);
}

void TestRecipes::failedSaveChangesNothing()
{
    const qint32 bread = addRecipe(QStringLiteral("Bread"), QStringLiteral("%1:0:1").arg(kFoodB));
    frmRecipes* w = openRecipes();
    addThroughChooser(w, kFoodA, [](frmAddUptDelToREC* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    type(w, QStringLiteral("txtShrt_Desc"), QStringLiteral("Renamed"));
    // The trigger makes every insert of a recipe line fail with that text.
    Db::run(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON RECIPE_CHILD BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    QString text;
    answerMessageBox(&text);
    click(w, QStringLiteral("cmdUpdate"));
    // The message box shows the database's error text.
    QVERIFY(text.contains(QStringLiteral("disk is full")));
    QVERIFY(w->changed());
    // Neither the new name nor the new line is written, while the window keeps both lines and
    // stays changed.
    QCOMPARE(storedName(bread), QStringLiteral("Bread"));
    QCOMPARE(storedLines(bread), QStringList({"90002:0:1:"}));
    QCOMPARE(column(w, 3).size(), 2);
}

void TestRecipes::linesOfADeletedFoodAreKept()
{
    const qint32 bread = addRecipe(QStringLiteral("Bread"), QStringLiteral("%1:0:1").arg(kFoodB));
    Db::run(QStringLiteral("INSERT INTO RECIPE_CHILD (RecipeCode, BasicFoodCode, Amount, WeightSeq, Instructions) "
                           "VALUES (?, ?, 3, 4, 'sift it')"),
            {bread, kFoodA});
    // Food A leaves the dictionary, but its line stays in RECIPE_CHILD.
    FoodStore::deleteFood(kFoodA);
    frmRecipes* w = openRecipes();
    // The grid and the totals show what the dictionary still knows.
    QCOMPARE(column(w, 3), QStringList({"AAA TEST FOOD B"}));
    // Only food B's line counts: 1 × 100 g, at 100 kcal.
    QCOMPARE(w->lblGramTot->text(), QStringLiteral("100.0"));
    QCOMPARE(w->lblCalTotal->text(), QStringLiteral("100.0"));
    // A save that changes only the instructions stores the line of the deleted food again.
    w->txtInstructions->setPlainText(QStringLiteral("Knead well"));
    click(w, QStringLiteral("cmdUpdate"));
    const QStringList both = {"90001:4:3:sift it", "90002:0:1:"};
    QCOMPARE(storedLines(bread), both);
    // So does one after the other line was deleted.
    onLine(w, 0, QStringLiteral("cmdDelPortion"),
           [](frmAddUptDelToREC* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    QVERIFY(!w->cmdUptPortion->isEnabled());
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(storedLines(bread), QStringList({"90001:4:3:sift it"}));
}

void TestRecipes::fullDiskSavesNothingUntilSpaceIsFreed()
{
    const qint32 bread = addRecipe(QStringLiteral("Bread"), QStringLiteral("%1:0:1").arg(kFoodB));
    frmRecipes* w = openRecipes();
    // The file may grow by no page.
    Db::run(QStringLiteral("PRAGMA max_page_count = ") + Db::scalar(QStringLiteral("PRAGMA page_count")).toString());
    const QString instructions(200000, QLatin1Char('k'));
    w->txtInstructions->setPlainText(instructions);
    QString text;
    answerMessageBox(&text);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(text, QStringLiteral("The disk is full: nothing was saved. Free some space on the disk that holds %1, "
                                  "then try again.")
                       .arg(QDir::toNativeSeparators(fixture.databasePath())));
    // Nothing partial is written: the instructions stay empty and the single line stays.
    QCOMPARE(storedInstructions(bread), QString());
    QCOMPARE(storedLines(bread), QStringList({"90002:0:1:"}));
    // Space freed, the same Save goes through.
    Db::run(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    click(w, QStringLiteral("cmdUpdate"));
    // The window kept its text and lines after the failure, so a plain second Save writes them.
    QCOMPARE(storedInstructions(bread), instructions);
    QCOMPARE(storedLines(bread), QStringList({"90002:0:1:"}));
}

void TestRecipes::anEmptiedFileIsTakenForDamaged()
{
    addRecipe(QStringLiteral("Bread"), QStringLiteral("%1:0:1").arg(kFoodB));
    frmRecipes* w = openRecipes();
    const QString path = fixture.databasePath();
    QFile file(path);
    // The database file is truncated to zero bytes while the window has it open.
    QVERIFY(file.resize(0));
    w->txtInstructions->setPlainText(QStringLiteral("Knead"));
    QString text;
    answerMessageBox(&text);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(text, QStringLiteral("The database file %1 is damaged; nothing more will be written to it.")
                       .arg(QDir::toNativeSeparators(path)));
    // After the save finds the empty file, Db marks it damaged, and the file is still zero bytes
    // afterwards.
    QVERIFY(Db::isDamaged());
    QCOMPARE(QFileInfo(path).size(), 0);
}

void TestRecipes::fieldEditsAloneAreWrittenOnLeaving()
{
    const qint32 bread = addRecipe(QStringLiteral("Bread"));
    addRecipe(QStringLiteral("Cake"));
    frmRecipes* w = openRecipes();
    // Only the name and the instructions change, with no line edits, so leaving saves them without
    // the question that a line change raises.
    type(w, QStringLiteral("txtShrt_Desc"), QStringLiteral("Zopf"));
    w->txtInstructions->setPlainText(QStringLiteral("Braid it"));
    click(w, QStringLiteral("Next"));  // no question
    QCOMPARE(storedName(bread), QStringLiteral("Zopf"));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT GeneralInstructions FROM RECIPE_PARENT WHERE RecipeCode = ?"), {bread})
                 .toString(),
             QStringLiteral("Braid it"));
    // A renamed recipe keeps its place until the window opens again.
    click(w, QStringLiteral("Previous"));
    QCOMPARE(w->txtShrt_Desc->text(), QStringLiteral("Zopf"));
    QCOMPARE(navigator(w), QStringLiteral("Recipe Record: 1 out of 2"));
}

// Instructions another program wrote (CR LF, non-breaking spaces) are stored byte for byte when only the
// name is changed, on Save and on leaving.
void TestRecipes::instructionsAreKeptWhole()
{
    const qint32 bread = addRecipe(QStringLiteral("Bread"));
    addRecipe(QStringLiteral("Cake"));
    // writtenText gives 4350 characters with "\r\n" as the line break. They are written straight
    // to the table, so the window only reads them.
    const QString instructions = writtenText(4350, QStringLiteral("\r\n"));
    Db::run(QStringLiteral("UPDATE RECIPE_PARENT SET GeneralInstructions = ? WHERE RecipeCode = ?"),
            {instructions, bread});
    frmRecipes* w = openRecipes();
    type(w, QStringLiteral("txtShrt_Desc"), QStringLiteral("Zopf"));
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(storedName(bread), QStringLiteral("Zopf"));
    // A plain == inside QVERIFY keeps a failure from printing both long texts.
    QVERIFY(storedInstructions(bread) == instructions);
    type(w, QStringLiteral("txtShrt_Desc"), QStringLiteral("Plait"));
    // Leaving by Next writes the new name without asking and again leaves the instructions
    // unchanged.
    click(w, QStringLiteral("Next"));  // no question
    QCOMPARE(storedName(bread), QStringLiteral("Plait"));
    QVERIFY(storedInstructions(bread) == instructions);
}

// A name longer than a box takes (another program wrote it) is stored whole when another field is saved.
void TestRecipes::aLongNameIsKeptWhole()
{
    QString name;
    // "Bread 0 Bread 1 …" grows until it reaches at least 40000 characters.
    for (int i = 0; name.size() < 40000; ++i) name += QStringLiteral("Bread %1 ").arg(i);
    const qint32 bread = addRecipe(name);
    frmRecipes* w = openRecipes();
    w->txtInstructions->setFocus();
    // Typing into the instructions makes the save write them. The name must still be stored whole,
    // not as the part the box shows.
    QTest::keyClicks(w->txtInstructions, QStringLiteral("Knead"));
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(storedInstructions(bread), QStringLiteral("Knead"));
    const QString stored = storedName(bread);
    QVERIFY2(stored == name, qPrintable(QStringLiteral("%1 of %2 characters").arg(stored.size()).arg(name.size())));
    // Typed at its start, it keeps the rest.
    w->txtShrt_Desc->setFocus();
    // home(false) moves the cursor to the start without selecting, so the typed text goes in front
    // of the stored name.
    w->txtShrt_Desc->home(false);
    QTest::keyClicks(w->txtShrt_Desc, QStringLiteral("Rye "));
    click(w, QStringLiteral("cmdUpdate"));
    QVERIFY(storedName(bread) == QStringLiteral("Rye ") + name);
}

// A name longer than the box lays out opens showing its beginning. Copied whole and pasted over itself,
// it is the name as stored, through Undo and Redo.
void TestRecipes::aLongNameOpensAtItsBeginningAndFollowsUndo()
{
    QString name;
    for (int i = 0; name.size() < 40000; ++i) name += QStringLiteral("Bread %1 ").arg(i);
    const qint32 bread = addRecipe(name);
    frmRecipes* w = openRecipes();
    QLineEdit* box = w->txtShrt_Desc;
    // Opened at position 0, the box shows the name's beginning.
    QCOMPARE(box->cursorPosition(), 0);
    const QString shown = box->text();
    // The box holds LongText::line(name, kBox), not the whole name.
    QCOMPARE(shown, LongText::line(name, LongText::kBox));
    box->setFocus();
    // Ctrl+A, Ctrl+C and Ctrl+V copy the shown text and paste it over itself. Ctrl+Z undoes the
    // paste, after which the box's stored text is the whole name.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(WindowParts::storedText(box) == name);
    // Redo brings back the paste, whose text is again the shown text.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box->text(), shown);
    // After the undo and redo, the save still writes every character of the name.
    click(w, QStringLiteral("cmdUpdate"));
    const QString stored = storedName(bread);
    QVERIFY2(stored == name,
             qPrintable(QStringLiteral("%1 characters stored, %2 named").arg(stored.size()).arg(name.size())));
}

// Instructions another tool stored in bytes that are not UTF-8 keep those bytes when only other fields
// are saved: the recipe's in the window, a line's in its dialog.
void TestRecipes::instructionsInOtherBytesAreKept()
{
    const qint32 bread = addRecipe(QStringLiteral("Bread"), QStringLiteral("%1:0:1").arg(kFoodB));
    // Bytes that are not valid UTF-8, stored with CAST AS TEXT so the column's type stays text.
    const QByteArray bytes = QByteArray::fromHex("61FF62C0AF63EDA080");
    Db::run(QStringLiteral("UPDATE RECIPE_PARENT SET GeneralInstructions = CAST(? AS TEXT) WHERE RecipeCode = ?"),
            {bytes, bread});
    Db::run(QStringLiteral("UPDATE RECIPE_CHILD SET Instructions = CAST(? AS TEXT) WHERE RecipeCode = ?"),
            {bytes, bread});
    frmRecipes* w = openRecipes();
    // Changing the line's amount and then the recipe's name leaves both instructions fields
    // untouched.
    onLine(w, 0, QStringLiteral("cmdUptPortion"), [](frmAddUptDelToREC* dlg) {
        type(dlg, QStringLiteral("txtAmount"), QStringLiteral("2"));
        click(dlg, QStringLiteral("cmdAction"));
    });
    type(w, QStringLiteral("txtShrt_Desc"), QStringLiteral("Zopf"));
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(storedName(bread), QStringLiteral("Zopf"));
    // The same bytes in upper-case hex, followed by the type name "text".
    const QString expected = QString::fromLatin1(bytes.toHex().toUpper() + " text");
    QCOMPARE(Db::scalar(QStringLiteral("SELECT hex(GeneralInstructions) || ' ' || typeof(GeneralInstructions) "
                                       "FROM RECIPE_PARENT WHERE RecipeCode = ?"),
                        {bread})
                 .toString(),
             expected);
    // The amount is stored as a real, so it concatenates as "2.0".
    QCOMPARE(Db::scalar(QStringLiteral("SELECT Amount || ' ' || hex(Instructions) || ' ' || typeof(Instructions) "
                                       "FROM RECIPE_CHILD WHERE RecipeCode = ?"),
                        {bread})
                 .toString(),
             QStringLiteral("2.0 ") + expected);
    // Words typed at both ends of the instructions leave the bytes between as they were.
    const auto around = [](StoredTextBox* box) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("Z "));
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral(" Z"));
    };
    onLine(w, 0, QStringLiteral("cmdUptPortion"), [&](frmAddUptDelToREC* dlg) {
        around(dlg->findChild<StoredTextBox*>(QStringLiteral("txtInstructions")));
        click(dlg, QStringLiteral("cmdAction"));
    });
    around(w->findChild<StoredTextBox*>(QStringLiteral("txtInstructions")));
    click(w, QStringLiteral("cmdUpdate"));
    // The expected hex wraps the original bytes in the hex of "Z " and " Z". The recipe's
    // instructions and the line's must both match it.
    const QString changed = QString::fromLatin1("5A20" + bytes.toHex().toUpper() + "205A");
    QCOMPARE(Db::scalar(QStringLiteral("SELECT hex(GeneralInstructions) || ' ' || (SELECT hex(Instructions) FROM "
                                       "RECIPE_CHILD WHERE RecipeCode = ?) FROM RECIPE_PARENT WHERE RecipeCode = ?"),
                        {bread, bread})
                 .toString(),
             changed + QLatin1Char(' ') + changed);
}

// A line of 60,000 characters pasted among the instructions' bytes (a CR LF, a stray byte) goes in as
// instructions of that length open, and is stored with every other byte as it was.
void TestRecipes::aLongLinePastedIntoTheInstructionsGoesInInPieces()
{
    const qint32 bread = addRecipe(QStringLiteral("Bread"));
    // A CR LF and a stray byte, stored as text.
    const QByteArray instructions("Knead\r\nbake \xFF long");
    Db::run(QStringLiteral("UPDATE RECIPE_PARENT SET GeneralInstructions = CAST(? AS TEXT) WHERE RecipeCode = ?"),
            {instructions, bread});
    frmRecipes* w = openRecipes();
    activate(w);
    // writtenText with an empty break gives one 60000-character line.
    const QString line = writtenText(60000, QString());
    // The paste goes at position 10 of the box. The expected bytes place the line after the first
    // 11 stored bytes ("Knead", CR LF, "bake"), because the CR LF counts as one break in the box,
    // and keep the rest, stray byte included.
    pasteLongLineAndSave(
        w->txtInstructions, 10, line,
        [&] {
            return Db::scalar(QStringLiteral("SELECT CAST(GeneralInstructions AS BLOB) FROM RECIPE_PARENT "
                                             "WHERE RecipeCode = ?"),
                              {bread})
                .toByteArray();
        },
        instructions, instructions.left(11) + line.toUtf8() + instructions.mid(11));
}

void TestRecipes::deleteTakesTheLinesAndEndsEmpty()
{
    const qint32 bread = addRecipe(QStringLiteral("Bread"), QStringLiteral("%1:0:1").arg(kFoodB));
    addRecipe(QStringLiteral("Cake"));
    addRecipe(QStringLiteral("Pie"));
    frmRecipes* w = openRecipes();
    // An unsaved line is added before the delete.
    addThroughChooser(w, kFoodA, [](frmAddUptDelToREC* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    QString text;
    // Answering no to the question keeps all three recipes.
    answerMessage(false, &text);
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(text, QStringLiteral("Are you sure you want delete this recipe? Bread"));
    QCOMPARE(recipeCount(), 3);
    answerMessage(true);  // only the delete question: no save question follows
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(recipeCount(), 2);
    // Deleting the recipe also removes its stored lines.
    QCOMPARE(storedLines(bread), QStringList());
    QCOMPARE(w->txtShrt_Desc->text(), QStringLiteral("Pie"));
    // Two more deletes, one answer each, empty the table.
    answerMessage(true);
    click(w, QStringLiteral("cmdDelete"));
    answerMessage(true);
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(recipeCount(), 0);
    // With nothing left, the window is back in the new-recipe state it opens in on an empty table.
    QCOMPARE(w->txtShrt_Desc->text(), QStringLiteral("Enter new recipe..."));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    QCOMPARE(enabledButtons(w), QStringList({"cmdUpdate", "cmdCancel", "cmdNewIngredient"}));
    QCOMPARE(headers(w), QStringList({"Food", "Portion", "Amount", "Grams", "Calories"}));
}

void TestRecipes::findMovesToTheChosenRecipe()
{
    addRecipe(QStringLiteral("Bread"));
    addRecipe(QStringLiteral("Cake"), QStringLiteral("%1:0:2").arg(kFoodB));
    addRecipe(QStringLiteral("Pie"));
    frmRecipes* w = openRecipes();
    // Cancelling the find dialog leaves the current recipe in place.
    answerNext([](QDialog* dialog) { click(dialog, QStringLiteral("cmdCancel")); });
    click(w, QStringLiteral("cmdFind"));
    QCOMPARE(w->txtShrt_Desc->text(), QStringLiteral("Bread"));
    answerNext([](QDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Find a recipe: Sample Diet"));
        type(dialog, QStringLiteral("txtRecipeName"), QStringLiteral("Ca"));
        // Row 0 of the list after typing "Ca" is the one chosen, and the window then shows Cake.
        find<QListWidget>(dialog, QStringLiteral("lstRecipes"))->setCurrentRow(0);
        click(dialog, QStringLiteral("cmdChoose"));
    });
    click(w, QStringLiteral("cmdFind"));
    QCOMPARE(w->txtShrt_Desc->text(), QStringLiteral("Cake"));
    // Cake's line is 2 × 100 g of food B, so 200.0 g.
    QCOMPARE(column(w, 6), QStringList({"200.0"}));
}

void TestRecipes::findCutsAnOverLongName()
{
    addRecipe(QStringLiteral("Bread"));
    frmRecipes* w = openRecipes();
    answerNext([](QDialog* dialog) {
        // Pasted text longer than any name is cut to the box's length, and the search runs.
        auto* box = find<QLineEdit>(dialog, QStringLiteral("txtRecipeName"));
        box->setFocus();
        box->insert(QString(60000, QLatin1Char('B')));
        QCOMPARE(box->text().size(), Db::kMaxSearchText);
        // The cut text matches no recipe, so the list is empty.
        QCOMPARE(find<QListWidget>(dialog, QStringLiteral("lstRecipes"))->count(), 0);
        click(dialog, QStringLiteral("cmdCancel"));
    });
    click(w, QStringLiteral("cmdFind"));
    QCOMPARE(w->txtShrt_Desc->text(), QStringLiteral("Bread"));
}

void TestRecipes::addToFoodsWorkedExample()
{
    // The stew is 1 × 100 g of A (200 kcal, no protein) and 3 × 100 g of B (300 kcal, 30 g
    // protein): 400 g in all.
    addRecipe(QStringLiteral("Mom's stew"), QStringLiteral("%1:0:1 %2:0:3").arg(kFoodA).arg(kFoodB));
    frmRecipes* w = openRecipes();
    QString text;
    // Answering no writes no food.
    answerMessage(false, &text);
    click(w, QStringLiteral("cmdFoodDictionary"));
    QCOMPARE(text, QStringLiteral("Are you sure you want add this Recipe to the Food Dictionary? Mom's stew"));
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ABBREV WHERE Shrt_Desc = 'Mom''s stew'");
    QCOMPARE(Db::scalar(count).toInt(), 0);

    // Two replies: yes to the question, then OK to the success message, whose text is captured.
    answerMessage(true);
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdFoodDictionary"));
    QCOMPARE(text, QStringLiteral("Recipe Succesfully added to Food Dictionary!"));
    QSqlQuery food =
        Db::run(QStringLiteral("SELECT NDB_No, FdGrp_Cd, Energ_Kcal, Protein, Zinc FROM ABBREV "
                               "WHERE Shrt_Desc = 'Mom''s stew'"));
    QVERIFY(food.next());
    // The food group comes from the recipe's 0100.
    QCOMPARE(food.value(1).toString(), QStringLiteral("0100"));
    // Per 100 g: 500 kcal / 400 g × 100 = 125 kcal, and 30 g / 400 g × 100 = 7.5 g of protein. A's
    // NULL protein counts as zero, and Zinc, which neither food has, stores 0.
    QCOMPARE(food.value(2).toDouble(), 125.0);
    QCOMPARE(food.value(3).toDouble(), 7.5);
    QCOMPARE(food.value(4).toDouble(), 0.0);
    // The new food gets one PYRAMID_DATA row.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM PYRAMID_DATA WHERE NDB_No = ?"), {food.value(0)}).toInt(),
             1);

    // Adding the recipe again under the same name first asks about the duplicate. Yes to it and to
    // the next message writes a second food with that name.
    answerMessage(true, &text);
    answerMessage(true);
    click(w, QStringLiteral("cmdFoodDictionary"));
    QCOMPARE(text, QStringLiteral("A food with the name Mom's stew already exists in the food dictionary, would you "
                                  "like to proceed?"));
    QCOMPARE(Db::scalar(count).toInt(), 2);
}

// A recipe that weighs nothing, or whose lines (each one the ingredient dialog takes) add up to more
// than the food table holds: refused in words, and no food is written.
void TestRecipes::addToFoodsRefuses_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("message");
    // 4 pinches of food A at 0 g each make 0 g in all.
    QTest::newRow("weighs nothing") << QStringLiteral("%1:3:4").arg(kFoodA)
                                    << "The ingredients of this recipe weigh 0 grams in all, so it cannot be added "
                                       "to the Food Dictionary.";
    // 2e38 g each: the dialog takes either line, the food table not their 4e38 g.
    QTest::newRow("beyond single precision") << "90009:0:2e36 90009:0:2e36"
                                             << "Entry is too large.";
}

void TestRecipes::addToFoodsRefuses()
{
    QFETCH(QString, lines);
    QFETCH(QString, message);
    Db::run(
        QStringLiteral("INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal) VALUES "
                       "(90009, 'AAA WATER', '1400', 0)"));
    addRecipe(QStringLiteral("Nothing to keep"), lines);
    frmRecipes* w = openRecipes();
    // The count is taken after the window opens, so only the add is measured.
    const int foods = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ABBREV")).toInt();
    QString text;
    // Yes to the confirmation; then the refusal's text is captured.
    answerMessage(true);
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdFoodDictionary"));
    QCOMPARE(text, message);
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ABBREV")).toInt(), foods);
}

void TestRecipes::nutrientsByBand_data()
{
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QDate>("birthdate");
    QTest::addColumn<QString>("calories");  // 200 kcal against the band's recommendation
    QTest::addColumn<double>("width");
    // Ages are counted from the fixed 2026-06-01 clock. The width is 200 kcal over the band's
    // figure times the full 1815: here 200/2000 × 1815 = 181.5, shown as [10%].
    QTest::newRow("woman of 36") << "F" << QDate(1990, 4, 15) << "[10%]" << 181.5;
    // 200/2600 = 7.7%, which rounds to [8%]. The width is computed in single precision, hence the
    // float cast.
    QTest::newRow("man of 18") << "M" << QDate(2008, 1, 1) << "[8%]" << double(float(200.0 / 2600 * 1815));
    // 200/2200 = 9.1%, shown as [9%].
    QTest::newRow("man of 71") << "M" << QDate(1955, 1, 1) << "[9%]" << double(float(200.0 / 2200 * 1815));
    // By the calendar she is 18 on 2026-06-01. The 6936 days since 2007-06-05, divided by 365,
    // give 19.003, which puts her in the 2100 kcal band: 9.5%, shown as [10%].
    QTest::newRow("woman of 19 by 365-day years")
        << "F" << QDate(2007, 6, 5) << "[10%]" << double(float(200.0 / 2100 * 1815));
}

void TestRecipes::nutrientsByBand()
{
    QFETCH(QString, gender);
    QFETCH(QDate, birthdate);
    QFETCH(QString, calories);
    QFETCH(double, width);
    useDiet(gender, birthdate);
    addRecipe(QStringLiteral("Plain"), QStringLiteral("%1:0:1").arg(kFoodA));
    frmRecipes* w = openRecipes();
    answerNext([&](QDialog* dialog) {
        auto* n = qobject_cast<frmRecNutrients*>(dialog);
        QVERIFY(n);
        QCOMPARE(n->windowTitle(), QStringLiteral("Plain nutrients: Sample Diet"));
        const int kcal = 9;  // Energ_Kcal, the tenth nutrient by name
        QCOMPARE(n->lblNutrients[kcal]->text(), QStringLiteral("Calories"));
        // Per 100 g of the recipe: its only line is 1 × 100 g of food A, so 200 kcal.
        QCOMPARE(n->lblPer100[kcal]->text(), QStringLiteral("200.00"));
        QCOMPARE(n->lblNutUnits[kcal]->text(), QStringLiteral("kcal"));
        QCOMPARE(n->lblPercent[kcal]->text(), calories);
        QCOMPARE(n->Image2[kcal]->property("twipsWidth").toDouble(), width);
        // imgUnder appears on these under-100% rows; at [100%] nutrientsGramsAndChecks expects
        // imgOver.
        QCOMPARE(n->Image2[kcal]->property("picture").toString(), QStringLiteral("imgUnder"));
        QCOMPARE(n->Shape1[kcal]->fillFrom(), QColor(216, 0, 83));
        // The dot: a circle 9 pixels across, ringed in grey and drawn smooth, so that besides the fill,
        // the ring and the ground its edge holds blended pixels.
        const QRect dot = n->Shape1[kcal]->geometry();
        QCOMPARE(dot.size(), QSize(9, 9));
        const QImage drawn = n->Picture1->grab(dot).toImage();
        QCOMPARE(drawn.pixelColor(4, 4), QColor(216, 0, 83));
        const QColor ring = drawn.pixelColor(4, 0);
        // A grey test: channels within 40 of one another and red under 200. The (216, 0, 83) fill
        // fails it, so the pixel must belong to the ring.
        QVERIFY2(qAbs(ring.red() - ring.green()) < 40 && qAbs(ring.green() - ring.blue()) < 40 && ring.red() < 200,
                 qPrintable(ring.name()));
        QSet<QRgb> colours;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) colours.insert(drawn.pixel(x, y));
        // Fill, ring and ground alone would give three colours. More than six shows that the edge
        // is blended.
        QVERIFY2(colours.size() > 6, qPrintable(QString::number(colours.size())));
        QCOMPARE(n->lblPercent[0]->text(), QStringLiteral("[N/A]"));  // Alcohol: -2
        QCOMPARE(n->Shape1[0]->fillFrom(), QColor(255, 204, 0));
        // With no percentage, Alcohol's bar takes the full 1815 width.
        QCOMPARE(n->Image2[0]->property("twipsWidth").toDouble(), 1815.0);
        click(n, QStringLiteral("cmdOK"));
    });
    click(w, QStringLiteral("cmdNutrients"));
}

void TestRecipes::nutrientsGramsAndChecks()
{
    addRecipe(QStringLiteral("Beans"), QStringLiteral("%1:0:1").arg(kFoodB));
    frmRecipes* w = openRecipes();
    answerNext([&](QDialog* dialog) {
        auto* n = qobject_cast<frmRecNutrients*>(dialog);
        // Protein's row in this window, as the calorie row is 9 in nutrientsByBand.
        const int protein = 25;
        // A click on the background before any check does nothing.
        QTest::mouseClick(n->Picture1, Qt::LeftButton, {}, QPoint(700, 30));
        // 460 g of a recipe that is all food B, at 10 g protein per 100 g, holds 46 g of protein.
        type(n, QStringLiteral("txtGrams"), QStringLiteral("460"));
        QVERIFY(n->txtGrams->recheck());
        QCOMPARE(n->lblPer100[protein]->text(), QStringLiteral("46.00"));
        // 46 g reads [100%]. The bar switches to imgOver, turns green and is capped at the full
        // 1815 twips, 121 pixels.
        QCOMPARE(n->lblPercent[protein]->text(), QStringLiteral("[100%]"));
        QCOMPARE(n->Image2[protein]->property("picture").toString(), QStringLiteral("imgOver"));
        QCOMPARE(n->Shape1[protein]->fillFrom(), QColor(153, 255, 153));
        QCOMPARE(n->Image2[protein]->property("twipsWidth").toDouble(), 1815.0);
        QCOMPARE(n->Image2[protein]->width(), 121);
        // Every name, amount, unit and percentage reads whole, none over another.
        const QList<Readability::Finding> findings = Readability::check(n);
        QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
        type(n, QStringLiteral("txtGrams"), QStringLiteral("-1"));
        QString text;
        answerMessage(true, &text);
        // recheck reports the failed check for -1, and the message says why.
        QVERIFY(!n->txtGrams->recheck());
        QCOMPARE(text, QStringLiteral("Entry must be positive."));
        type(n, QStringLiteral("txtGrams"), QStringLiteral("many"));
        answerMessage(true, &text);
        // Clicking the picture after an invalid entry runs the check. The percentages keep the
        // last valid result.
        QTest::mouseClick(n->Picture1, Qt::LeftButton, {}, QPoint(700, 30));
        QCOMPARE(text, QStringLiteral("Entry must be numeric."));
        QCOMPARE(n->lblPercent[protein]->text(), QStringLiteral("[100%]"));
        type(n, QStringLiteral("txtGrams"), QStringLiteral("0"));
        QVERIFY(n->txtGrams->recheck());
        // 0 g gives ".00", [0%] and a bar of zero width.
        QCOMPARE(n->lblPer100[protein]->text(), QStringLiteral(".00"));
        QCOMPARE(n->lblPercent[protein]->text(), QStringLiteral("[0%]"));
        QCOMPARE(n->Image2[protein]->property("twipsWidth").toDouble(), 0.0);
        // 3e38 g is accepted and still yields a percentage text.
        type(n, QStringLiteral("txtGrams"), QStringLiteral("3e38"));
        QVERIFY(n->txtGrams->recheck());
        QVERIFY(n->lblPercent[protein]->text().endsWith(QStringLiteral("%]")));
        click(n, QStringLiteral("cmdCancel"));
    });
    click(w, QStringLiteral("cmdNutrients"));
}

void TestRecipes::nutrientsWithoutADiet()
{
    // With the gender cleared, no row has a recommendation to compare with.
    G().gGender.clear();
    addRecipe(QStringLiteral("Beans"), QStringLiteral("%1:0:1").arg(kFoodB));
    frmRecipes* w = openRecipes();
    answerNext([&](QDialog* dialog) {
        auto* n = qobject_cast<frmRecNutrients*>(dialog);
        for (QLabel* percent : n->lblPercent) QCOMPARE(percent->text(), QStringLiteral("[N/A]"));
        click(n, QStringLiteral("cmdOK"));
    });
    click(w, QStringLiteral("cmdNutrients"));
    // Opening the window without a diet must leave no error report.
    QCOMPARE(fixture.takeErrorReports(), QStringList());
}

// Creates the application and runs every private slot as a test, with init before each one and
// cleanup after it.
QTEST_MAIN(TestRecipes)
#include "tst_recipes.moc"
