// The menu generator's engine on a scripted random source: the plan, the fill order, the choice of
// food group and food, the trimming, and whole runs on the shipped database.

#include <QtTest>

#include "TestSupport.h"
#include "generator/MenuEngine.h"
#include "platform/Database.h"
#include "platform/RandomSource.h"

using Generator::MenuEngine;

namespace {

// Draw k gives `which` (1..k) for this value.
double pick(int which, int k) { return (which - 0.5) / k; }

int positiveCells(const MenuEngine& e)
{
    int n = 0;
    for (int m = 1; m <= 4; ++m)
        for (int g = 1; g <= 5; ++g)
            if (e.Guide[m][g] > 0) ++n;
    return n;
}

void checkGuide(const MenuEngine& e)
{
    for (int g = 1; g <= 5; ++g) {
        int sum = 0;
        for (int m = 1; m <= 4; ++m) {
            QVERIFY(e.Guide[m][g] >= 0);
            sum += e.Guide[m][g];
        }
        QCOMPARE(sum, 100);
    }
    QVERIFY(positiveCells(e) >= e.TotalMealCount);
}

// A food group of our own with foods whose base portion (2 x TA = 100 g) holds `servings` of grains.
void addGrainFood(qint32 ndb, double grainsPer100, double fatPer100, int chosen, double kcal = 200)
{
    Db::run(QStringLiteral("INSERT INTO ABBREV (NDB_No, Shrt_Desc, Energ_Kcal) VALUES (?, ?, ?)"),
            {ndb, QStringLiteral("TEST FOOD %1").arg(ndb), kcal});
    Db::run(QStringLiteral("INSERT INTO PYRAMID_DATA (NDB_No, G_Total, DISCFAT) VALUES (?, ?, ?)"),
            {ndb, grainsPer100, fatPer100});
    Db::run(QStringLiteral("INSERT INTO FOODS_FOR_GENERATOR (NDB_No, FdGrp_Cd, TA, BT, LH, SR, SK, Chosen, "
                           "Energ_Kcal) VALUES (?, '9901', 50, 1, 1, 0, 1, ?, ?)"),
            {ndb, chosen, kcal});
}

void addTestGroup()
{
    Db::run(
        QStringLiteral("INSERT INTO FOR_MEAL_GENERATOR (FdGrp_Cd, MainType1, BT, LH, SR, SK) "
                       "VALUES ('9901', 'G', 1, 1, 0, 1)"));
}

void addLine(qint32 ndb, const QString& meal, double calories, double fats, double multiplier = 1)
{
    Db::run(QStringLiteral("INSERT INTO GENERATETEMP (NDB_No, FdGrp_Cd, Grains, Calories, Fats, MType, TwiceTA, "
                           "Multiplier, Done) VALUES (?, '9901', 1, ?, ?, ?, 100, ?, 1)"),
            {ndb, calories, fats, meal, multiplier});
}

}  // namespace

class TestGeneratorLogic : public QObject {
    Q_OBJECT
    TestSupport::Fixture fixture;

private slots:
    void init()
    {
        fixture.initShipped();
        Random::seed(7);
        MenuEngine::CreateGrpTemp();
    }
    void cleanup()
    {
        Random::clearScript();
        fixture.cleanup();
    }

    void guideWorkedExample()
    {
        // Grains first, breakfast its first meal, lunch the next: lunch gets what is missing to 100.
        MenuEngine e;
        e.TotalMealCount = 10;
        Random::script({pick(1, 5), pick(1, 4), pick(2, 3)});
        e.GenerateGuide();
        QCOMPARE(e.Guide[1][1], qint16(80));
        QCOMPARE(e.Guide[2][1], qint16(20));
        QCOMPARE(e.Guide[3][1], qint16(0));
        QCOMPARE(e.Guide[4][1], qint16(0));
        checkGuide(e);
    }

