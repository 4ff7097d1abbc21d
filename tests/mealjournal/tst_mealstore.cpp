// The meal journal's storage and the food-entry arithmetic, without windows: the day buffer's load,
// the save and delete of a day, the next date, the grid rows and sums, the date finder's sources, and
// the worked values of an entry.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include "TestSupport.h"
#include "editing/DateFinder.h"
#include "editing/FoodEntry.h"
#include "mealjournal/MealJournalStore.h"
#include "platform/Clock.h"
#include "platform/Database.h"

using namespace TestSupport;
using namespace MealJournal;

namespace {
// Rows under diet 332 are planted beside this diet's rows throughout, so each query is shown to
// filter on Diet_Code.
constexpr int kDiet = 331;
constexpr int kFood = 90001;      // a test food with known portions and servings
constexpr int kBareFood = 90002;  // a test food without a servings row
const QDate kDay(2024, 3, 1);

// TheDate columns are compared as text, so every helper writes dates through the same
// Dates::toText form the store uses.
QString d(const QDate& date) { return Dates::toText(date); }

// kFood has 200 calories and 0.3 protein per 100 g, and a NULL carbohydrate for the empty-nutrient
// cases. Its portions are: seq 1, 3 pieces weighing 90 g, so 30 g each; seq 2, amount 0 weighing
// 30 g, counted as one unit; seq 3, half a cup weighing 120 g, so 240 g a cup. Only kFood gets a
// PYRAMID_DATA row.
void addTestFoods()
{
    Db::run(QStringLiteral("INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal, Protein, Carbohydrt) "
                           "VALUES (?, 'TEST FOOD', '0100', 200, 0.3, NULL), (?, 'BARE FOOD', '0100', 50, 1, 1)"),
            {kFood, kBareFood});
    Db::run(QStringLiteral("INSERT INTO WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt) VALUES "
                           "(?, 1, 3, 'three pieces', 90), (?, 2, 0, 'slice', 30), (?, 3, 0.5, 'half cup', 120)"),
            {kFood, kFood, kFood});
    Db::run(QStringLiteral("INSERT INTO PYRAMID_DATA (NDB_No, G_Total, V_Tot, F_Total, D_Total, M_MPF, M_Egg, M_Soy, "
                           "M_NUTSD, LEGUMES, DISCFAT) VALUES (?, 0.4, 0.1, 0.2, 0.3, 1, 0.5, 0.25, 0.125, 0.0625, 2)"),
            {kFood});
}

// Writes only the day row; entries are added separately, so a day can exist with no entries.
void addDay(int diet, const QDate& day)
{
    Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, ?)"), {diet, d(day)});
}

// Nutrient1 is set to a tenth of the calories and Nutrient2 is left NULL, so the sums can check
// both a filled and an empty nutrient.
void addStoredEntry(int diet, const QDate& day, int food, const QString& meal, int seq, double amount, int calories)
{
    Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Seq_No, "
                           "Unit_Amount, Calories_F, Nutrient1, Nutrient2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, NULL)"),
            {diet, d(day), food, meal, seq, amount, calories, calories / 10.0});
}

// The stored entries of a day as "meal:food:amount" texts, in stored order.
QStringList stored(int diet, const QDate& day)
{
    // ORDER BY rowid gives insertion order, so a save that keeps old entries and appends new ones
    // can be checked as an exact list.
    QSqlQuery q = Db::run(QStringLiteral("SELECT Meal_Type, Food_Code, Unit_Amount FROM MEAL_JOURNAL_CHILD "
                                         "WHERE Diet_Code = ? AND TheDate = ? ORDER BY rowid"),
                          {diet, d(day)});
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1:%2:%3").arg(q.value(0).toString()).arg(q.value(1).toInt()).arg(q.value(2).toDouble());
    return out;
}

// Counts day rows rather than testing existence, so a duplicated day row would show as 2.
int dayRows(int diet, const QDate& day)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ? AND TheDate = ?"),
                      {diet, d(day)})
        .toInt();
}

// Only the meal, amount and calories are set. The other EntryValues fields keep their defaults,
// which the save tests do not inspect.
EntryValues entry(const QString& meal, double amount, int calories)
{
    EntryValues v;
    v.mealType = meal;
    v.unitAmount = amount;
    v.calories = calories;
    return v;
}
}  // namespace

