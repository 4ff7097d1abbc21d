// The recipes' storage and arithmetic without windows: the per-100-gram composition, the buffer's
// load and its privacy, the save and delete of a recipe as one transaction each, the recipe-to-food
// insert, the nutrients window's bars and percentages, and the find window's search by name.

#include <QtTest>

#include "TestSupport.h"
#include "app/NutrientColumns.h"
#include "editing/NameSearch.h"
#include "mealjournal/MealJournalStore.h"
#include "platform/Database.h"
#include "recipes/RecipeFood.h"
#include "recipes/RecipeNutrients.h"
#include "recipes/RecipeStore.h"

using namespace TestSupport;
using namespace Recipes;

namespace {
// Food A's Protein is stored as NULL, and the composition rows expect it to count as 0 g: in the
// worked example protein comes only from food B.
constexpr int kFoodA = 90001;  // 200 kcal, no protein value, servings row
constexpr int kFoodB = 90002;  // 100 kcal, 10 g protein, no servings row

// Each test gets these rows fresh because init runs it after the fixture loads its data. The
// WEIGHT rows give every portion case compose and the load meet: a plain measure, Amount 0, zero
// grams, and a measure of two. The only PYRAMID_DATA row belongs to food A, so a servings
// composition has a food without a row.
void addTestFoods()
{
    Db::run(QStringLiteral("INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal, Protein) VALUES "
                           "(?, 'FOOD A', '0100', 200, NULL), (?, 'FOOD B', '0100', 100, 10)"),
            {kFoodA, kFoodB});
    // Seq 1: 2 measures weigh 300 g; seq 2: Amount 0 reads as one measure of 40 g; seq 3 weighs
    // nothing; seq 4: 2 measures weigh 30 g.
    Db::run(QStringLiteral("INSERT INTO WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt) VALUES "
                           "(?, 1, 2, 'two cups', 300), (?, 2, 0, 'piece', 40), (?, 3, 1, 'pinch', 0), "
                           "(?, 4, 2, 'two spoons', 30)"),
            {kFoodA, kFoodA, kFoodA, kFoodA});
    Db::run(QStringLiteral("INSERT INTO PYRAMID_DATA (NDB_No, G_Total) VALUES (?, 2)"), {kFoodA});
}

// Takes lines written "food:seq:amount" separated by spaces; "90001:1:0.5" stores half of food A's
// seq 1 measure. SkipEmptyParts makes an empty string give a recipe with no lines, which the "no
// lines" row relies on. The bound values follow the INSERT's column order: code, food, amount,
// seq.
qint32 addRecipe(const QString& lines, const QString& name = QStringLiteral("Stew"))
{
    const qint32 code = insertRecipe({name, QStringLiteral("0100"), QString()});
    for (const QString& line : lines.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList p = line.split(QLatin1Char(':'));
        Db::run(QStringLiteral(
                    "INSERT INTO RECIPE_CHILD (RecipeCode, BasicFoodCode, Amount, WeightSeq) VALUES (?, ?, ?, ?)"),
                {code, p[0].toInt(), p[2].toDouble(), p[1].toInt()});
    }
    return code;
}

// Position of a column among NutrientColumns::all(), used to index per100 vectors laid out in that
// order.
int slot(const QString& column) { return int(NutrientColumns::all().indexOf(column)); }

int count(const QString& sql, const QVariantList& values = {}) { return Db::scalar(sql, values).toInt(); }

}  // namespace

class TestRecipeLogic : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // Order matters: the shipped data must exist before the test foods are added beside it, and
    // the recipe buffer is created for each test.
    void init()
    {
        fixture.initShipped();
        addTestFoods();
        CreateTempTable();
    }
    void cleanup() { fixture.cleanup(); }

    void composition_data();
    void composition();
    void servingsLeaveOutFoodsWithoutARow();
    void bufferIsPrivateToTheConnection();
    void loadGivesGramsAndCalories();
    void saveReplacesLinesInOneTransaction();
    void failedLoadBlocksTheSave();
    void deleteTakesTheLines();
    void addToFoodsWritesBothRowsOrNeither();
    void bars_data();
    void bars();
    void amountTexts();
    void nutrientRowsWithoutASexHaveNoRecommendation();
    void findByTheBeginningOfTheName_data();
    void findByTheBeginningOfTheName();
};