    void guideHoldsForManyStreams()
    {
        MenuEngine e;
        for (quint64 seed = 1; seed <= 300; ++seed) {
            Random::seed(seed);
            e.GetTotalMealCount();
            QVERIFY(e.TotalMealCount >= 10 && e.TotalMealCount <= 15);
            e.GenerateGuide();
            checkGuide(e);
            // Every meal gets at least one group.
            for (int m = 1; m <= 4; ++m) QVERIFY(e.GetNonZero(m) > 0);
        }
    }

    void guideEndsOnAStreamOfZeroes()
    {
        // Phase 3 draws shares of 0 over and over; it must give up redrawing and move ten points.
        MenuEngine e;
        e.TotalMealCount = 15;
        Random::script(QList<double>(600, 0.0));
        e.GenerateGuide();
        checkGuide(e);
        QVERIFY(positiveCells(e) >= 15);
    }

    void sortsAndTies()
    {
        QVector<std::array<qint16, 2>> rows = {{3, 1}, {1, 0}, {4, 1}, {2, 0}};
        MenuEngine::BubbleSortMTypeRows(rows);
        QVector<std::array<qint16, 2>> sorted = {{1, 0}, {2, 0}, {3, 1}, {4, 1}};
        QCOMPARE(rows, sorted);

        MenuEngine e;
        // Vegetables and meat both have the most empty cells: meat wins.
        e.Guide[1] = {0, 50, 100, 50, 50, 100};
        e.Guide[2] = {0, 50, 0, 50, 50, 0};
        int col = 0;
        e.GetZeroCol(col);
        QCOMPARE(col, 5);

        // A column BT 40, LH 0, SR 40, SK 20: largest at supper, smallest at lunch.
        e.Guide[1][2] = 40;
        e.Guide[2][2] = 0;
        e.Guide[3][2] = 40;
        e.Guide[4][2] = 20;
        qint16 max = 0;
        int maxMeal = 0, minMeal = 0;
        e.GetNonZeroVal(2, max, maxMeal, minMeal);
        QCOMPARE(max, qint16(40));
        QCOMPARE(maxMeal, 3);
        QCOMPARE(minMeal, 2);

        // Ranking: equal percentages put the later group first.
        std::array<Generator::RankedGroup, 6> ranked;
        ranked[1] = {40, "G"};
        ranked[2] = {10, "V"};
        ranked[3] = {20, "Frt"};
        ranked[4] = {5, "Dy"};
        ranked[5] = {40, "Mt"};
        MenuEngine::BubbleSort(ranked);
        QStringList order;
        for (int i = 1; i <= 5; ++i) order << ranked[i].code;
        QCOMPARE(order, QStringList({"Mt", "G", "Frt", "V", "Dy"}));
    }

    void fillOrder_data()
    {
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("first of each") << QList<double>{pick(1, 4), pick(1, 3), pick(1, 2)} << QList<int>{1, 2, 3, 4};
        QTest::newRow("last two reversed")
            << QList<double>{pick(3, 4), pick(1, 3), pick(2, 2)} << QList<int>{3, 1, 4, 2};
        QTest::newRow("snack first") << QList<double>{pick(4, 4), pick(3, 3), pick(1, 2)} << QList<int>{4, 3, 1, 2};
    }
    void fillOrder()
    {
        QFETCH(QList<double>, draws);
        QFETCH(QList<int>, order);
        MenuEngine e;
        Random::script(draws);
        e.GetFillOrder();
        QCOMPARE((QList<int>{e.FillOrder[1], e.FillOrder[2], e.FillOrder[3], e.FillOrder[4]}), order);
    }