// Each test gets a fresh shipped database from the fixture, so rows added by one test never reach
// another.
class TestMealStore : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // The test foods go in before CreateTempTable, and MJTEMP is made on the fixture's connection,
    // which the later tests rely on.
    void init()
    {
        fixture.initShipped();
        addTestFoods();
        CreateTempTable();
    }
    void cleanup() { fixture.cleanup(); }

    void loadGivesGramsAndServings_data();
    void loadGivesGramsAndServings();
    void saveReplacesTheDaysEntries_data();
    void saveReplacesTheDaysEntries();
    void saveOfATakenDateWritesNothing();
    void failedSaveWritesNothing();
    void failedLoadBlocksSave();
    void workTableIsPrivateToTheConnection();
    void deleteTakesTheEntries();
    void nextDateAndTakenDates();
    void gridRowsAndSums();
    void exerciseOfTheDietAndDayOnly();
    void reminderSwitchGoesToEveryDiet();

    void entryAmounts_data();
    void entryAmounts();
    void wholeCalories_data();
    void wholeCalories();
    void servingsOfAnEntry();
    void nutrientCodesAreChecked_data();
    void nutrientCodesAreChecked();

    void finderSourcesAndHandBack();
};

void TestMealStore::loadGivesGramsAndServings_data()
{
    QTest::addColumn<int>("food");
    QTest::addColumn<int>("seq");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QVariant>("grams");
    QTest::addColumn<QVariant>("grains");
    QTest::addColumn<QVariant>("meats");
    // Expected values for 2.5 × 100 g = 250 g. Grains are 0.4 × 2.5 = 1.0. Meats are (1 + 0.5 +
    // 0.25 + 0.125 + 0.0625) × 2.5 = 1.9375 × 2.5 = 4.84375, so the meats figure adds M_MPF,
    // M_Egg, M_Soy, M_NUTSD and LEGUMES.
    QTest::newRow("2.5 x 100 grams") << kFood << 0 << 2.5 << QVariant(250.0) << QVariant(1.0) << QVariant(4.84375);
    // 90 g / 3 = 30 g a unit, so 2 units are 60 g. That is 0.6 of 100 g: grains 0.4 × 0.6 = 0.24
    // and meats 1.9375 × 0.6 = 1.1625.
    QTest::newRow("2 of a measure, 3 weigh 90 g")
        << kFood << 1 << 2.0 << QVariant(60.0) << QVariant(0.24) << QVariant(1.1625);
    QTest::newRow("a measure of amount 0 counts once")
        << kFood << 2 << 1.0 << QVariant(30.0) << QVariant(0.12) << QVariant(0.58125);
    // Seq 9 has no WEIGHT row, so grams and servings come back NULL rather than zero.
    QTest::newRow("portion gone: no grams, no servings") << kFood << 9 << 1.0 << QVariant() << QVariant() << QVariant();
    // kBareFood has no PYRAMID_DATA row: its grams are still worked out, but its servings are 0,
    // not NULL.
    QTest::newRow("no servings row: zero servings")
        << kBareFood << 0 << 1.0 << QVariant(100.0) << QVariant(0.0) << QVariant(0.0);
}