void TestRecipeLogic::composition_data()
{
    // The amount in a line multiplies the portion's grams. In these rows seq 0 reads as 100 grams,
    // since the load shows "100 grams" for it.
    QTest::addColumn<QString>("lines");  // "food:seq:amount ..."
    QTest::addColumn<double>("kcal");
    QTest::addColumn<double>("protein");
    QTest::addColumn<double>("grams");
    QTest::addColumn<int>("used");
    const QString a = QString::number(kFoodA), b = QString::number(kFoodB);
    // Food A: 1 × 100 g = 100 g and 200 kcal; food B: 3 × 100 g = 300 g, 300 kcal and 30 g
    // protein. Altogether 500 kcal and 30 g in 400 g give 125 kcal and 7.5 g per 100 g.
    QTest::newRow("worked example") << a + ":0:1 " + b + ":0:3" << 125.0 << 7.5 << 400.0 << 2;
    QTest::newRow("2.5 of 100 grams") << a + ":0:2.5" << 200.0 << 0.0 << 250.0 << 1;
    // Seq 1 is 300 g for 2 measures, so 0.5 of it is 75 g (150 kcal), and B adds 75 g (75 kcal,
    // 7.5 g protein). 225 kcal and 7.5 g over 150 g give 150 and 5.0 per 100 g.
    QTest::newRow("half of 2 measures of 300 g") << a + ":1:0.5 " + b + ":0:0.75" << 150.0 << 5.0 << 150.0 << 2;
    // Seq 2 has Amount 0, read as one measure of 40 g, so 2 of it weigh 80 g. A single food keeps
    // its own 200 kcal per 100 g.
    QTest::newRow("Amount 0 reads as one measure") << a + ":2:2" << 200.0 << 0.0 << 80.0 << 1;
    // Food A has no seq 9, so that line adds no grams and is not counted in lines. Only B's 100 g
    // remain.
    QTest::newRow("a gone portion is left out") << a + ":9:1 " + b + ":0:1" << 100.0 << 10.0 << 100.0 << 1;
    QTest::newRow("a gone food is left out") << "999999:0:1 " + b + ":0:1" << 100.0 << 10.0 << 100.0 << 1;
    QTest::newRow("no lines") << QString() << 0.0 << 0.0 << 0.0 << 0;
    // Seq 3 weighs 0 g: the line counts as used while the total stays 0. That is the one case
    // where weightless() holds, and every per-100 value is expected as 0, not a division by zero.
    QTest::newRow("weighs nothing") << a + ":3:4" << 0.0 << 0.0 << 0.0 << 1;
}

void TestRecipeLogic::composition()
{
    QFETCH(QString, lines);
    QFETCH(double, kcal);
    QFETCH(double, protein);
    QFETCH(double, grams);
    QFETCH(int, used);
    const Composition c = compose(ValuedSet::Nutrients, addRecipe(lines));
    // Each nutrients composition has one value for each of the 42 nutrient columns, whether or not
    // an ingredient has it.
    QCOMPARE(int(c.per100.size()), 42);
    QCOMPARE(c.per100[size_t(slot(QStringLiteral("Energ_Kcal")))], float(kcal));
    QCOMPARE(c.per100[size_t(slot(QStringLiteral("Protein")))], float(protein));
    QCOMPARE(c.per100[size_t(slot(QStringLiteral("Zinc")))], 0.0f);  // no ingredient has a value
    QCOMPARE(c.totalGrams, float(grams));
    QCOMPARE(c.lines, used);
    QCOMPARE(c.weightless(), used > 0 && grams == 0);
}

