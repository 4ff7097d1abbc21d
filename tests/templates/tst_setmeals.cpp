// The set-meal windows driven as a person meets them over the shipped database: the editor's states,
// New/Save/Cancel/Delete/Find and the save question, lines added through the food chooser, changed
// and deleted, the meal-type filter and the totals panel.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include "EditorTestHelpers.h"
#include "Readability.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "editing/frmFindRecipe.h"
#include "foodsearch/frmFindFoods.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/ReadableColour.h"
#include "platform/RecordCursor.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"
#include "templates/frmAddUptDelSM.h"
#include "templates/frmSetMeals.h"

using namespace TestSupport;

namespace {
// Qt Test cases that drive the set-meal editor frmSetMeals and its line dialog frmAddUptDelSM as a
// person would. They then read the results back from the widgets, from the stored tables
// SET_MEALS_PARENT and SET_MEALS_CHILD, and from SMTEMP, where the editor buffers the lines of the
// meal on show. Each case starts from the shipped database with diet 331 current, a 2000 kcal and
// 50 g protein target, and two test foods with portions and food-group servings. Line edits show
// up in SMTEMP, and the cases expect SET_MEALS_CHILD to change only when the meal is saved. Shared
// driving steps come from EditorTestHelpers and TestSupport.
constexpr int kFoodA = 90001;  // 200 kcal, 10 g protein; servings per 100 g below
constexpr int kFoodB = 90002;  // 100 kcal, no protein value, no servings row
// optNutrients[i] shows the (i-1)th of these names, so [1] is Protein, [2] Carbohydrt, [6] Sodium
// and [8] Folate_Tot, with [0] being calories.
const QStringList kSampleNutrients = {"Protein", "Carbohydrt", "FA_Poly",    "FA_Sat",    "Cholestrl",
                                      "Sodium",  "Fiber_TD",   "Folate_Tot", "Riboflavin"};

void useDiet()
{
    G().gDietCode = 331;
    G().gDietName = QStringLiteral("Sample Diet");
    G().gGender = QStringLiteral("F");
    G().gBirthdate = QDate(1990, 4, 15);
    GetNutrientInfo(kSampleNutrients);
    GetNutrientNames(kSampleNutrients);
    // Calorie target for the panel's percentage: 1500 kcal of lines read 75.00%.
    G().gDietCalories = 2000;
    G().gNutRecommended[1] = 50;  // protein, g
    G().gNutRecommended[2] = 0;   // carbohydrate: no target
}

// Seeds the two test foods with nutrients, portions and food-group servings per 100 g; called by
// init after useDiet.
void addTestFoods()
{
    Db::run(QStringLiteral("INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal, Protein) VALUES "
                           "(?, 'AAA TEST FOOD A', '0100', 200, 10), (?, 'AAA TEST FOOD B', '0100', 100, NULL)"),
            {kFoodA, kFoodB});
    // Food A's portions: a cup of 240 g, a piece of 50 g whose Amount 0 counts as one, and a half
    // cup of 120 g for 0.5, i.e. 240 g a unit; food B gets the single portion of sequence 9.
    Db::run(QStringLiteral("INSERT INTO WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt) VALUES "
                           "(?, 1, 1, 'cup', 240), (?, 2, 0, 'piece', 50), (?, 3, 0.5, 'half cup', 120), "
                           "(?, 9, 1, 'gone', 10)"),
            {kFoodA, kFoodA, kFoodA, kFoodB});
    // Food A's servings per 100 g: grains 1, vegetables 0.5, fruits 0.25, dairy 0, meats 0.1 plus
    // legumes 0.2, discretionary fat 2; e.g. 480 g give 4.8 grains, 1.44 meats and 9.6 fats.
    Db::run(QStringLiteral("INSERT INTO PYRAMID_DATA (NDB_No, G_Total, V_Tot, F_Total, D_Total, M_MPF, LEGUMES, "
                           "DISCFAT) VALUES (?, 1, 0.5, 0.25, 0, 0.1, 0.2, 2)"),
            {kFoodA});
    // Food B is left with no servings row, whatever the shipped data holds, so its lines count
    // zero servings.
    Db::run(QStringLiteral("DELETE FROM PYRAMID_DATA WHERE NDB_No = ?"), {kFoodB});
}

// "food:portion:amount:type" lines, stored under a new set meal.
qint32 addMeal(const QString& name, const QString& lines = QString(), qint32 diet = 331)
{
    // The new key is taken as MAX(ID), the row just inserted; lines use the same
    // food:portion:amount:type form.
    Db::run(QStringLiteral("INSERT INTO SET_MEALS_PARENT (MealName, DietCode) VALUES (?, ?)"), {name, diet});
    const qint32 code = Db::scalar(QStringLiteral("SELECT MAX(ID) FROM SET_MEALS_PARENT")).toInt();
    for (const QString& line : lines.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList p = line.split(QLatin1Char(':'));
        Db::run(QStringLiteral(
                    "INSERT INTO SET_MEALS_CHILD (ID, NDB_No, Portion, Amount, MealType) VALUES (?, ?, ?, ?, ?)"),
                {code, p[0].toInt(), p[1].toInt(), p[2].toDouble(), p[3]});
    }
    return code;
}

QStringList storedLines(qint32 meal)
{
    QSqlQuery q = Db::run(QStringLiteral("SELECT NDB_No, Portion, Amount, MealType FROM SET_MEALS_CHILD WHERE ID = ? "
                                         "ORDER BY NDB_No, Portion, Amount"),
                          {meal});
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toInt())
                   .arg(q.value(2).toDouble())
                   .arg(q.value(3).toString());
    return out;
}

