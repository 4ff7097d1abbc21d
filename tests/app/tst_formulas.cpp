// The shared nutrition arithmetic and the loading of the current diet's nutrient slots, with the
// worked values the program's figures are checked against.

#include <QtTest>

#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "platform/Clock.h"
#include "platform/Database.h"

// Checks the shared nutrition routines against fixed worked values: servings by calorie band,
// basal rate, diet calorie targets and their deficit limit, the current weight from the body
// journal, and the filling of the global nutrient slots. The routines read the person from the
// global state G(), so each test writes its settings there first, and setPerson also fixes the
// clock so a birthdate gives the same age on every run. Messages the routines raise are gathered
// by the fixture and read back with takeErrorReports. init and cleanup run around every test row.
class TestFormulas : public QObject {
    Q_OBJECT
    TestSupport::Fixture fixture;

    // A person on today's date with the given age in days of 365 (plus `extraDays`).
    static void setPerson(const QString& system, const QString& gender, float height, double ageYears)
    {
        G().gMeasurementSys = system;
        G().gGender = gender;
        G().gHeight = height;
        const QDate today(2026, 6, 1);
        Clock::setFixed(QDateTime(today, QTime(0, 0)));
        // The age becomes a day count of 365 per year, rounded to the nearest day: 35.5 years is
        // 12957.5 days, so the birthdate lies 12958 days before the fixed today.
        G().gBirthdate = today.addDays(-qint64(std::llround(ageYears * 365)));
    }

private slots:
    void init() { fixture.initShipped(); }
    void cleanup() { fixture.cleanup(); }

    void recommendedAmounts_data();
    void recommendedAmounts();
    void bmr_data();
    void bmr();
    void dietCalories_data();
    void dietCalories();
    void goalDateTodayAsksToAdjust();
    void currentWeightIsLatestNonZeroEntry();
    void caloriesUsesMenOnlyForExactMale();
    void nutrientNamesFollowSlots();
    void calorieBasedAmounts_data();
    void calorieBasedAmounts();
    void ageBands_data();
    void ageBands();
    void unknownSexChangesNoSlot();
};

void TestFormulas::recommendedAmounts_data()
{
    QTest::addColumn<int>("calories");
    QTest::addColumn<float>("grains");
    QTest::addColumn<float>("vegetables");
    QTest::addColumn<float>("fruits");
    QTest::addColumn<float>("oils");
    QTest::addColumn<float>("milk");
    QTest::addColumn<float>("meat");
    // Every target up to 1000, negative and zero included, gets the same smallest servings.
    QTest::newRow("negative") << -5 << 3.0f << 1.0f << 1.0f << 12.0f << 2.0f << 2.0f;
    QTest::newRow("zero") << 0 << 3.0f << 1.0f << 1.0f << 12.0f << 2.0f << 2.0f;
    QTest::newRow("1000") << 1000 << 3.0f << 1.0f << 1.0f << 12.0f << 2.0f << 2.0f;
    // One calorie over 1000 already moves every amount but fruits and milk to the next band, so
    // this pair pins that edge.
    QTest::newRow("1001") << 1001 << 4.0f << 1.5f << 1.0f << 16.0f << 2.0f << 3.0f;
    QTest::newRow("1600") << 1600 << 5.0f << 2.0f << 1.5f << 20.0f << 3.0f << 5.0f;
    QTest::newRow("2000") << 2000 << 6.0f << 2.5f << 2.0f << 24.0f << 3.0f << 5.5f;
    QTest::newRow("2600") << 2600 << 9.0f << 3.5f << 2.0f << 32.0f << 3.0f << 6.5f;
    QTest::newRow("3000") << 3000 << 10.0f << 4.0f << 2.5f << 40.0f << 3.0f << 7.0f;
    // At 3001 only the oils change, from 40 to 44, so the top band differs from the one below it
    // in that amount alone.
    QTest::newRow("3001") << 3001 << 10.0f << 4.0f << 2.5f << 44.0f << 3.0f << 7.0f;
}