void TestRecipeLogic::servingsLeaveOutFoodsWithoutARow()
{
    const qint32 recipe = addRecipe(QStringLiteral("%1:0:1 %2:0:3").arg(kFoodA).arg(kFoodB));
    const Composition servings = compose(ValuedSet::Servings, recipe);
    // A servings composition has 30 values: index 0 is G_Total and index 29 A_BEV.
    QCOMPARE(int(servings.per100.size()), 30);
    // Only food A has a PYRAMID_DATA row, so only its 100 g count. Its G_Total of 2 over 100 g
    // stays 2.0 per 100 g.
    QCOMPARE(servings.totalGrams, 100.0f);  // food B has no servings row: its 300 g are left out
    QCOMPARE(servings.per100[0], 2.0f);     // G_Total
    QCOMPARE(servings.per100[29], 0.0f);    // A_BEV
}

void TestRecipeLogic::bufferIsPrivateToTheConnection()
{
    MealJournal::CreateTempTable();
    // SQLite keeps temporary tables per connection and lists them in sqlite_temp_master. Finding
    // RECTEMP there and not in sqlite_master shows the buffer is invisible to other connections.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE name = 'RECTEMP'")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'RECTEMP'")), 0);
    // Every buffer lives there, the meal journal's too.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE name = 'MJTEMP'")), 1);
    // After the drop, the second query on sqlite_temp_master finds no RECTEMP left behind.
    DropTempTable();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE name = 'RECTEMP'")), 0);
}

void TestRecipeLogic::loadGivesGramsAndCalories()
{
    // Five lines: 1.5 × 100 g of A, 3 of A's seq 4 (2 measures per 30 g), a missing portion of A,
    // a missing food, and 0.005 × 100 g of B.
    const qint32 recipe =
        addRecipe(QStringLiteral("%1:0:1.5 %1:4:3 %1:9:1 999999:0:1 %2:0:0.005").arg(kFoodA).arg(kFoodB));
    PrepareTempTable(recipe);
    const QList<QVariantList> rows = gridRows(recipe);
    QStringList shown;
    for (const QVariantList& r : rows)
        shown << QStringLiteral("%1|%2|%3|%4")
                     .arg(r[5].isNull() ? QStringLiteral("-") : r[5].toString())
                     .arg(r[6].toDouble())
                     .arg(r[7].isNull() ? QStringLiteral("-") : QString::number(r[7].toDouble()))
                     .arg(r[8].isNull() ? QStringLiteral("-") : QString::number(r[8].toDouble()));
    // Columns 5–8 are portion, amount, grams and calories. Seq 4 gives 3 × 30 / 2 = 45 g and 90
    // kcal. The missing portion keeps its row with no grams or calories, while the missing food
    // shows no row at all.
    QCOMPARE(shown, QStringList({"100 grams|1.5|150|300", "two spoons|3|45|90", "-|1|-|-", "100 grams|0.005|0.5|0.5"}));
    const Totals t = totals(recipe);
    // 150 + 45 + 0.5 = 195.5 g and 300 + 90 + 0.5 = 390.5 kcal. Lines without grams add nothing.
    QCOMPARE(t.grams, 195.5);
    QCOMPARE(t.calories, 390.5);
}

void TestRecipeLogic::saveReplacesLinesInOneTransaction()
{
    // An insert into another table just before must not lend the new recipe its number.
    Db::run(QStringLiteral("INSERT INTO ABBREV (Shrt_Desc, FdGrp_Cd) VALUES ('NOISE', '0100')"));
    // Code 0 saves a new recipe. The ABBREV insert just before means a code read from the last
    // inserted row would be ABBREV's and not RECIPE_PARENT's.
    const qint32 code = saveRecipe(0, {QStringLiteral("Pie's crust"), QStringLiteral("0100"), QStringLiteral("mix")});
    QCOMPARE(code, count(QStringLiteral("SELECT MAX(RecipeCode) FROM RECIPE_PARENT")));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT RecipeName FROM RECIPE_PARENT WHERE RecipeCode = ?"), {code}).toString(),
             QStringLiteral("Pie's crust"));

    addLine(code, kFoodA, {2, 0, QStringLiteral("chop"), 200, 400});
    addLine(code, kFoodA, {1, 1, QString(), 150, QVariant()});
    // This line sits in the buffer under another recipe's code. The saves below store only lines
    // under their own code, so RECIPE_CHILD holds 2 rows in all.
    addLine(code + 1000, kFoodB, {1, 0, QString(), 100, 100});  // another recipe's line, never stored here
    saveRecipe(code, {QStringLiteral("Pie"), QStringLiteral("0100"), QString()});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RECIPE_CHILD WHERE RecipeCode = ?"), {code}), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RECIPE_CHILD")), 2);

    // A failing line insert rolls the whole save back: name and stored lines stay.
    Db::run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON RECIPE_CHILD BEGIN SELECT RAISE(ABORT, 'no'); END"));
    QVERIFY_THROWS_EXCEPTION(AppError,
                             saveRecipe(code, {QStringLiteral("Renamed"), QStringLiteral("0100"), QString()}));
    // The name is still "Pie" and the two stored lines remain, so the rename and the removal of
    // old lines were rolled back with the failed insert.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT RecipeName FROM RECIPE_PARENT WHERE RecipeCode = ?"), {code}).toString(),
             QStringLiteral("Pie"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RECIPE_CHILD WHERE RecipeCode = ?"), {code}), 2);
}