int mealCount() { return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM SET_MEALS_PARENT")).toInt(); }

frmSetMeals* openMeals() { return WindowRegistry::show<frmSetMeals>(); }

// Texts of one grid column: 1 for food names, 2 for measures, 3 for amounts with two decimals in
// the current locale.
QStringList column(frmSetMeals* w, int c) { return gridColumn(w->dgrItems, c); }

// Presses Add in the editor, picks `food` in the food chooser and runs `entry` on the line dialog
// that follows.
void addThroughChooser(frmSetMeals* w, int food, const std::function<void(frmAddUptDelSM*)>& entry)
{
    addThroughChooserTo(w, QStringLiteral("cmdAddEntry"), Chooser::Foods, food, entry);
}

// Selects grid row `row` through the editor's line recordset, presses `button` and runs `body` on
// the line dialog.
void onLine(frmSetMeals* w, int row, const QString& button, const std::function<void(frmAddUptDelSM*)>& body)
{
    openOnLine(w, w->rsSetMealsC, row, button, body);
}

// Names of the enabled controls from this list in this order; the navigator Adodc1 is passed
// along, so it can appear last, as in kBrowsing.
QStringList enabledButtons(frmSetMeals* w)
{
    return enabledOf(w,
                     {"cmdNew", "cmdUpdate", "cmdDelete", "cmdToJournal", "cmdFind", "cmdCancel", "cmdAddEntry",
                      "cmdUpdateEntry", "cmdDeleteEntry"},
                     w->Adodc1);
}

// The six food-group percentages in the panel's order, which filterAndTotalsPanel reads as grains,
// vegetables, fruits, fats, dairy, meats.
QStringList percents(frmSetMeals* w)
{
    QStringList out;
    for (QLabel* label : w->lblPercent) out << label->text();
    return out;
}

// Bar lengths from each bar's widthTwips property, in twips rather than pixels.
QList<int> barWidths(frmSetMeals* w)
{
    QList<int> out;
    for (QFrame* bar : w->imgActPyr) out << bar->property("widthTwips").toInt();
    return out;
}

// Whether each over-target mark is shown: true for a group at or past its target.
QList<bool> markers(frmSetMeals* w)
{
    QList<bool> out;
    for (QLabel* marker : w->imgMore) out << !marker->isHidden();
    return out;
}

// One SQL expression per buffered line of SMTEMP, in EntryCode order, so cases can read the
// weights and servings the editor worked out; IFNULL wrappers turn missing values into -1.
QVariantList buffered(const QString& column)
{
    QSqlQuery q = Db::run(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM SMTEMP ORDER BY EntryCode"));
    QVariantList out;
    while (q.next()) out << q.value(0);
    return out;
}

// Enabled while browsing a saved meal that has lines: every listed button and the navigator.
const QStringList kBrowsing = {"cmdNew",    "cmdUpdate",   "cmdDelete",      "cmdToJournal",   "cmdFind",
                               "cmdCancel", "cmdAddEntry", "cmdUpdateEntry", "cmdDeleteEntry", "Adodc1"};
}  // namespace

class TestSetMeals : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        // Each case starts from the shipped database, then the diet and the test foods are added.
        fixture.initShipped();
        useDiet();
        addTestFoods();
    }
    void cleanup()
    {
        // The German formats one case sets are put back to C before the next case.
        QLocale::setDefault(QLocale::c());
        fixture.cleanup();
    }

    void menuOpensOnAnEmptyTable();
    void saveChecksTheNameAndStampsTheDiet();
    void loadGivesWeightsAndServings();
    void foodNamesTakeTheGridsRoom();
    void longNamesCutAtTheLineEnd();
    void filterAndTotalsPanel();
    void totalsPanelMarksAreSeen_data();
    void totalsPanelMarksAreSeen();
    void dialFiguresReadOverTheNeedle_data();
    void dialFiguresReadOverTheNeedle();
    void linesAddedChangedAndDeleted();
    void amountCheck_data();
    void amountCheck();
    void leaveQuestion_data();
    void leaveQuestion();
    void okWithARefusedSaveKeepsTheMeal();
    void failedSaveChangesNothing();
    void newMealStoredByItsFirstLineAndCancelled();
    void deleteTakesTheLinesAndTheLastStartsNew();
    void findMovesToTheChosenMeal();
};

void TestSetMeals::menuOpensOnAnEmptyTable()
{
    // Reached through the main menu's planner entry, with no set meal stored.
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    hover(menu, QStringLiteral("lblPlanner"));
    click(menu, QStringLiteral("cmdPlannerCalories"));
    auto* w = WindowRegistry::existing<frmSetMeals>();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Set meals: Sample Diet"));
    QCOMPARE(w->txtName->text(), QStringLiteral("Enter meal name..."));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    // On an empty table only Save, Exit and Add line are on, and the grid stays disabled until
    // there is a line.
    QCOMPARE(enabledButtons(w), QStringList({"cmdUpdate", "cmdCancel", "cmdAddEntry"}));
    QVERIFY(!w->dgrItems->isEnabled());
    QCOMPARE(percents(w), QStringList(6, QStringLiteral("0")));
    QCOMPARE(w->lblNutPercent->text(), QStringLiteral("0.00%"));
    QCOMPARE(w->lblNutAmount->text(), QStringLiteral("0"));
    QCOMPARE(w->optNutrients[1]->text(), QStringLiteral("Protein"));
    // The needle's resting end, 8820 twips across and 3 wide: the same figures the cleared panel
    // shows again after a filter leaves no lines.
    QCOMPARE(w->lneDial.x2, 8820);
    QCOMPARE(w->lneDial.width, 3);
    // Exit closes the window and stores nothing.
    click(w, QStringLiteral("cmdCancel"));
    QVERIFY(!WindowRegistry::existing<frmSetMeals>() || !WindowRegistry::existing<frmSetMeals>()->isVisible());
    QCOMPARE(mealCount(), 0);
}