void TestMealStore::loadGivesGramsAndServings()
{
    QFETCH(int, food);
    QFETCH(int, seq);
    QFETCH(double, amount);
    QFETCH(QVariant, grams);
    QFETCH(QVariant, grains);
    QFETCH(QVariant, meats);
    addDay(kDiet, kDay);
    addStoredEntry(kDiet, kDay, food, QStringLiteral("B"), seq, amount, 100);
    // The entries for the next day and for diet 332 must not enter the buffer; the single-row
    // check below proves it.
    addStoredEntry(kDiet, kDay.addDays(1), food, QStringLiteral("B"), 0, 1, 100);  // another day
    addStoredEntry(332, kDay, food, QStringLiteral("B"), 0, 1, 100);               // another diet
    PrepareTempTable(kDiet, kDay);
    QSqlQuery q = Db::run(QStringLiteral("SELECT Weight, Grains, Meats, TheDate, Diet_Code FROM MJTEMP"));
    QVERIFY(q.next());
    // A NULL expectation needs a NULL result. Otherwise the values must match within 1e-9, since
    // the servings are products of fractions.
    auto same = [](const QVariant& actual, const QVariant& expected) {
        if (expected.isNull()) return actual.isNull();
        return !actual.isNull() && qAbs(actual.toDouble() - expected.toDouble()) < 1e-9;
    };
    QVERIFY2(same(q.value(0), grams), qPrintable(q.value(0).toString()));
    QVERIFY2(same(q.value(1), grains), qPrintable(q.value(1).toString()));
    QVERIFY2(same(q.value(2), meats), qPrintable(q.value(2).toString()));
    QCOMPARE(q.value(3).toString(), d(kDay));
    QVERIFY(!q.next());
    // A successful PrepareTempTable marks the buffer loaded; failedLoadBlocksSave checks the
    // opposite.
    QVERIFY(buffer().loaded());
}

void TestMealStore::saveReplacesTheDaysEntries_data()
{
    QTest::addColumn<bool>("storedDay");  // the day was loaded from the table
    QTest::addColumn<int>("moveBy");      // days the date was moved by before saving
    QTest::newRow("stored day, same date") << true << 0;
    QTest::newRow("stored day moved to a free date") << true << 5;
    QTest::newRow("new day") << false << 0;
}

void TestMealStore::saveReplacesTheDaysEntries()
{
    QFETCH(bool, storedDay);
    QFETCH(int, moveBy);
    // The neighbouring day sits just before kDay, so a save that deleted by a date range rather
    // than the exact date would show here.
    const QDate other = kDay.addDays(-1);  // a neighbour whose entries must stay
    addDay(kDiet, other);
    addStoredEntry(kDiet, other, kFood, QStringLiteral("L"), 0, 7, 70);
    QDate loaded;
    if (storedDay) {
        loaded = kDay;
        addDay(kDiet, kDay);
        addStoredEntry(kDiet, kDay, kFood, QStringLiteral("B"), 0, 1, 10);
        addStoredEntry(kDiet, kDay, kFood, QStringLiteral("K"), 0, 2, 20);
        PrepareTempTable(kDiet, kDay);
    } else {
        // The buffer still holds the neighbour's rows, as after browsing it: they are not this day's.
        PrepareTempTable(kDiet, other);
        // Emptying the buffer makes it a new day, so `loaded` stays an invalid QDate and the save
        // treats the day as having no stored rows.
        DeleteFromTempTable();
    }
    const QDate saved = kDay.addDays(moveBy);
    // redateBuffer moves the buffered rows to the new date before the save, as when the date is
    // changed on a loaded day.
    if (moveBy) redateBuffer(kDay, saved);
    // One entry changed in the buffer, one added (the grid's filter plays no part in the save).
    addEntry(kDiet, saved, kFood, entry(QStringLiteral("S"), 3, 30));
    // saveDay takes the loaded date and the target date. It replaces the stored entries of the
    // target with the buffer and, when the two differ, moves the day row.
    QCOMPARE(saveDay(kDiet, loaded, saved), SaveResult::Saved);

    QStringList expected = {QStringLiteral("S:90001:3")};
    // For a stored day, the buffered B and K rows are written back ahead of the new S row, in
    // buffer order.
    if (storedDay) expected = QStringList{QStringLiteral("B:90001:1"), QStringLiteral("K:90001:2")} + expected;
    QCOMPARE(stored(kDiet, saved), expected);
    QCOMPARE(dayRows(kDiet, saved), 1);
    // After a move, the old date keeps neither its day row nor its entries.
    if (moveBy) {
        QCOMPARE(stored(kDiet, kDay), QStringList{});
        QCOMPARE(dayRows(kDiet, kDay), 0);
    }
    QCOMPARE(stored(kDiet, other), QStringList{QStringLiteral("L:90001:7")});
}