void TestRecipeLogic::failedLoadBlocksTheSave()
{
    const qint32 recipe = addRecipe(QStringLiteral("%1:0:1").arg(kFoodA));
    breakTable(QStringLiteral("WEIGHT"));
    // breakTable makes the load fail here, as the thrown AppError shows.
    QVERIFY_THROWS_EXCEPTION(AppError, PrepareTempTable(recipe));
    mendTable(QStringLiteral("WEIGHT"));
    // With the table mended, the buffer still counts as not loaded, and the save below refuses to
    // run. A save from a half-loaded buffer could replace the recipe's stored line with nothing.
    QVERIFY(!buffer().loaded());
    QVERIFY_THROWS_EXCEPTION(AppError, saveRecipe(recipe, {QStringLiteral("Stew"), QStringLiteral("0100"), QString()}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RECIPE_CHILD WHERE RecipeCode = ?"), {recipe}), 1);
}

void TestRecipeLogic::deleteTakesTheLines()
{
    const qint32 kept = addRecipe(QStringLiteral("%1:0:1").arg(kFoodB), QStringLiteral("Kept"));
    const qint32 gone = addRecipe(QStringLiteral("%1:0:1 %1:1:2").arg(kFoodA));
    // The recipe being removed has two lines and the other recipe has one. Only the removed
    // recipe's parent row and lines go.
    deleteRecipe(gone);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RECIPE_PARENT")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RECIPE_CHILD WHERE RecipeCode = ?"), {gone}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RECIPE_CHILD WHERE RecipeCode = ?"), {kept}), 1);
}

void TestRecipeLogic::addToFoodsWritesBothRowsOrNeither()
{
    // The vectors are as long as the two column sets, 42 and 30, the sizes compose returns.
    std::vector<float> nutrients(42, 0.0f), servings(30, 0.0f);
    nutrients[size_t(slot(QStringLiteral("Energ_Kcal")))] = 125;
    servings[0] = 0.25f;
    const int foods = count(QStringLiteral("SELECT COUNT(*) FROM ABBREV"));
    const qint32 food = addToFoods(QStringLiteral("0100"), QStringLiteral("Grandma's stew"), nutrients, servings);
    QCOMPARE(Db::scalar(QStringLiteral("SELECT Energ_Kcal FROM ABBREV WHERE NDB_No = ? AND Shrt_Desc = ?"),
                        {food, QStringLiteral("Grandma's stew")})
                 .toDouble(),
             125.0);
    QCOMPARE(Db::scalar(QStringLiteral("SELECT G_Total FROM PYRAMID_DATA WHERE NDB_No = ?"), {food}).toDouble(), 0.25);
    // The name is found in the food dictionary with its case changed, so the lookup ignores case.
    QVERIFY(InFoodDictionary(QStringLiteral("grandma's STEW")));

    breakTable(QStringLiteral("PYRAMID_DATA"));
    QVERIFY_THROWS_EXCEPTION(AppError, addToFoods(QStringLiteral("0100"), QStringLiteral("Soup"), nutrients, servings));
    mendTable(QStringLiteral("PYRAMID_DATA"));
    // The second insert failed at PYRAMID_DATA, yet ABBREV grew by one row only. The food row for
    // "Soup" was rolled back too.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ABBREV")), foods + 1);
    QVERIFY(!InFoodDictionary(QStringLiteral("Soup")));
}

void TestRecipeLogic::bars_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QVariant>("recommended");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("percent");
    // Pictures are compared as ints, so a wrong enum value shows as a number in the failure.
    const int under = int(RecipeNutrients::Picture::Under), over = int(RecipeNutrients::Picture::Over),
              na = int(RecipeNutrients::Picture::NotApplicable), none = int(RecipeNutrients::Picture::None);
    QTest::newRow("nothing") << ".00" << QVariant(50.0) << under << "216,0,83" << 0.0 << "[0%]";
    // In these rows the width is 18.15 twips per percent. 25 of 50 is 50 %, so the width is 907.5,
    // and a full 100 % is 1815.
    QTest::newRow("half") << "25.00" << QVariant(50.0) << under << "216,0,83" << 907.5 << "[50%]";
    QTest::newRow("reached") << "50.00" << QVariant(50.0) << over << "153,255,153" << 1815.0 << "[100%]";
    QTest::newRow("twice") << "100.00" << QVariant(50.0) << over << "153,255,153" << 3630.0 << "[200%]";
    // The bar stops at 200 % (3630 twips), while the percentage text still shows 250 %.
    QTest::newRow("capped") << "125.00" << QVariant(50.0) << over << "153,255,153" << 3630.0 << "[250%]";
    // 1.25 of 10 is 12.5 %, shown as 12; 3.75 of 10 is 37.5 %, shown as 38. Halves go to the even
    // number, while the width keeps the fraction: 12.5 × 18.15 = 226.875.
    QTest::newRow("half down to even") << "1.25" << QVariant(10.0) << under << "216,0,83" << 226.875 << "[12%]";
    QTest::newRow("half up to even") << "3.75" << QVariant(10.0) << under << "216,0,83" << 680.625 << "[38%]";
    // 1000000 / 0.5 is 200000000 %, which must print whole and not wrapped at a 16-bit limit.
    QTest::newRow("beyond 32767 %") << "1000000.00" << QVariant(0.5) << over << "153,255,153" << 3630.0
                                    << "[200000000%]";
    // A recommendation of zero, below zero or missing gives N/A with a full-width bar.
    QTest::newRow("zero") << "5.00" << QVariant(0.0) << na << "255,204,0" << 1815.0 << "[N/A]";
    QTest::newRow("minus one") << "5.00" << QVariant(-1.0) << na << "255,204,0" << 1815.0 << "[N/A]";
    QTest::newRow("empty") << "5.00" << QVariant() << na << "255,204,0" << 1815.0 << "[N/A]";
    // An amount that could not be read is compared with nothing: no dot, no bar, no percentage; without a
    // recommendation the row still says so.
    QTest::newRow("amount not read") << "" << QVariant(50.0) << none << "" << 0.0 << "";
    QTest::newRow("amount not read, none recommended") << "" << QVariant(0.0) << na << "255,204,0" << 1815.0 << "[N/A]";
}