void TestSetMeals::saveChecksTheNameAndStampsTheDiet()
{
    const qint32 other = addMeal(QStringLiteral("Brunch"), QStringLiteral("%1:0:1:L").arg(kFoodA), 7);
    frmSetMeals* w = openMeals();
    QCOMPARE(w->txtName->text(), QStringLiteral("Brunch"));  // another diet's set meal is listed
    // An empty name is refused with a message, and the stored name stays Brunch.
    type(w, QStringLiteral("txtName"), QString());
    QString text;
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(text, QStringLiteral("Must provide a name for the meal!"));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT MealName FROM SET_MEALS_PARENT")).toString(), QStringLiteral("Brunch"));

    // A single space counts as a name; the save also writes the current diet 331 over diet 7 and
    // keeps the line.
    type(w, QStringLiteral("txtName"), QStringLiteral(" "));
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(
        Db::scalar(QStringLiteral("SELECT MealName || '|' || DietCode FROM SET_MEALS_PARENT WHERE ID = ?"), {other})
            .toString(),
        QStringLiteral(" |331"));
    QCOMPARE(storedLines(other), QStringList({"90001:0:1:L"}));
    QVERIFY(!w->changed());
    // After saving, the editor is back to browsing with nothing changed.
    QCOMPARE(enabledButtons(w), kBrowsing);
}

void TestSetMeals::loadGivesWeightsAndServings()
{
    // 2 cups of 240 g; 1.5 x 100 g; 3 pieces whose Amount 0 counts as one (50 g); a food without a
    // servings row; a line whose portion row is gone.
    addMeal(QStringLiteral("Day"),
            QStringLiteral("%1:1:2:B %1:0:1.5:L %1:2:3:S %2:0:2:K %2:5:1:K").arg(kFoodA).arg(kFoodB));
    frmSetMeals* w = openMeals();
    // The grid lists every line; a missing portion shows an empty measure yet keeps its amount.
    QCOMPARE(navigator(w), QStringLiteral("Set meal Record: 1 out of 1"));
    QCOMPARE(column(w, 1), QStringList({"AAA TEST FOOD A", "AAA TEST FOOD A", "AAA TEST FOOD A", "AAA TEST FOOD B",
                                        "AAA TEST FOOD B"}));
    QCOMPARE(column(w, 2), QStringList({"cup", "100 grams", "piece", "100 grams", ""}));
    QCOMPARE(column(w, 3), QStringList({"2.00", "1.50", "3.00", "2.00", "1.00"}));
    // Weight is grams / 100: 2 cups x 240 = 480 g is 4.8, 1.5 x 100 g is 1.5, 3 pieces x 50 g is
    // 1.5, 2 x 100 g is 2.0; the line on missing portion 5 has none.
    QCOMPARE(buffered(QStringLiteral("IFNULL(Weight, -1)")), QVariantList({4.8, 1.5, 1.5, 2.0, -1}));
    // Food B has no servings row, so its grains are 0.0 rather than null; only the line without a
    // portion stays null.
    QCOMPARE(buffered(QStringLiteral("IFNULL(Grains, -1)")), QVariantList({4.8, 1.5, 1.5, 0.0, -1}));
    // Meats count meat, poultry, fish and legumes: 0.3 a 100 g.
    QCOMPARE(buffered(QStringLiteral("IFNULL(ROUND(Meats, 6), -1)")), QVariantList({1.44, 0.45, 0.45, 0.0, -1}));
    QCOMPARE(buffered(QStringLiteral("IFNULL(Fats, -1)")), QVariantList({9.6, 3.0, 3.0, 0.0, -1}));
}

// Long food names read whole where the grid has room beside them: two spirits that differ only at
// the end of their names are told apart.
void TestSetMeals::foodNamesTakeTheGridsRoom()
{
    // Two shipped foods, 0.4 of 100 g each, both in the snack.
    addMeal(QStringLiteral("Evening"), QStringLiteral("3579:0:0.4:S 3753:0:0.4:S"));
    frmSetMeals* w = openMeals();
    activate(w);
    QCOMPARE(column(w, 1).size(), 2);
    const QString pictures = qEnvironmentVariable("READABILITY_PICTURES");
    if (!pictures.isEmpty()) w->grab().save(pictures + QStringLiteral("/frmSetMeals.png"));
    // No cell of the food-name column may be cut while the grid still has room beside it, and the
    // grid's columns must pass the general checks.
    const QList<Readability::Finding> cut = Readability::cellsCutBesideRoom(w, w->dgrItems, 1);
    QVERIFY2(cut.isEmpty(), qPrintable(Readability::describe(cut)));
    QVERIFY2(Readability::gridColumns(w).isEmpty(), qPrintable(Readability::describe(Readability::gridColumns(w))));
}

// A name longer than the room the grid has shows as much of itself as the line holds, then "…".
void TestSetMeals::longNamesCutAtTheLineEnd()
{
    addMeal(QStringLiteral("Supper"), QStringLiteral("454:0:1:S"));  // CHICKEN,BROILER OR FRYER,…,FRIED,BATTER
    frmSetMeals* w = openMeals();
    activate(w);
    const QString pictures = qEnvironmentVariable("READABILITY_PICTURES");
    if (!pictures.isEmpty()) w->grab().save(pictures + QStringLiteral("/frmSetMeals-long.png"));
    // The text shown in row 0, column 1, after eliding.
    const QStringList shown = Readability::shownCellText(w->dgrItems, 0, 1);
    QCOMPARE(shown.size(), 1);
    // Elided with U+2026 at its end, and not cut shorter than the line allows.
    QVERIFY2(shown[0].endsWith(QChar(0x2026)), qPrintable(shown[0]));
    const QList<Readability::Finding> cut = Readability::cellsCutShort(w, w->dgrItems, 1);
    QVERIFY2(cut.isEmpty(), qPrintable(Readability::describe(cut)));
}