void TestMealStore::saveOfATakenDateWritesNothing()
{
    const QDate taken = kDay.addDays(2);
    addDay(kDiet, kDay);
    addDay(kDiet, taken);
    addStoredEntry(kDiet, kDay, kFood, QStringLiteral("B"), 0, 1, 10);
    addStoredEntry(kDiet, taken, kFood, QStringLiteral("L"), 0, 4, 40);
    PrepareTempTable(kDiet, kDay);
    redateBuffer(kDay, taken);
    // DateTaken leaves both days as they were: the source keeps B and the taken date keeps its own
    // L entry.
    QCOMPARE(saveDay(kDiet, kDay, taken), SaveResult::DateTaken);
    QCOMPARE(stored(kDiet, kDay), QStringList{QStringLiteral("B:90001:1")});
    QCOMPARE(stored(kDiet, taken), QStringList{QStringLiteral("L:90001:4")});
    // A new day on a taken date is refused the same way.
    QCOMPARE(saveDay(kDiet, QDate(), kDay), SaveResult::DateTaken);
    QCOMPARE(dayRows(kDiet, kDay), 1);
}

void TestMealStore::failedSaveWritesNothing()
{
    // A buffered row the entries table refuses (an unknown meal type) fails the save after the day
    // row was moved and the old entries deleted: all of it is undone, and it is no taken date.
    addDay(kDiet, kDay);
    addStoredEntry(kDiet, kDay, kFood, QStringLiteral("B"), 0, 1, 10);
    PrepareTempTable(kDiet, kDay);
    const QDate moved = kDay.addDays(3);
    redateBuffer(kDay, moved);
    addEntry(kDiet, moved, kFood, entry(QStringLiteral("X"), 1, 10));
    // The throw must leave the original day row, no row on the moved date, and the original
    // entries, as the checks below require.
    QVERIFY_THROWS_EXCEPTION(AppError, saveDay(kDiet, kDay, moved));
    QCOMPARE(dayRows(kDiet, kDay), 1);
    QCOMPARE(dayRows(kDiet, moved), 0);
    QCOMPARE(stored(kDiet, kDay), QStringList{QStringLiteral("B:90001:1")});
}

void TestMealStore::failedLoadBlocksSave()
{
    addDay(kDiet, kDay);
    addStoredEntry(kDiet, kDay, kFood, QStringLiteral("B"), 0, 1, 10);
    // MJTEMP is the connection's buffer table made in init. Renaming a column it needs makes the
    // load fail partway.
    Db::run(QStringLiteral("ALTER TABLE MJTEMP RENAME COLUMN Fats TO Oils"));  // the load's insert fails
    QVERIFY_THROWS_EXCEPTION(AppError, PrepareTempTable(kDiet, kDay));
    QVERIFY(!buffer().loaded());
    // With the buffer not loaded, saving the same date must throw rather than replace the stored
    // entries with a partial buffer.
    QVERIFY_THROWS_EXCEPTION(AppError, saveDay(kDiet, kDay, kDay));
    QCOMPARE(stored(kDiet, kDay), QStringList{QStringLiteral("B:90001:1")});
    // Emptying the buffer for a new day makes it usable again.
    DeleteFromTempTable();
    // DeleteFromTempTable marks the buffer usable again, and the new-day save succeeds even though
    // MJTEMP still has the renamed column.
    QCOMPARE(saveDay(kDiet, QDate(), kDay.addDays(1)), SaveResult::Saved);
}

void TestMealStore::deleteTakesTheEntries()
{
    addDay(kDiet, kDay);
    addDay(kDiet, kDay.addDays(1));
    addDay(332, kDay);
    addStoredEntry(kDiet, kDay, kFood, QStringLiteral("B"), 0, 1, 10);
    addStoredEntry(kDiet, kDay.addDays(1), kFood, QStringLiteral("B"), 0, 2, 10);
    addStoredEntry(332, kDay, kFood, QStringLiteral("B"), 0, 3, 10);
    // deleteDay removes the day row and its entries for this diet and date only; the next day and
    // diet 332 keep one entry each.
    deleteDay(kDiet, kDay);
    QCOMPARE(dayRows(kDiet, kDay), 0);
    QCOMPARE(stored(kDiet, kDay), QStringList{});
    QCOMPARE(stored(kDiet, kDay.addDays(1)).size(), 1);
    QCOMPARE(stored(332, kDay).size(), 1);
}

