// The set-meal panel's arithmetic: food-group rows, the nutrient display and the dial's needle.

#include <QtTest>

#include "templates/JournalCopy.h"
#include "templates/SetMealTotals.h"

using namespace SetMealTotals;

// Runs the set-meal panel's pure functions from SetMealTotals and JournalCopy as plain values;
// QTEST_GUILESS_MAIN lets it run with no GUI.
class TestTemplateLogic : public QObject {
    Q_OBJECT
private slots:
    // Percent is actual / recommended × 100 to two decimals, e.g. 3 of 6 gives "50.00%". A Null
    // actual formats as ".00%", with no leading zero, and width 0. Reached turns true only once
    // actual meets the recommendation, and from there width is capped at kFullBar, so 200% draws
    // no wider than 100%.
    void pyramidRows_data()
    {
        QTest::addColumn<QVariant>("actual");
        QTest::addColumn<float>("recommended");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("reached");
        QTest::newRow("nothing (Null)") << QVariant() << 6.0f << ".00%" << 0 << false;
        QTest::newRow("half") << QVariant(3.0) << 6.0f << "50.00%" << 1242 << false;
        QTest::newRow("99 %") << QVariant(0.99) << 1.0f << "99.00%" << 2460 << false;
        QTest::newRow("exactly") << QVariant(2.5) << 2.5f << "100.00%" << kFullBar << true;
        QTest::newRow("twice, never wider") << QVariant(12.0) << 6.0f << "200.00%" << kFullBar << true;
    }
    // QTEST compares each field with the current row's column of the same name.
    void pyramidRows()
    {
        QFETCH(QVariant, actual);
        QFETCH(float, recommended);
        const PyramidRow row = pyramidRow(actual, recommended);
        QTEST(row.percent, "percent");
        QTEST(row.width, "width");
        QTEST(row.reached, "reached");
    }

    void recommendationsFollowTheCalorieBand()
    {
        // For a 2000-calorie band the groups come back in this fixed order.
        const std::array<float, 6> r = groupRecommended(2000);
        // grains, vegetables, fruits, oils, milk, meat
        QCOMPARE(r, (std::array<float, 6>{6, 2.5f, 2, 24, 3, 5.5f}));
        // Only sums 10 to 15 reach the groups; the 1 at index 0 shows up nowhere. The mapping is
        // not in order: grains, vegetables and fruits take sums 10, 11 and 12; oils takes sum 15;
        // milk and meat take 13 and 14.
        const std::array<QVariant, 16> sums = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 11, 12, 13, 14, 15};
        QCOMPARE(groupActuals(sums), (std::array<double, 6>{10, 11, 12, 15, 13, 14}));
    }

    void nutrientDisplays()
    {
        // Ratio is the plain fraction of the target (1000 / 2000 = 0.5), and it is the value
        // needle() takes.
        NutrientDisplay d = nutrientDisplay(1000.0, 2000, QStringLiteral("kcal"));
        QCOMPARE(d.percent, QStringLiteral("50.00%"));
        QCOMPARE(d.amount, QStringLiteral("1000.00"));
        QCOMPARE(d.ratio, 0.5f);
        // No target (a calorie target of 0 too): nothing is divided.
        d = nutrientDisplay(12.0, 0, QStringLiteral("mg"));
        QCOMPARE(d.percent, QStringLiteral("N/A"));
        QCOMPARE(d.amount, QStringLiteral("N/A"));
        QCOMPARE(d.unit, QStringLiteral("mg"));
        QCOMPARE(d.ratio, -2.0f);
        // A Null sum shows zero.
        d = nutrientDisplay(QVariant(), 50, QStringLiteral("g"));
        QCOMPARE(d.percent, QStringLiteral("0.00%"));
        QCOMPARE(d.amount, QStringLiteral(".00"));
    }

    // Ratios 0 and -2 both put the needle end at (8820, 5910), and 1.0 puts it at (10680, 5909).
    // Above 1 the needle is drawn red 255 and width 4 and is flagged over. The no-target case
    // shares that colour and width but is not flagged over.
    void needles_data()
    {
        QTest::addColumn<float>("ratio");
        QTest::addColumn<int>("x2");
        QTest::addColumn<int>("y2");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("over");
        QTest::newRow("no target") << -2.0f << 8820 << 5910 << 255 << 4 << false;
        QTest::newRow("zero") << 0.0f << 8820 << 5910 << 217 << 3 << false;
        QTest::newRow("half: up") << 0.5f << 9749 << 4980 << 217 << 3 << false;
        QTest::newRow("a quarter") << 0.25f << 9092 << 5253 << 217 << 3 << false;
        QTest::newRow("at target") << 1.0f << 10680 << 5909 << 217 << 3 << false;
        QTest::newRow("above target") << 1.01f << 10680 << 5910 << 255 << 4 << true;
    }
    void needles()
    {
        QFETCH(float, ratio);
        const Needle n = needle(ratio);
        QTEST(n.x2, "x2");
        QTEST(n.y2, "y2");
        QTEST(n.red, "red");
        QTEST(n.width, "width");
        QTEST(n.over, "over");
    }

    // Exact halves go to the even whole number (62.5 → 62, 63.5 → 64); anything else goes to the
    // nearest. 40000 lies above 32767 and still comes back intact.
    void journalCaloriesRoundHalvesToEven()
    {
        QCOMPARE(JournalCopy::wholeCalories(62.5), 62);
        QCOMPARE(JournalCopy::wholeCalories(63.5), 64);
        QCOMPARE(JournalCopy::wholeCalories(62.6), 63);
        // No 16-bit limit.
        QCOMPARE(JournalCopy::wholeCalories(40000.4), 40000);
    }
};

QTEST_GUILESS_MAIN(TestTemplateLogic)
#include "tst_templatelogic.moc"