void TestSetMeals::filterAndTotalsPanel()
{
    // Food A totals 480 g + 120 g = 600 g and food B 300 g; food A's servings per 100 g times 6
    // give the figures below, while food B adds none.
    addMeal(QStringLiteral("Day"), QStringLiteral("%1:1:2:B %1:0:1.2:L %2:0:3:L").arg(kFoodA).arg(kFoodB));
    frmSetMeals* w = openMeals();
    // grains 6 of 6, vegetables 3 of 2.5, fruits 1.5 of 2, fats 12 of 24, dairy 0 of 3, meats 1.8 of 5.5
    QCOMPARE(percents(w), QStringList({"100.00%", "120.00%", "75.00%", "50.00%", ".00%", "32.73%"}));
    // A bar is 2485 twips at 100 % and no longer past it; 75 % gives 1863.75, shown as 1864, 50 %
    // gives 1242 and 32.73 % gives 813.
    QCOMPARE(barWidths(w), QList<int>({2485, 2485, 1864, 1242, 0, 813}));
    // The over-target mark shows for grains at exactly 100 % as well as for vegetables at 120 %.
    QCOMPARE(markers(w), QList<bool>({true, true, false, false, false, false}));
    // 1200 + 300 kcal of 2000
    QCOMPARE(w->lblNutAmount->text(), QStringLiteral("1500.00"));
    QCOMPARE(w->lblNutPercent->text(), QStringLiteral("75.00%"));
    QCOMPARE(w->lblNutUnit->text(), QStringLiteral("kcal"));
    // Protein 60 g of 50: over the target.
    w->optNutrients[1]->setChecked(true);
    QCOMPARE(w->lblNutAmount->text(), QStringLiteral("60.00"));
    QCOMPARE(w->lblNutPercent->text(), QStringLiteral("120.00%"));
    // Over the target the needle reaches further, to 10680, and is drawn 4 wide.
    QCOMPARE(w->lneDial.x2, 10680);
    QCOMPARE(w->lneDial.width, 4);
    QVERIFY(!w->imgNutrientOver->isHidden());
    // No target: N/A, the unit still shown.
    w->optNutrients[2]->setChecked(true);
    QCOMPARE(w->lblNutPercent->text(), QStringLiteral("N/A"));
    QCOMPARE(w->lblNutAmount->text(), QStringLiteral("N/A"));
    QCOMPARE(w->lblNutUnit->text(), QStringLiteral("g"));
    // Without a target the needle's red is 255, against 217 on the cleared panel below.
    QCOMPARE(w->lneDial.red, 255);

    // Lunch only: every total follows the filter, and the chosen nutrient stays.
    w->optNutrients[0]->setChecked(true);
    // Calories are chosen again before filtering; NutrientIndex follows the chosen option.
    QCOMPARE(w->NutrientIndex, 0);
    w->optLH->setChecked(true);
    QCOMPARE(column(w, 3), QStringList({"1.20", "3.00"}));
    // Lunch keeps food A's 120 g and food B's 300 g: grains 1.2 of 6 is 20 %, calories 240 + 300 =
    // 540.
    QCOMPARE(percents(w).first(), QStringLiteral("20.00%"));
    QCOMPARE(w->lblNutAmount->text(), QStringLiteral("540.00"));
    // Supper has no line: the cleared panel.
    w->optSR->setChecked(true);
    QCOMPARE(column(w, 3), QStringList());
    QVERIFY(!w->dgrItems->isEnabled());
    QCOMPARE(percents(w), QStringList(6, QStringLiteral("0")));
    QCOMPARE(barWidths(w), QList<int>(6, 0));
    QCOMPARE(w->lblNutPercent->text(), QStringLiteral("0.00%"));
    QCOMPARE(w->lneDial.x2, 8820);
    QCOMPARE(w->lneDial.red, 217);
    // With no line shown, changing a line is off.
    QVERIFY(!w->cmdUpdateEntry->isEnabled());
}

// The bars and the dial's needle, in their pale design colours on the window's grey, are seen: a
// full bar stops inside its frame, and each bar and the needle has an edge that stands 3 : 1 against
// the grey. Read from the window's picture (at 100 % and at 150 %).
void TestSetMeals::totalsPanelMarksAreSeen_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("calories under the target") << 0;
    QTest::newRow("protein over the target") << 1;
    QTest::newRow("carbohydrate without a target") << 2;
}