void TestMealStore::nextDateAndTakenDates()
{
    // The clock is fixed at 23:59 so the date taken from it is checked near midnight.
    Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(23, 59)));
    // With no day rows for the diet, the next date is today.
    QCOMPARE(GetNextDate(kDiet), QDate(2026, 6, 1));
    for (const QDate& day : {QDate(2024, 3, 1), QDate(2024, 3, 2), QDate(2024, 3, 5)}) addDay(kDiet, day);
    addDay(332, QDate(2025, 1, 1));
    // With days present, the next date is the day after the latest: 5 March gives 6 March, not the
    // gap on 3 March. Diet 332's later 2025 day is ignored.
    QCOMPARE(GetNextDate(kDiet), QDate(2024, 3, 6));
    QVERIFY(CheckIfDateExists(kDiet, QDate(2024, 3, 2)));
    QVERIFY(!CheckIfDateExists(kDiet, QDate(2024, 3, 3)));
    QVERIFY(!CheckIfDateExists(kDiet, QDate(2025, 1, 1)));
    // Without the table the lookup fails, and the failure must surface as AppError rather than a
    // default date.
    Db::run(QStringLiteral("ALTER TABLE MEAL_JOURNAL_PARENT RENAME TO GONE"));
    QVERIFY_THROWS_EXCEPTION(AppError, GetNextDate(kDiet));
}

void TestMealStore::gridRowsAndSums()
{
    addDay(kDiet, kDay);
    addStoredEntry(kDiet, kDay, kFood, QStringLiteral("B"), 0, 2.5, 500);
    addStoredEntry(kDiet, kDay, kFood, QStringLiteral("L"), 1, 1, 60);
    addStoredEntry(kDiet, kDay, kFood, QStringLiteral("L"), 9, 1, 7);     // portion gone
    addStoredEntry(kDiet, kDay, 99999, QStringLiteral("B"), 0, 1, 1000);  // food gone: not listed
    PrepareTempTable(kDiet, kDay);
    // The grid has 17 columns. The checks below use column 4 for the food name, 5 for the measure,
    // 6 for the amount and 7 for the calories.
    QCOMPARE(gridColumns().size(), 17);

    const QList<QVariantList> all = gridRows(kDay, MealFilter::All);
    // Three rows: the entry whose food is gone is left out of the grid, while the entry whose
    // portion is gone stays, with an empty measure.
    QCOMPARE(all.size(), 3);
    QCOMPARE(all[0][4].toString(), QStringLiteral("TEST FOOD"));
    // Seq 0 shows the measure "100 grams", which is not a WEIGHT row of the food.
    QCOMPARE(all[0][5].toString(), QStringLiteral("100 grams"));
    QCOMPARE(all[0][6].toDouble(), 2.5);
    QCOMPARE(all[1][5].toString(), QStringLiteral("three pieces"));
    QCOMPARE(all[2][5].toString(), QString());
    QCOMPARE(all[0][7].toInt(), 500);
    QCOMPARE(gridRows(kDay, MealFilter::Lunch).size(), 2);
    QCOMPARE(gridRows(kDay, MealFilter::Supper).size(), 0);
    QCOMPARE(gridRows(kDay.addDays(1), MealFilter::All).size(), 0);

    DaySums sums = GetSums(kDay, MealFilter::All);
    // 500 + 60 + 7 + 1000 = 1567, so the sums include the entry whose food is missing from the
    // grid. Nutrient1 sums to 156.7, a tenth of that.
    QCOMPARE(*sums[0], 1567.0);
    QCOMPARE(*sums[1], 156.7);
    QVERIFY(!sums[2]);  // no entry records the nutrient: an empty sum
    // Index 10 holds the grains figure: 0.4 × 2.5 = 1.0 for the B entry, plus 0.4 × 0.3 = 0.12 for
    // one 30 g unit.
    QCOMPARE(*sums[10], 1.0 + 0.12);
    sums = GetSums(kDay, MealFilter::Lunch);
    // Lunch covers the two L entries: 60 + 7 = 67 calories.
    QCOMPARE(*sums[0], 67.0);
    QCOMPARE(*sums[10], 0.12);  // the entry without a portion has no servings to add
    // No snack entries, so the sums are empty rather than zero.
    sums = GetSums(kDay, MealFilter::Snack);
    QVERIFY(!sums[0]);
    QVERIFY(!sums[15]);
}