void TestFormulas::recommendedAmounts()
{
    QFETCH(int, calories);
    QFETCH(float, grains);
    QFETCH(float, vegetables);
    QFETCH(float, fruits);
    QFETCH(float, oils);
    QFETCH(float, milk);
    QFETCH(float, meat);
    const RecommendedServings r = RecommendedAmountsFor(calories);
    QCOMPARE(r.grains, grains);
    QCOMPARE(r.vegetables, vegetables);
    QCOMPARE(r.fruits, fruits);
    QCOMPARE(r.oils, oils);
    QCOMPARE(r.milk, milk);
    QCOMPARE(r.meatAndBeans, meat);
}

void TestFormulas::bmr_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("weight");
    QTest::addColumn<double>("age");
    QTest::addColumn<float>("expected");
    // Per the row names, "M" rows give height in metres and weight in kilograms, and the "P" row
    // gives feet and pounds.
    QTest::newRow("metric man") << "M"
                                << "M" << 1.75f << 80.0f << 35.5 << 1795.0f;
    QTest::newRow("metric woman") << "M"
                                  << "F" << 1.65f << 60.0f << 40.25 << 1338.0f;
    QTest::newRow("imperial man") << "P"
                                  << "M" << 6.0f << 200.0f << 30.0 << 2019.0f;
}

void TestFormulas::bmr()
{
    QFETCH(QString, system);
    QFETCH(QString, gender);
    QFETCH(float, height);
    QFETCH(float, weight);
    QFETCH(double, age);
    QFETCH(float, expected);
    setPerson(system, gender, height, age);
    float energy = 0, rate = 0;
    // GetBMR fills both outputs by reference and returns nothing; the two start at zero so a value
    // left unset fails the comparisons.
    GetBMR(weight, energy, rate);
    QCOMPARE(rate, expected);
    // The energy per weight unit is 3500 for pounds and 3500 × 2.2046 ≈ 7716.18 for kilograms, so
    // it depends only on the measurement system.
    QCOMPARE(energy, system == QLatin1String("M") ? 7716.1787f : 3500.0f);
}

void TestFormulas::dietCalories_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<float>("height");
    QTest::addColumn<double>("age");
    QTest::addColumn<float>("current");
    QTest::addColumn<float>("goal");
    QTest::addColumn<int>("days");
    QTest::addColumn<float>("activity");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("ok");
    QTest::newRow("metric man") << "M"
                                << "M" << 1.80f << 30.5 << 90.0f << 80.0f << 100 << 1.55f << 2314 << true;
    QTest::newRow("imperial man above 200 lb")
        << "P"
        << "M" << 6.0f << 40.0 << 220.0f << 200.0f << 140 << 1.2f << 1990 << true;
    // A target that falls below zero, as here at -419, is still returned; only the flag says the
    // plan is not acceptable.
    QTest::newRow("imperial woman cuts too much")
        << "P"
        << "F" << 5.5f << 35.0 << 150.0f << 130.0f << 30 << 1.325f << -419 << false;
    // 95 kg is 209.4 lb: the allowed deficit is 5 kcal a pound, 1047.2, so a cut of 1040 passes,
    // while at 90 kg (198.4 lb) the limit is 1000.
    QTest::newRow("95 kg, cut of 1040") << "M"
                                        << "M" << 1.80f << 30.5 << 95.0f << 81.52f << 100 << 1.55f << 2153 << true;
    QTest::newRow("90 kg, cut of 1040") << "M"
                                        << "M" << 1.80f << 30.5 << 90.0f << 76.52f << 100 << 1.55f << 2046 << false;
    // With the goal date 100 days back the target is larger than the maintenance-like rows, and
    // the flag stays true.
    QTest::newRow("goal in the past") << "M"
                                      << "M" << 1.80f << 30.5 << 90.0f << 80.0f << -100 << 1.55f << 3858 << true;
    // A goal above the current weight is a gain and is still accepted.
    QTest::newRow("weight gain") << "M"
                                 << "F" << 1.65f << 40.0 << 60.0f << 70.0f << 100 << 1.2f << 2380 << true;
}