void TestSetMeals::totalsPanelMarksAreSeen()
{
    QFETCH(int, option);
    // The same meal as filterAndTotalsPanel, so grains and vegetables are full and protein is over
    // its target.
    addMeal(QStringLiteral("Day"), QStringLiteral("%1:1:2:B %1:0:1.2:L %2:0:3:L").arg(kFoodA).arg(kFoodB));
    frmSetMeals* w = openMeals();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->optNutrients[option]->setChecked(true);
    // Lets the option change repaint before the picture is taken.
    QCoreApplication::processEvents();
    const QString folder = qEnvironmentVariable("READABILITY_PICTURES");
    if (!folder.isEmpty()) w->grab().save(folder + QStringLiteral("/set meal totals %1.png").arg(option));
    const QImage image = w->grab().toImage();
    // Geometries are in logical pixels; `at` scales them by the device pixel ratio to read the
    // picture.
    const double ratio = image.devicePixelRatio();
    const QColor grey = w->palette().color(QPalette::Window);
    const auto at = [&](double x, double y) { return image.pixelColor(int(x * ratio), int(y * ratio)); };
    // A colour stands out when its contrast with the window grey reaches
    // ReadableColour::kMarkMinimum.
    const auto standsOut = [&](const QColor& c) {
        return ReadableColour::contrast(c, grey) >= ReadableColour::kMarkMinimum;
    };
    // Grains (100 %) and vegetables (120 %) fill their bars.
    for (int i : {0, 1}) {
        const QRect frame = w->imgRecPyr[i]->geometry();
        const QRect bar = w->imgActPyr[i]->geometry();
        // The frame shrunk by a pixel on each side: a full bar must lie inside its border, not
        // over it.
        QVERIFY2(frame.adjusted(1, 1, -1, -1).contains(bar),
                 qPrintable(QStringLiteral("bar %1 (%2 to %3) past its frame (%4 to %5)")
                                .arg(i)
                                .arg(bar.left())
                                .arg(bar.right())
                                .arg(frame.left())
                                .arg(frame.right())));
        // The frame's right edge shows the same beside the bar as above it.
        const double edge = frame.right() + 0.5;
        QCOMPARE(at(edge, bar.center().y() + 0.5), at(edge, frame.top() + 2.5));
        // An edge round the bar: across its top, bottom and right side a pixel stands out.
        int edged = 0, probes = 0;
        // One probe reads up to two points a fraction of a pixel apart across an edge and counts
        // once if either stands out.
        const auto probe = [&](QList<QPointF> across) {
            ++probes;
            for (const QPointF& p : across)
                if (standsOut(at(p.x(), p.y()))) return void(++edged);
        };
        // Probes leave out two pixels at each corner and run along the top and bottom and down the
        // right side.
        for (int x = bar.left() + 2; x < bar.right() - 1; ++x) {
            probe({{x + 0.5, bar.top() + 0.2}, {x + 0.5, bar.top() + 0.8}});
            probe({{x + 0.5, bar.bottom() + 0.2}, {x + 0.5, bar.bottom() + 0.8}});
        }
        for (int y = bar.top() + 2; y < bar.bottom() - 1; ++y)
            probe({{bar.right() + 0.2, y + 0.5}, {bar.right() + 0.8, y + 0.5}});
        // At least 9 in 10 probes must find the edge.
        QVERIFY2(edged * 10 >= probes * 9,
                 qPrintable(QStringLiteral("bar %1 edged at %2 of %3 places").arg(i).arg(edged).arg(probes)));
    }
    // An edge along the needle: across its middle a pixel stands out on each side of its colour.
    const QPointF from = QPointF(SetMealTotals::kDialX1, SetMealTotals::kDialY1) / kTwipsPerPixel;
    const QPointF to = QPointF(w->lneDial.x2, w->lneDial.y2) / kTwipsPerPixel;
    const QPointF middle = (from + to) / 2;
    // Unit vector along the needle; its normal points across it.
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF normal(-along.y(), along.x());
    QStringList across;
    bool before = false, after = false;
    // Samples from 4 pixels on one side to 4 on the other, half a device pixel apart (17 samples
    // at ratio 1); a standing-out colour is needed on both sides of the centre line.
    for (double t = -4; t <= 4; t += 0.5 / ratio) {
        const QColor c = at(middle.x() + t * normal.x(), middle.y() + t * normal.y());
        across << QStringLiteral("%1").arg(ReadableColour::contrast(c, grey), 0, 'f', 2);
        if (standsOut(c)) (t < 0 ? before : after) = true;
    }
    QVERIFY2(before && after, qPrintable(QStringLiteral("across the needle against the grey: ") + across.join(' ')));
}

// The dial's figure and unit stand where the needle sweeps: at every ratio the needle may point to,
// each letter of the total, its unit and the percentage reads whole over it.
void TestSetMeals::dialFiguresReadOverTheNeedle_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<double>("share");  // of the target, as the meal's total stands to it first
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("unit");
    // 1440 kcal at 0.72 of the target means a 2000 kcal target.
    QTest::newRow("calories") << 0 << 0.72 << "1440.00"
                              << "kcal";
    // 547.57 mg at 0.3649 gives a target near 1500.6 mg.
    QTest::newRow("sodium") << 6 << 0.3649 << "547.57"
                            << "mg";
    // 296 mcg at 0.74 gives a 400 mcg target.
    QTest::newRow("folate") << 8 << 0.74 << "296.00"
                            << "mcg";
}

void TestSetMeals::dialFiguresReadOverTheNeedle()
{
    QFETCH(int, option);
    QFETCH(double, share);
    QFETCH(QString, amount);
    QFETCH(QString, unit);
    constexpr int kFood = 90003;
    // Food C holds each row's amount per 100 g, and the meal has a single 100 g line, so the total
    // shown equals it.
    Db::run(QStringLiteral("INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal, Sodium, Folate_Tot) VALUES "
                           "(?, 'AAA TEST FOOD C', '0100', 1440, 547.57, 296)"),
            {kFood});
    addMeal(QStringLiteral("Day"), QStringLiteral("%1:0:1:L").arg(kFood));
    const double total = amount.toDouble();
    // The target that puts the needle at a share of it.
    const auto aimAt = [&](double ratio) {
        // The calorie target is 16-bit; the smallest ratio swept, 0.05, needs 1440 / 0.05 = 28800
        // kcal, which still fits.
        if (option == 0)
            G().gDietCalories = qint16(qRound(total / ratio));
        else
            G().gNutRecommended[option] = float(total / ratio);
    };
    aimAt(share);
    frmSetMeals* w = openMeals();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const auto show = [&] {
        // Checks another option first, so checking the wanted one is always a change of option the
        // window reacts to, even when it was already checked.
        w->optNutrients[option == 1 ? 2 : 1]->setChecked(true);
        w->optNutrients[option]->setChecked(true);
    };
    show();
    QCOMPARE(w->lblNutAmount->text(), amount);
    QCOMPARE(w->lblNutUnit->text(), unit);
    const QString folder = qEnvironmentVariable("READABILITY_PICTURES");
    if (!folder.isEmpty()) w->grab().save(folder + QStringLiteral("/set meal dial %1.png").arg(unit));
    const QList<QLabel*> figures{w->lblNutPercent, w->lblNutAmount, w->lblNutUnit};
    QList<Readability::Finding> findings = Readability::lettersReadWhole(w, figures);
    QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
    // The whole sweep, under the target and past it.
    for (int step = 1; step <= 24; ++step) {
        aimAt(step * 0.05);
        show();
        findings << Readability::lettersReadWhole(w, figures);
    }
    QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
}