void TestMealStore::exerciseOfTheDietAndDayOnly()
{
    const QString insert = QStringLiteral(
        "INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, Unit_Amount, Calories_F) "
        "VALUES (?, ?, 1, 30, ?)");
    // With no exercise rows the result is empty, not 0.
    QVERIFY(!exerciseCalories(kDiet, kDay));
    Db::run(insert, {kDiet, d(kDay), 120});
    Db::run(insert, {kDiet, d(kDay), 45000});  // beyond 16 bits
    Db::run(insert, {332, d(kDay), 999});
    Db::run(insert, {kDiet, d(kDay.addDays(1)), 999});
    // 120 + 45000 = 45120. The rows for diet 332 and the next day are left out, and the total is
    // not cut to 16 bits.
    QCOMPARE(*exerciseCalories(kDiet, kDay), 45120.0);
}

void TestMealStore::reminderSwitchGoesToEveryDiet()
{
    // The new diet starts with NoExerciseMsg 0, so a count of 2 after switching on includes it as
    // well as the diet already present.
    Db::run(QStringLiteral(
        "INSERT INTO DIETS (Diet_Code, Diet_Name, Height, Birthdate, Starting_Weight, Goal_Weight, "
        "Starting_Date, NoExerciseMsg) VALUES (400, 'Other', 1.7, '1990-01-01', 80, 70, '2024-01-01', 0)"));
    UpdateDietTable(true);
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM DIETS WHERE NoExerciseMsg = 1")).toInt(), 2);
    UpdateDietTable(false);
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM DIETS WHERE NoExerciseMsg = 0")).toInt(), 2);
}

void TestMealStore::entryAmounts_data()
{
    QTest::addColumn<int>("seq");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<float>("gramsPerUnit");
    QTest::addColumn<QString>("calories");  // caption of row 0
    QTest::addColumn<QString>("protein");   // caption of row 1
    QTest::addColumn<QVariant>("stored");   // stored protein
    // For 1 × 100 g, 200 calories show as "200.00". Protein 0.3 shows as ".30", with no leading
    // zero.
    QTest::newRow("100 grams x 1") << 0 << 1.0 << 100.0f << "200.00"
                                   << ".30" << QVariant(0.3);
    QTest::newRow("measure of amount 0, 30 g") << 2 << 1.0 << 30.0f << "60.00"
                                               << ".09" << QVariant(0.09);
    // Seq 3 weighs 120 g for half a cup, so 240 g a unit; 2 units are 480 g, giving 200 × 4.8 =
    // 960 calories and 0.3 × 4.8 = 1.44 protein.
    QTest::newRow("2 x half cup weighing 120 g") << 3 << 2.0 << 240.0f << "960.00"
                                                 << "1.44" << QVariant(1.44);
    // 0.333 × 100 g is 33.3 g, giving 66.6 calories and 0.0999 protein. The protein shows as ".10"
    // and is stored rounded to 0.1.
    QTest::newRow("third of 100 grams") << 0 << 0.333 << 100.0f << "66.60"
                                        << ".10" << QVariant(0.1);
}