void TestFormulas::dietCalories()
{
    QFETCH(QString, system);
    QFETCH(QString, gender);
    QFETCH(float, height);
    QFETCH(double, age);
    QFETCH(float, current);
    QFETCH(float, goal);
    QFETCH(int, days);
    QFETCH(float, activity);
    QFETCH(int, target);
    QFETCH(bool, ok);
    setPerson(system, gender, height, age);
    G().gDietCode = 999;  // no body journal rows: the current weight is the starting weight
    G().gStartingWeight = current;
    G().gGoalWeight = goal;
    // The goal date is counted from the fixed today set by setPerson, so the day count is exact.
    G().gGoalDate = Clock::today().addDays(days);
    qint16 result = 0;
    bool flag = false;
    // An empty return means no message for the caller to show; compare the goal-date-today case,
    // where text comes back.
    QVERIFY(GetDietCalories(result, activity, flag).isEmpty());
    QCOMPARE(int(result), target);
    QCOMPARE(flag, ok);
}

void TestFormulas::goalDateTodayAsksToAdjust()
{
    setPerson(QStringLiteral("M"), QStringLiteral("M"), 1.80f, 30.5);
    G().gStartingWeight = 90;
    G().gGoalWeight = 80;
    // A goal date equal to today leaves zero days to spread the loss over.
    G().gGoalDate = Clock::today();
    qint16 target = 0;
    bool ok = false;
    // The formula shows nothing itself: it answers the message its caller shows.
    QCOMPARE(GetDietCalories(target, 1.55f, ok), QStringLiteral("Please adjust your goal!,1"));
    QCOMPARE(int(target), 3086);  // maintenance: no days to spread a loss over
    QVERIFY(ok);
}

void TestFormulas::currentWeightIsLatestNonZeroEntry()
{
    // Diet 331 has no body journal rows yet, so the first reading falls back to the starting
    // weight.
    G().gDietCode = 331;
    G().gStartingWeight = 72;
    float weight = 0;
    GetCurrentWeight(weight);
    QCOMPARE(weight, 72.0f);
    const QString insert =
        QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight) VALUES (?, ?, ?)");
    // Of these rows the zero weight is newer but is skipped, and the 99 belongs to diet 332, so
    // the latest non-zero entry of diet 331 is 70.5.
    Db::run(insert, {331, QStringLiteral("2026-01-01"), 70.5});
    Db::run(insert, {331, QStringLiteral("2026-02-01"), 0});
    Db::run(insert, {332, QStringLiteral("2026-03-01"), 99});
    GetCurrentWeight(weight);
    QCOMPARE(weight, 70.5f);
}

void TestFormulas::caloriesUsesMenOnlyForExactMale()
{
    G().gMeasurementSys = QStringLiteral("M");
    float men = 0, lower = 0;
    // Only the exact text "Male" selects the men's rate; "male" in lower case falls to the women's
    // rate.
    GetCalories(men, 1.75f, 80, 35, QStringLiteral("Male"));
    GetCalories(lower, 1.75f, 80, 35, QStringLiteral("male"));
    QCOMPARE(men, 2383.675f);    // men's rate 1799 x 1.325
    QCOMPARE(lower, 2084.225f);  // women's rate 1573 x 1.325
}

void TestFormulas::nutrientNamesFollowSlots()
{
    const QStringList codes = {"Protein", "Carbohydrt", "FA_Poly",    "FA_Sat",    "Cholestrl",
                               "Sodium",  "Fiber_TD",   "Folate_Tot", "Riboflavin"};
    G().gGender = QStringLiteral("F");
    G().gBirthdate = QDate(1990, 4, 15);
    G().gDietCalories = 1800;
    // With this fixed clock she is 36 years old, so her recommended protein comes from the
    // RDAF3150 column.
    Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    // The slots are numbered from 1 in the order of the codes, so slot k holds the user name of
    // codes[k - 1].
    GetNutrientNames(codes);
    for (int k = 1; k <= 9; ++k) {
        const QString expected =
            Db::scalar(QStringLiteral("SELECT User_Name FROM NUTRIENTS WHERE Nut_Name = ?"), {codes[k - 1]}).toString();
        QCOMPARE(G().gNutUserName[k], expected);
    }
    QCOMPARE(G().gNutRecommended[2], 270.0f);  // carbohydrate from the target: 1800 x 0.6 / 4
    const float protein =
        Db::scalar(QStringLiteral("SELECT RDAF3150 FROM NUTRIENTS WHERE Nut_Name = 'Protein'")).toFloat();
    QCOMPARE(G().gNutRecommended[1], protein);
}