void TestSetMeals::linesAddedChangedAndDeleted()
{
    // Decimal commas in the dialog, in the grid and in typed amounts.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const qint32 day = addMeal(QStringLiteral("Day"));
    frmSetMeals* w = openMeals();
    addThroughChooser(w, kFoodA, [](frmAddUptDelSM* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Add to set meals: Sample Diet"));
        QCOMPARE(dlg->cmdAction->text(), QStringLiteral("&Add"));
        QCOMPARE(dlg->txtFoodName->text(), QStringLiteral("AAA TEST FOOD A"));
        QCOMPARE(dlg->cmbMeasure->currentText(), QStringLiteral("100 grams"));
        QCOMPARE(dlg->cmbMealType->currentText(), QStringLiteral("Breakfast"));  // "All" preselects breakfast
        // Per 100 g: 200 kcal, 10 g protein, and blank where food A has no carbohydrate value.
        QCOMPARE(amounts(dlg).mid(0, 3), QStringList({"200,00", "10,00", ""}));
        QCOMPARE(dlg->lblNutrients[1]->text(), QStringLiteral("Protein"));
        // 2 half cups of 120 g: 240 g a unit, 4.8 x the values per 100 g.
        dlg->cmbMeasure->setCurrentIndex(dlg->cmbMeasure->findText(QStringLiteral("half cup")));
        type(dlg, QStringLiteral("txtAmount"), QStringLiteral("2"));
        dlg->txtAmount->recheck();
        QCOMPARE(dlg->GramsPerUnit, 240.0f);
        QCOMPARE(amounts(dlg).mid(0, 2), QStringList({"960,00", "48,00"}));
        click(dlg, QStringLiteral("cmdAction"));
    });
    // Adding a line marks the meal changed and puts its weight and servings into the buffer.
    QVERIFY(w->changed());
    QCOMPARE(column(w, 3), QStringList({"2,00"}));
    QCOMPARE(buffered(QStringLiteral("Weight || '/' || Grains || '/' || ROUND(Meats, 6)")),
             QVariantList({QStringLiteral("4.8/4.8/1.44")}));
    // On Snack the dialog preselects snack; a food without a servings row is added with zero servings.
    w->optSK->setChecked(true);
    addThroughChooser(w, kFoodB, [](frmAddUptDelSM* dlg) {
        QCOMPARE(dlg->cmbMealType->currentText(), QStringLiteral("Snack"));
        type(dlg, QStringLiteral("txtAmount"), QStringLiteral("1,2"));
        click(dlg, QStringLiteral("cmdAction"));
    });
    // Only the snack line shows under the Snack filter.
    QCOMPARE(column(w, 3), QStringList({"1,20"}));
    // The single amount is kept as it reads (1.2, not 1.20000004768372), and its weight with it.
    QCOMPARE(buffered(QStringLiteral("Weight || '/' || Grains")), QVariantList({"4.8/4.8", "1.2/0.0"}));
    // Saved while only the snack shows: every line is stored.
    click(w, QStringLiteral("cmdUpdate"));
    // Both lines are stored, including the breakfast one hidden by the filter.
    QCOMPARE(storedLines(day), QStringList({"90001:3:2:B", "90002:0:1.2:K"}));
    QCOMPARE(
        Db::scalar(QStringLiteral("SELECT CAST(Amount AS TEXT) FROM SET_MEALS_CHILD WHERE NDB_No = 90002")).toString(),
        QStringLiteral("1.2"));
    // Back to all meals, so grid row 0 is the breakfast line.
    w->optAll->setChecked(true);

    // Change the first line: its measure, amount and meal type; its food stays.
    onLine(w, 0, QStringLiteral("cmdUpdateEntry"), [](frmAddUptDelSM* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Update set meals: Sample Diet"));
        QCOMPARE(dlg->cmdAction->text(), QStringLiteral("&Save"));
        // The dialog opens on the line's stored measure, amount and meal type.
        QCOMPARE(dlg->cmbMeasure->currentText(), QStringLiteral("half cup"));
        QCOMPARE(dlg->txtAmount->text(), QStringLiteral("2"));
        QCOMPARE(dlg->cmbMealType->currentText(), QStringLiteral("Breakfast"));
        dlg->cmbMeasure->setCurrentIndex(dlg->cmbMeasure->findText(QStringLiteral("piece")));
        dlg->cmbMealType->setCurrentIndex(dlg->cmbMealType->findText(QStringLiteral("Lunch")));
        type(dlg, QStringLiteral("txtAmount"), QStringLiteral("3"));
        click(dlg, QStringLiteral("cmdAction"));
    });
    // The changed line is now piece, lunch, 3 x 50 g = 150 g, weight 1.5.
    QCOMPARE(buffered(QStringLiteral("Portion || '/' || MealType || '/' || Weight")),
             QVariantList({"2/L/1.5", "0/K/1.2"}));
    // Delete the second: all inputs locked, only it goes.
    onLine(w, 1, QStringLiteral("cmdDeleteEntry"), [](frmAddUptDelSM* dlg) {
        QCOMPARE(dlg->cmdAction->text(), QStringLiteral("&Delete"));
        QVERIFY(dlg->txtAmount->isReadOnly());
        QVERIFY(!dlg->cmbMeasure->isEnabled());
        QVERIFY(!dlg->cmbMealType->isEnabled());
        click(dlg, QStringLiteral("cmdAction"));
    });
    // Only the changed line is left.
    QCOMPARE(column(w, 2), QStringList({"piece"}));
    // Cancel changes nothing.
    w->setChanged(false);
    onLine(w, 0, QStringLiteral("cmdDeleteEntry"),
           [](frmAddUptDelSM* dlg) { click(dlg, QStringLiteral("cmdCancel")); });
    QVERIFY(!w->changed());
    QCOMPARE(column(w, 2), QStringList({"piece"}));
    // Exit drops the unsaved changes without asking.
    w->setChanged(true);
    // Exit drops the pending delete and change: the stored lines are still those saved above.
    click(w, QStringLiteral("cmdCancel"));
    QCOMPARE(storedLines(day), QStringList({"90001:3:2:B", "90002:0:1.2:K"}));
}