void TestMealStore::entryAmounts()
{
    QFETCH(int, seq);
    QFETCH(double, quantity);
    QFETCH(float, gramsPerUnit);
    QFETCH(QString, calories);
    QFETCH(QString, protein);
    QFETCH(QVariant, stored);
    // Slot 0 is left empty. Slots 1 to 9 each name a nutrient column, and slots 3 to 9 repeat
    // Sodium.
    std::array<QString, 10> bySlot;
    bySlot[1] = QStringLiteral("Protein");
    bySlot[2] = QStringLiteral("Carbohydrt");
    for (int k = 3; k <= 9; ++k) bySlot[k] = QStringLiteral("Sodium");
    const FoodEntry::Per100 food = FoodEntry::GetDietNutrientsPer100(kFood, FoodEntry::checkedNutrientCodes(bySlot));
    QCOMPARE(food.name, QStringLiteral("TEST FOOD"));
    const QList<FoodEntry::Portion> portions = FoodEntry::GetFoodPortions(kFood);
    // The three WEIGHT rows plus a "100 grams" portion appended last.
    QCOMPARE(portions.size(), 4);
    QCOMPARE(portions.last().measure, QStringLiteral("100 grams"));
    const auto portion =
        std::find_if(portions.begin(), portions.end(), [seq](const FoodEntry::Portion& p) { return p.seq == seq; });
    QVERIFY(portion != portions.end());
    // gramsPerUnit is the weight of one unit, worked from the WEIGHT row's grams over its amount,
    // with an amount of 0 counted as 1.
    QCOMPARE(FoodEntry::GetGramWeights(*portion), gramsPerUnit);
    const FoodEntry::Amounts amounts = FoodEntry::CalculateAmounts(food, quantity, gramsPerUnit);
    QCOMPARE(amounts.captions[0], calories);
    QCOMPARE(amounts.captions[1], protein);
    // The stored value is the rounded figure, not the raw product.
    QCOMPARE(amounts.values[1].toDouble(), stored.toDouble());
    QCOMPARE(amounts.captions[2], QString());  // Null for the food: empty, stored as Null
    QVERIFY(amounts.values[2].isNull());
}

void TestMealStore::wholeCalories_data()
{
    QTest::addColumn<QVariant>("shown");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("52.00") << QVariant(52.0) << QVariant(52);
    // Ties round to the even whole number: 52.5 gives 52 and 53.5 gives 54.
    QTest::newRow("half to even down") << QVariant(52.5) << QVariant(52);
    QTest::newRow("half to even up") << QVariant(53.5) << QVariant(54);
    // 40000 is beyond the 16-bit range, so the result must not wrap.
    QTest::newRow("beyond 16 bits") << QVariant(40000.49) << QVariant(40000);
    QTest::newRow("Null") << QVariant() << QVariant();
}

void TestMealStore::wholeCalories()
{
    QFETCH(QVariant, shown);
    QFETCH(QVariant, stored);
    const QVariant result = FoodEntry::wholeCalories(shown);
    QCOMPARE(result.isNull(), stored.isNull());
    if (!stored.isNull()) QCOMPARE(result.toInt(), stored.toInt());
}

void TestMealStore::servingsOfAnEntry()
{
    // 240 g a unit × 2 units = 480 g, a factor of 4.8 on each per-100 g serving.
    FoodEntry::Servings s = FoodEntry::GetPyramidValues(kFood, 240.0f, 2.0f);  // 480 g
    QVERIFY(s.missing.isEmpty());
    QCOMPARE(s.grains, 0.4f * 4.8f);
    // 1.9375 is the meats total worked out in loadGivesGramsAndServings_data; fats here come from
    // DISCFAT 2.
    QCOMPARE(s.meats, 1.9375f * 4.8f);
    QCOMPARE(s.fats, 2.0f * 4.8f);
    s = FoodEntry::GetPyramidValues(kBareFood, 100.0f, 1.0f);
    // A food with no servings row is reported in `missing` and gets zero servings.
    QVERIFY(!s.missing.isEmpty());
    QCOMPARE(s.grains, 0.0f);
    QCOMPARE(s.fats, 0.0f);
    // The shipped apple: 100 g has 0.8547 fruit servings.
    QCOMPARE(FoodEntry::GetPyramidValues(1609, 100.0f, 1.0f).fruits, 0.8547f);
}

void TestMealStore::nutrientCodesAreChecked_data()
{
    QTest::addColumn<QString>("code");  // slot 5, the others valid
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a column") << "Vit_C" << true;
    // The match ignores case, but the returned code is the column's own spelling, as the check
    // against "Vit_C" shows.
    QTest::newRow("case ignored") << "vit_c" << true;
    QTest::newRow("empty") << "" << false;
    // Energ_Kcal is refused: calories are handled apart from the nine nutrient slots.
    QTest::newRow("calories are no tracked nutrient") << "Energ_Kcal" << false;
    // A text that is not one bare column name is refused before it can reach a query.
    QTest::newRow("SQL") << "Protein FROM ABBREV; DROP TABLE DIETS; --" << false;
    // Only the listed nutrient columns are accepted, not every column of ABBREV.
    QTest::newRow("another column of ABBREV") << "ChooseNum" << false;
}