void TestRecipeLogic::bars()
{
    QFETCH(QString, shown);
    QFETCH(QVariant, recommended);
    QFETCH(int, picture);
    QFETCH(QString, colour);
    QFETCH(double, width);
    QFETCH(QString, percent);
    const RecipeNutrients::Bar bar = RecipeNutrients::barFor(shown, recommended);
    QCOMPARE(int(bar.picture), picture);
    const QString dot = bar.picture == RecipeNutrients::Picture::None
                            ? QString()
                            : QStringLiteral("%1,%2,%3").arg(bar.red).arg(bar.green).arg(bar.blue);
    QCOMPARE(dot, colour);
    // The expected width is rounded to float first because widthTwips holds only float precision.
    // 226.875 and 680.625 compare equal that way.
    QCOMPARE(bar.widthTwips, double(float(width)));
    QCOMPARE(bar.percent, percent);
}

void TestRecipeLogic::amountTexts()
{
    // These results agree with weight / 100 × value, written with two decimals and no leading zero
    // before the point.
    QCOMPARE(RecipeNutrients::amountText(100, 0.5f), QStringLiteral(".50"));
    QCOMPARE(RecipeNutrients::amountText(0, 12.0f), QStringLiteral(".00"));
    QCOMPARE(RecipeNutrients::amountText(100, 1234.567f), QStringLiteral("1234.57"));
    // A weight at the end of the single range times a large value stays a number.
    QVERIFY(!RecipeNutrients::amountText(3.0e38, 3000.0f).isEmpty());
}