void TestSetMeals::amountCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("zero") << "0"
                          << "Entry must be positive.";
    QTest::newRow("negative") << "-1"
                              << "Entry must be positive.";
    QTest::newRow("empty") << ""
                           << "Entry must be numeric.";
    QTest::newRow("letters") << "abc"
                             << "Entry must be numeric.";
    QTest::newRow("grams beyond single precision") << "3.4e38"
                                                   << "Entry is too large.";
    QTest::newRow("calories beyond their column") << "99999999999"
                                                  << "Entry is too large.";
    // 100 g of food A is 200 kcal: a line becomes an entry of the journal's 16-bit calorie column.
    QTest::newRow("32767 measures") << "32767"
                                    << "Entry is too large.";
    // 164 x 200 = 32800 kcal, past 32767.
    QTest::newRow("32800 kcal") << "164"
                                << "Entry is too large.";
}

void TestSetMeals::amountCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // An empty set meal, so any line that got through would show in SMTEMP.
    addMeal(QStringLiteral("Day"));
    frmSetMeals* w = openMeals();
    addThroughChooser(w, kFoodA, [&](frmAddUptDelSM* dlg) {
        type(dlg, QStringLiteral("txtAmount"), typed);
        QString text;
        answerMessage(true, &text);
        click(dlg, QStringLiteral("cmdAction"));
        QCOMPARE(text, message);
        // A refused amount leaves the dialog open for correction; Cancel then closes it.
        QVERIFY(dlg->isVisible());
        click(dlg, QStringLiteral("cmdCancel"));
    });
    // Nothing reached the buffer and the meal is not marked changed.
    QVERIFY(!w->changed());
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM SMTEMP")).toInt(), 0);
}

void TestSetMeals::leaveQuestion_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK saves") << true;
    QTest::newRow("Cancel drops") << false;
}