void TestMealStore::nutrientCodesAreChecked()
{
    QFETCH(QString, code);
    QFETCH(bool, accepted);
    std::array<QString, 10> bySlot;
    for (int k = 1; k <= 9; ++k) bySlot[k] = QStringLiteral("Protein");
    bySlot[5] = code;
    if (accepted) {
        // The result is indexed from 0, so slot 5 comes back at index 4.
        QCOMPARE(FoodEntry::checkedNutrientCodes(bySlot)[4], QStringLiteral("Vit_C"));
    } else {
        QVERIFY_THROWS_EXCEPTION(AppError, FoodEntry::checkedNutrientCodes(bySlot));
    }
}

void TestMealStore::finderSourcesAndHandBack()
{
    QCOMPARE(DateFinder::sourceFor(QStringLiteral("MealJournal"))->table, QStringLiteral("MEAL_JOURNAL_PARENT"));
    QCOMPARE(DateFinder::sourceFor(QStringLiteral("BodyJournal"))->title, QStringLiteral("Find body journal entry: "));
    // Source names are matched with case: the lowercase name finds none.
    QVERIFY(!DateFinder::sourceFor(QStringLiteral("mealjournal")));
    addDay(kDiet, QDate(2024, 3, 5));
    addDay(kDiet, QDate(2024, 3, 1));
    addDay(332, QDate(2024, 3, 2));
    // Dates come back in ascending order whatever the insertion order, and only for the given
    // diet.
    QCOMPARE(DateFinder::dates(*DateFinder::sourceFor(QStringLiteral("MealJournal")), kDiet),
             (QList<QDate>{QDate(2024, 3, 1), QDate(2024, 3, 5)}));

    QDate received;
    {
        // The receiver's life is tied to this QObject: it is removed when the owner is destroyed
        // at the end of the block.
        QObject owner;
        DateFinder::registerReceiver(QStringLiteral("frmDiaryHK"), &owner,
                                     [&received](const QDate& chosen) { received = chosen; });
        QVERIFY(DateFinder::deliver(QStringLiteral("frmDiaryHK"), kDay));
        QCOMPARE(received, kDay);
        // deliver returns false for a name with no registered receiver, and the callback is not
        // run.
        QVERIFY(!DateFinder::deliver(QStringLiteral("BodyJournal"), kDay));
    }
    // The owner is gone: so is its receiver.
    QVERIFY(!DateFinder::deliver(QStringLiteral("frmDiaryHK"), kDay.addDays(1)));
    // The failed delivery after the owner is gone leaves `received` at its earlier value.
    QCOMPARE(received, kDay);
}

void TestMealStore::workTableIsPrivateToTheConnection()
{
    addDay(kDiet, kDay);
    addStoredEntry(kDiet, kDay, kFood, QStringLiteral("B"), 1, 2, 120);
    // PrepareTempTable fills MJTEMP on the fixture's connection; the count is kept to compare
    // after the second connection has run.
    PrepareTempTable(kDiet, kDay);
    const int buffered = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MJTEMP")).toInt();
    QVERIFY(buffered > 0);
    {
        // A second copy of the program on the same file: it makes its own buffer and empties it.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("second copy"));
        other.setDatabaseName(fixture.databasePath());
        QVERIFY(other.open());
        QSqlQuery query(other);
        // The select must fail: a TEMP table belongs to the connection that made it, so the second
        // connection cannot see this one's MJTEMP.
        QVERIFY(!query.exec(QStringLiteral("SELECT COUNT(*) FROM MJTEMP")));
        QVERIFY(query.exec(QStringLiteral("CREATE TEMP TABLE MJTEMP (X)")));
        QVERIFY(query.exec(QStringLiteral("DELETE FROM MJTEMP")));
        query.finish();
        other.close();
    }
    // The connection name can be removed only once the QSqlDatabase and QSqlQuery handles using it
    // have gone out of scope.
    QSqlDatabase::removeDatabase(QStringLiteral("second copy"));
    // This copy's unsaved day is untouched.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MJTEMP")).toInt(), buffered);
}

QTEST_MAIN(TestMealStore)
#include "tst_mealstore.moc"