void TestRecipeLogic::nutrientRowsWithoutASexHaveNoRecommendation()
{
    // With no sex given, every row lacks a recommendation, but the 42 rows are still there.
    const QList<RecipeNutrients::NutrientRow> none = RecipeNutrients::nutrientRows(QString());
    QCOMPARE(none.size(), 42);
    for (const auto& row : none) QVERIFY(row.recommended.isNull());
    const QList<RecipeNutrients::NutrientRow> women = RecipeNutrients::nutrientRows(QStringLiteral("RDAF1930"));
    QCOMPARE(women.size(), 42);
    QCOMPARE(women.first().name.isEmpty(), false);
    // An argument that is not a plain name is refused with AppError, so it is never run as SQL.
    QVERIFY_THROWS_EXCEPTION(AppError, RecipeNutrients::nutrientRows(QStringLiteral("Nut_Name; DROP TABLE X")));
}

// The find window's list: the names beginning with the typed text, case ignored, by name; "%" and
// "_" are wildcards, a quote is a quote. Set meals are found the same way in their own table.
void TestRecipeLogic::findByTheBeginningOfTheName_data()
{
    QTest::addColumn<bool>("setMeals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("nothing typed: every recipe")
        << false << "" << QStringList{"apple pie", "Apricot jam", "Mom's stew"};
    QTest::newRow("case ignored") << false << "AP" << QStringList{"apple pie", "Apricot jam"};
    QTest::newRow("the beginning only") << false << "pie" << QStringList{};
    // "%e" asks for an "e" anywhere, so "Apricot jam", which has none, is left out.
    QTest::newRow("% any run") << false << "%e" << QStringList{"apple pie", "Mom's stew"};
    // "_" takes any one letter: "a_r" matches "Apr" at the start of "Apricot jam".
    QTest::newRow("_ any one") << false << "a_r" << QStringList{"Apricot jam"};
    QTest::newRow("a quote") << false << "mom's" << QStringList{"Mom's stew"};
    QTest::newRow("set meals") << true << "m" << QStringList{"midday", "Morning"};
}

void TestRecipeLogic::findByTheBeginningOfTheName()
{
    QFETCH(bool, setMeals);
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    // Keeps each inserted name's code, so the loop below checks that each returned row carries its
    // own record's code and not just the right name.
    QHash<QString, qint64> codes;
    for (const QString& name :
         {QStringLiteral("Mom's stew"), QStringLiteral("apple pie"), QStringLiteral("Apricot jam")})
        codes.insert(name, insertRecipe({name, QStringLiteral("0100"), QString()}));
    for (const QString& name : {QStringLiteral("Morning"), QStringLiteral("midday")}) {
        Db::run(QStringLiteral("INSERT INTO SET_MEALS_PARENT (MealName, DietCode) VALUES (?, 1)"), {name});
        // MAX(ID) right after each insert gives that set meal's id, since nothing else writes the
        // table in between.
        codes.insert(name, Db::scalar(QStringLiteral("SELECT MAX(ID) FROM SET_MEALS_PARENT")).toLongLong());
    }
    QStringList names;
    const auto records = setMeals ? NameSearch::Records::SetMeals : NameSearch::Records::Recipes;
    for (const NameSearch::Found& row : NameSearch::namesBeginningWith(records, typed)) {
        names << row.name;
        QCOMPARE(row.code, codes.value(row.name));
    }
    QCOMPARE(names, found);
}

QTEST_MAIN(TestRecipeLogic)
#include "tst_recipelogic.moc"