    void groupChoice()
    {
        MenuEngine e;
        std::array<QString, 6> codes = {"", "keep", "keep", "keep", "keep", "keep"};
        // Nothing wanted at the meal: no query, no report, the codes stay.
        std::array<float, 6> none{};
        e.GetGroup(none, codes, 1);
        QCOMPARE(codes[1], QString("keep"));
        QVERIFY(fixture.takeErrorReports().isEmpty());

        // Grains at breakfast: the grain food group with the lowest counter per weight wins.
        Db::run("UPDATE FOR_MEAL_GENERATOR SET BTCount = 0");
        Db::run("UPDATE FOR_MEAL_GENERATOR SET BTCount = 4 WHERE FdGrp_Cd = '0800'");  // 4/5
        Db::run("UPDATE FOR_MEAL_GENERATOR SET BTCount = 1 WHERE FdGrp_Cd = '1800'");  // 1/3
        Db::run("UPDATE FOR_MEAL_GENERATOR SET BTCount = 1 WHERE FdGrp_Cd = '2000'");  // 1/1
        std::array<float, 6> pct = {0, 20, 0, 0, 0, -3};
        e.GetGroup(pct, codes, 1);
        QCOMPARE(codes[1], QString("1800"));
        QCOMPARE(codes[2], QString("keep"));   // vegetables not wanted
        QVERIFY(codes[5] != QString("keep"));  // a negative share still asks for meat
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM GRPTEMP WHERE MainType1 = 'Mt' AND FdGrp_Cd = '0500'").toInt(),
                 0);  // poultry is never offered at breakfast
    }

    void foodChoicePicksByFatAndUse()
    {
        addTestGroup();
        // Both hold one grain serving per base portion. Rank = 2/3 x fat + Chosen:
        // 9001: fat 0, chosen 1 -> 1; 9002: fat 3 g per portion, chosen 0 -> 2 (0 with whole-number 2/3).
        addGrainFood(9001, 1.0, 0.0, 1);
        addGrainFood(9002, 1.0, 3.0, 0);
        MenuEngine e;
        e.setBudgets(2000);  // grains 6 a day
        e.RankedGroups[1] = {50, "G"};
        for (int i = 2; i <= 5; ++i) e.RankedGroups[i] = {0, Generator::groupCode(i)};
        // Meat's cap is 0; vegetables' share was negative and becomes 0.
        std::array<float, 6> pct = {0, 50, -5, 0, 0, 0};
        const float calBefore = e.CalLeft;
        e.ChooseFood(1, "G", "9901", pct);

        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM GENERATETEMP").toInt(), 1);
        QCOMPARE(Db::scalar("SELECT NDB_No FROM GENERATETEMP").toInt(), 9001);
        QCOMPARE(Db::scalar("SELECT Done FROM GENERATETEMP").toInt(), 1);
        QCOMPARE(Db::scalar("SELECT MType FROM GENERATETEMP").toString(), QString("BT"));
        const double multiplier = Db::scalar("SELECT Multiplier FROM GENERATETEMP").toDouble();
        // Target 3 servings: the first multiplier tried (0.9 x 3) already fits.
        QVERIFY(qAbs(multiplier - 2.7) < 1e-5);
        QCOMPARE(Db::scalar("SELECT Chosen FROM FOODS_FOR_GENERATOR WHERE NDB_No = 9001").toInt(), 2);
        QCOMPARE(Db::scalar("SELECT BTCount FROM FOR_MEAL_GENERATOR WHERE FdGrp_Cd = '9901'").toInt(), 1);
        QCOMPARE(pct[2], 0.0f);
        QVERIFY(qAbs(pct[1] - (50 - 2.7 * 100 / 6)) < 1e-3);
        QVERIFY(qAbs(e.RankedGroups[1].value - pct[1]) < 1e-6);
        QVERIFY(qAbs((calBefore - e.CalLeft) - 2.7 * 200) < 1e-2);
    }

    void foodChoiceMeetsItsBoundAsWritten()
    {
        // A target of 5.1 % of six servings: 0.306. The first multiplier, 0.9 x 0.306 as a single,
        // is written 0.2754, which takes a food of one serving a portion (the bound is 0.27539999...);
        // the single itself, 0.27539998, would fall short of it and leave only the second pass.
        addTestGroup();
        addGrainFood(9001, 1.0, 0.0, 0);
        MenuEngine e;
        e.setBudgets(2000);
        e.RankedGroups[1] = {5.1f, "G"};
        for (int i = 2; i <= 5; ++i) e.RankedGroups[i] = {0, Generator::groupCode(i)};
        std::array<float, 6> pct = {0, 5.1f, 0, 0, 0, 0};
        e.ChooseFood(1, "G", "9901", pct);
        QCOMPARE(Db::scalar("SELECT Multiplier FROM GENERATETEMP").toDouble(), 0.2754);
    }

    void foodChoiceFindsNothing()
    {
        addTestGroup();
        addGrainFood(9001, 5.0, 0.0, 0);  // five servings a portion: never near the target
        MenuEngine e;
        e.setBudgets(2000);
        std::array<float, 6> pct = {0, 50, 0, 0, 0, 0};
        e.ChooseFood(1, "G", "9901", pct);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM GENERATETEMP").toInt(), 0);
        QCOMPARE(pct[1], 50.0f);
        QCOMPARE(Db::scalar("SELECT BTCount FROM FOR_MEAL_GENERATOR WHERE FdGrp_Cd = '9901'").toInt(), 0);
    }

    void failedChoiceLeavesNothing()
    {
        addTestGroup();
        addGrainFood(9001, 1.0, 0.0, 0);
        addGrainFood(9002, 1.0, 1.0, 0);
        Db::run(
            "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON FOR_MEAL_GENERATOR BEGIN SELECT RAISE(ABORT, 'refused'); "
            "END");
        MenuEngine e;
        e.setBudgets(2000);
        std::array<float, 6> pct = {0, 50, 0, 0, 0, 0};
        const float calBefore = e.CalLeft;
        e.ChooseFood(1, "G", "9901", pct);
        const QStringList reports = fixture.takeErrorReports();
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports[0].contains("in procedure PickOne of Form frmGenerate"));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM GENERATETEMP").toInt(), 0);
        QCOMPARE(Db::scalar("SELECT SUM(Chosen) FROM FOODS_FOR_GENERATOR WHERE NDB_No IN (9001, 9002)").toInt(), 0);
        QCOMPARE(pct[1], 50.0f);
        QCOMPARE(e.CalLeft, calBefore);
    }

    void trimming_data()
    {
        QTest::addColumn<double>("dailyDF");
        QTest::addColumn<QList<double>>("fats");      // one line per value, food 9001 + index
        QTest::addColumn<QList<double>>("expected");  // fats after the trim
        // 1.3 x the allowance with a line that can take the excess: exactly the excess goes.
        QTest::newRow("one cut") << 20.0 << QList<double>{16, 10} << QList<double>{10, 10};
        // The excess is larger than the largest line: it is halved, then the next one takes the rest.
        QTest::newRow("halve then cut") << 10.0 << QList<double>{12, 12} << QList<double>{6, 4};
        // Within ten per cent: nothing changes.
        QTest::newRow("within") << 20.0 << QList<double>{12, 10} << QList<double>{12, 10};
        // An allowance of 0 ends too.
        QTest::newRow("no allowance") << 0.0 << QList<double>{4, 2} << QList<double>{0, 0};
    }
    void trimming()
    {
        QFETCH(double, dailyDF);
        QFETCH(QList<double>, fats);
        QFETCH(QList<double>, expected);
        addTestGroup();
        MenuEngine e;
        e.DailyDF = static_cast<float>(dailyDF);
        e.DailyCal = 100000;
        e.CalLeft = 100000;
        double total = 0;
        for (int i = 0; i < fats.size(); ++i) {
            addGrainFood(9001 + i, 1, 0, 0);
            addLine(9001 + i, "BT", 100, fats[i]);
            total += fats[i];
        }
        e.DFLeft = static_cast<float>(dailyDF - total);
        e.LoadRecordTotals();
        e.CheckoverDFCal();
        for (int i = 0; i < fats.size(); ++i) {
            const double now = Db::scalar("SELECT Fats FROM GENERATETEMP WHERE NDB_No = ?", {9001 + i}).toDouble();
            QVERIFY2(qAbs(now - expected[i]) < 0.01, qPrintable(QString::number(now)));
        }
        QVERIFY(e.DFLeft >= -0.1f * e.DailyDF - 1e-4f);
        QVERIFY(fixture.takeErrorReports().isEmpty());
    }

    void cutTrimsOnlyTheChosenLine()
    {
        // The same food on two lines: only the line cut changes, and only what it lost is credited.
        addTestGroup();
        addGrainFood(9001, 1, 0, 0);
        addLine(9001, "BT", 100, 30);
        addLine(9001, "SR", 100, 10);
        MenuEngine e;
        e.DailyDF = 20;
        e.DFLeft = -20;
        e.DailyCal = 1000;
        e.CalLeft = 800;
        e.LoadRecordTotals();
        e.CheckoverDFCal();
        QCOMPARE(Db::scalar("SELECT Fats FROM GENERATETEMP WHERE MType = 'SR'").toDouble(), 10.0);
        QVERIFY(qAbs(Db::scalar("SELECT Fats FROM GENERATETEMP WHERE MType = 'BT'").toDouble() - 10) < 1e-4);
        QVERIFY(qAbs(e.DFLeft) < 1e-4);
        // Calories came down by the same share (30 -> 10 fat: a third of the line's 100 kcal stays).
        QVERIFY(qAbs(e.CalLeft - (800 + 100 * 2.0 / 3)) < 1e-2);
    }

    void cutStopsAtAnEmptyLine()
    {
        addTestGroup();
        addGrainFood(9001, 1, 0, 0);
        addLine(9001, "BT", 0, 0, 0);
        MenuEngine e;
        e.DailyDF = 20;
        e.DFLeft = -50;  // booked fat no line holds
        e.DailyCal = 0;
        e.CalLeft = -10;
        e.LoadRecordTotals();
        e.CheckoverDFCal();
        QCOMPARE(e.DFLeft, -50.0f);
        QVERIFY(fixture.takeErrorReports().isEmpty());
    }

    void wholeRuns_data()
    {
        QTest::addColumn<int>("calories");
        QTest::newRow("1000") << 1000;
        QTest::newRow("2000") << 2000;
        QTest::newRow("3500") << 3500;
    }
    void wholeRuns()
    {
        QFETCH(int, calories);
        Db::run("INSERT INTO GENERATETEMP (NDB_No, MType, Done) VALUES (1, 'BT', 1)");  // the last menu goes
        MenuEngine e;
        for (quint64 seed : {11u, 12u, 13u}) {
            Random::seed(seed);
            e.run(static_cast<qint16>(calories));
            QVERIFY(fixture.takeErrorReports().isEmpty());
            checkGuide(e);
            const int lines = Db::scalar("SELECT COUNT(*) FROM GENERATETEMP").toInt();
            QVERIFY(lines >= 8);
            QCOMPARE(Db::scalar("SELECT COUNT(*) FROM GENERATETEMP WHERE Done = 0").toInt(), 0);
            QCOMPARE(Db::scalar("SELECT COUNT(DISTINCT MType) FROM GENERATETEMP").toInt(), 4);
            QVERIFY(e.DFLeft >= -0.1f * e.DailyDF - 1e-3f);
            QVERIFY(e.CalLeft >= -0.1f * e.DailyCal - 1e-2f);
            // The budgets match what the menu holds.
            const double kcal = Db::scalar("SELECT SUM(Calories) FROM GENERATETEMP").toDouble();
            QVERIFY2(qAbs(calories - kcal - e.CalLeft) < 0.5, qPrintable(QString::number(kcal)));
            // Grams of every line are TwiceTA x Multiplier, and amounts follow the grams.
            QCOMPARE(Db::scalar("SELECT COUNT(*) FROM GENERATETEMP g JOIN FOODS_FOR_GENERATOR f ON g.NDB_No = f.NDB_No "
                                "WHERE abs(g.Calories - f.Energ_Kcal * g.TwiceTA * g.Multiplier / 100) > 0.01")
                         .toInt(),
                     0);
        }
        QVERIFY(Db::scalar("SELECT SUM(Chosen) FROM FOODS_FOR_GENERATOR").toInt() >= 24);
    }
};

QTEST_MAIN(TestGeneratorLogic)
#include "tst_generatorlogic.moc"