void TestSetMeals::leaveQuestion()
{
    QFETCH(bool, ok);
    const qint32 bread = addMeal(QStringLiteral("Bread"), QStringLiteral("%1:0:1:B").arg(kFoodB));
    const qint32 cake = addMeal(QStringLiteral("Cake"), QStringLiteral("%1:0:2:S").arg(kFoodB));
    frmSetMeals* w = openMeals();
    // A new name and an added line, then Next with both unsaved brings the save question.
    type(w, QStringLiteral("txtName"), QStringLiteral("Buns"));
    addThroughChooser(w, kFoodA, [](frmAddUptDelSM* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    QString text;
    answerMessage(ok, &text);
    click(w, QStringLiteral("Next"));
    QCOMPARE(text, QStringLiteral("Do you want to save chages to this meal?"));
    // Either answer moves on to Cake, with nothing left pending.
    QCOMPARE(navigator(w), QStringLiteral("Set meal Record: 2 out of 2"));
    QCOMPARE(w->txtName->text(), QStringLiteral("Cake"));
    QVERIFY(!w->changed());
    QCOMPARE(storedLines(cake), QStringList({"90002:0:2:S"}));
    if (ok) {
        // OK stored both the new line and the new name.
        QCOMPARE(storedLines(bread), QStringList({"90001:0:1:B", "90002:0:1:B"}));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT MealName FROM SET_MEALS_PARENT WHERE ID = ?"), {bread}).toString(),
                 QStringLiteral("Buns"));
    } else {
        // Cancel dropped the changes; going back shows Bread as stored.
        QCOMPARE(storedLines(bread), QStringList({"90002:0:1:B"}));
        click(w, QStringLiteral("Previous"));
        QCOMPARE(w->txtName->text(), QStringLiteral("Bread"));
        QCOMPARE(column(w, 1), QStringList({"AAA TEST FOOD B"}));
    }
}

void TestSetMeals::okWithARefusedSaveKeepsTheMeal()
{
    addMeal(QStringLiteral("Bread"));
    addMeal(QStringLiteral("Cake"));
    frmSetMeals* w = openMeals();
    type(w, QStringLiteral("txtName"), QString());
    // The first answer is OK to the save question; the second records the refusal of the empty
    // name.
    answerMessage(true);
    QString text;
    answerMessage(true, &text);
    click(w, QStringLiteral("Next"));
    QCOMPARE(text, QStringLiteral("Must provide a name for the meal!"));
    // The refused save holds the editor on the first meal with its changes still pending.
    QCOMPARE(navigator(w), QStringLiteral("Set meal Record: 1 out of 2"));
    QVERIFY(w->changed());
}

void TestSetMeals::failedSaveChangesNothing()
{
    const qint32 day = addMeal(QStringLiteral("Day"), QStringLiteral("%1:0:1:B").arg(kFoodB));
    frmSetMeals* w = openMeals();
    addThroughChooser(w, kFoodA, [](frmAddUptDelSM* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    type(w, QStringLiteral("txtName"), QStringLiteral("Renamed"));
    // The trigger refuses food A's line, so the save fails inside the database.
    Db::run(
        QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON SET_MEALS_CHILD WHEN NEW.NDB_No = 90001 "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    QString text;
    // The error box's text is recorded; it carries the database's message.
    answerMessageBox(&text);
    click(w, QStringLiteral("cmdUpdate"));
    QVERIFY(text.contains(QStringLiteral("disk full")));
    // Nothing is stored, not even the new name, and the editor still holds the changes.
    QVERIFY(w->changed());
    QCOMPARE(storedLines(day), QStringList({"90002:0:1:B"}));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT MealName FROM SET_MEALS_PARENT")).toString(), QStringLiteral("Day"));
    Db::run(QStringLiteral("DROP TRIGGER temp.refuse"));
    // With the trigger gone, saving the same buffer stores both lines.
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(storedLines(day), QStringList({"90001:0:1:B", "90002:0:1:B"}));
}

void TestSetMeals::newMealStoredByItsFirstLineAndCancelled()
{
    addMeal(QStringLiteral("Bread"), QStringLiteral("%1:0:1:B").arg(kFoodB));
    addMeal(QStringLiteral("Cake"));
    frmSetMeals* w = openMeals();
    // New gives a blank meal with Cancel in place of Exit and only Save, Cancel and Add line on.
    click(w, QStringLiteral("cmdNew"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Cancel"));
    QCOMPARE(enabledButtons(w), QStringList({"cmdUpdate", "cmdCancel", "cmdAddEntry"}));
    QCOMPARE(w->txtName->text(), QStringLiteral("Enter meal name..."));
    addThroughChooser(w, kFoodA, [](frmAddUptDelSM* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    // Adding the first line stores the new meal's parent row at once, under the key the editor now
    // holds.
    QCOMPARE(mealCount(), 3);
    QCOMPARE(w->TheSetCode, Db::scalar(QStringLiteral("SELECT MAX(ID) FROM SET_MEALS_PARENT")).toInt());
    QCOMPARE(column(w, 1), QStringList({"AAA TEST FOOD A"}));
    // The buffer's keys never collide with stored ones.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(DISTINCT EntryCode) = COUNT(*) FROM SMTEMP")).toInt(), 1);

    // Cancel removes that parent again, leaves Bread's one stored line as the only one, and shows
    // Cake, whose lack of lines keeps line changes off.
    click(w, QStringLiteral("cmdCancel"));
    QCOMPARE(mealCount(), 2);
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM SET_MEALS_CHILD")).toInt(), 1);
    QCOMPARE(w->txtName->text(), QStringLiteral("Cake"));
    QCOMPARE(enabledButtons(w), QStringList({"cmdNew", "cmdUpdate", "cmdDelete", "cmdToJournal", "cmdFind", "cmdCancel",
                                             "cmdAddEntry", "Adodc1"}));

    // A new set meal saved takes its own insert's key and its buffered lines.
    click(w, QStringLiteral("cmdNew"));
    type(w, QStringLiteral("txtName"), QStringLiteral("Apple"));
    addThroughChooser(w, kFoodA, [](frmAddUptDelSM* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    // Saved with a name, the line is stored under Apple's own key.
    click(w, QStringLiteral("cmdUpdate"));
    const qint32 apple = Db::scalar(QStringLiteral("SELECT ID FROM SET_MEALS_PARENT WHERE MealName = 'Apple'")).toInt();
    QCOMPARE(storedLines(apple), QStringList({"90001:0:1:B"}));
    QCOMPARE(navigator(w), QStringLiteral("Set meal Record: 3 out of 3"));  // at the end until reopened
}

void TestSetMeals::deleteTakesTheLinesAndTheLastStartsNew()
{
    const qint32 bread = addMeal(QStringLiteral("Bread"), QStringLiteral("%1:0:1:B").arg(kFoodB));
    frmSetMeals* w = openMeals();
    // No keeps the meal.
    answerMessage(false);
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(mealCount(), 1);
    QString text;
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdDelete"));
    // The question names the meal.
    QCOMPARE(text, QStringLiteral("Are you sure you want delete this meal? Bread"));
    QCOMPARE(mealCount(), 0);
    // Deleting the meal takes its stored lines; with no meal left the editor shows the empty-table
    // state, New off.
    QCOMPARE(storedLines(bread), QStringList());
    QCOMPARE(w->txtName->text(), QStringLiteral("Enter meal name..."));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    QVERIFY(!w->cmdNew->isEnabled());
    QCOMPARE(column(w, 1), QStringList());
}

void TestSetMeals::findMovesToTheChosenMeal()
{
    addMeal(QStringLiteral("Apple"));
    const qint32 cake = addMeal(QStringLiteral("Cake"), QStringLiteral("%1:0:1:B").arg(kFoodA));
    addMeal(QStringLiteral("Dinner"));
    frmSetMeals* w = openMeals();
    // Cancel in the finder leaves the editor on the first meal.
    answerNext([](QDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Find a set meal: Sample Diet"));
        click(dialog, QStringLiteral("cmdCancel"));
    });
    click(w, QStringLiteral("cmdFind"));
    QCOMPARE(w->txtName->text(), QStringLiteral("Apple"));
    answerNext([](QDialog* dialog) {
        auto* finder = qobject_cast<frmFindRecipe*>(dialog);
        // The second listed meal, Cake, is chosen; the editor moves to it and loads its line.
        finder->lstRecipes->setCurrentRow(1);
        click(dialog, QStringLiteral("cmdChoose"));
    });
    click(w, QStringLiteral("cmdFind"));
    QCOMPARE(w->TheSetCode, cake);
    QCOMPARE(w->txtName->text(), QStringLiteral("Cake"));
    QCOMPARE(column(w, 1), QStringList({"AAA TEST FOOD A"}));
}

QTEST_MAIN(TestSetMeals)
#include "tst_setmeals.moc"