void TestFormulas::calorieBasedAmounts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("calories");
    QTest::addColumn<float>("amount");
    QTest::newRow("carbohydrate 1800") << "Carbohydrt" << 1800 << 270.0f;
    // 30 × 0.6 / 4 is 4.5, and the expected 4 shows that halves round to the even neighbour.
    QTest::newRow("carbohydrate 30, half to even") << "Carbohydrt" << 30 << 4.0f;
    QTest::newRow("saturated fat 1850") << "FA_Sat" << 1850 << 21.0f;
    QTest::newRow("energy") << "Energ_Kcal" << 2000 << 2000.0f;
    QTest::newRow("fat 2000") << "Total_Fat" << 2000 << 67.0f;
    QTest::newRow("sugar 2000") << "Sugar_Tot" << 2000 << 40.0f;
    // A zero calorie target still counts as a known code and gives an amount of zero.
    QTest::newRow("zero target") << "Total_Fat" << 0 << 0.0f;
}

void TestFormulas::calorieBasedAmounts()
{
    QFETCH(QString, code);
    QFETCH(int, calories);
    QFETCH(float, amount);
    G().gDietCalories = qint16(calories);
    float value = -1;
    QVERIFY(GetCalorieBasedAmount(code, value));
    QCOMPARE(value, amount);
    // The code lookup is case-sensitive: the lower-case spelling of a known code returns false.
    QVERIFY(!GetCalorieBasedAmount(QStringLiteral("carbohydrt"), value));
}

void TestFormulas::ageBands_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("column");
    // The band changes at exactly 19 × 365 days, a few days before the nineteenth calendar
    // birthday, so one day fewer is still the 14 to 18 column.
    QTest::newRow("one day short of 19 x 365") << 19 * 365 - 1 << "RDAF1418";
    QTest::newRow("19 x 365 days") << 19 * 365 << "RDAF1930";
    QTest::newRow("30") << 30 * 365 + 100 << "RDAF1930";
    QTest::newRow("50") << 50 * 365 + 100 << "RDAF3150";
    QTest::newRow("70") << 70 * 365 + 100 << "RDAF5170";
    QTest::newRow("71") << 71 * 365 << "RDAF71";
    // A birthdate after now gives a negative age, which lands in the lowest band these rows reach.
    QTest::newRow("born tomorrow") << -1 << "RDAF1418";
}

void TestFormulas::ageBands()
{
    QFETCH(int, days);
    QFETCH(QString, column);
    const QDateTime now(QDate(2026, 6, 1), QTime(9, 0));
    // The birthdate is derived from the same fixed moment passed as now, so no clock setting is
    // needed here.
    QCOMPARE(RecommendedColumn(QStringLiteral("F"), AgeInYears(now.date().addDays(-days), now)), column);
}

void TestFormulas::unknownSexChangesNoSlot()
{
    // A known text in slot 1 shows whether the call wrote over it.
    G().gNutUserName[1] = QStringLiteral("before");
    // "X" is neither gender the routine knows, so it changes no slot and raises one report naming
    // GetNutrientNames instead.
    G().gGender = QStringLiteral("X");
    G().gBirthdate = QDate(1990, 1, 1);
    GetNutrientNames(
        {"Protein", "Carbohydrt", "FA_Poly", "FA_Sat", "Cholestrl", "Sodium", "Fiber_TD", "Folate_Tot", "Riboflavin"});
    QCOMPARE(G().gNutUserName[1], QStringLiteral("before"));
    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), 1);
    QVERIFY(reports[0].contains(QStringLiteral("in procedure GetNutrientNames of Module GlobalVariables")));
}

QTEST_MAIN(TestFormulas)
#include "tst_formulas.moc"
