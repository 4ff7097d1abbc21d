// The graphs' arithmetic and what their statements read over the date-range table: label steps,
// trend, the body axis, gaps against zeros, other diets, the exercise rate, the meal-type sums and the
// top-ten rows with their pie.

#include <QtTest>

#include "GraphTestData.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "dateranges/DateRange.h"
#include "graphs/GraphQueries.h"
#include "graphs/LineChartLogic.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"

using namespace TestSupport;
using namespace GraphTestData;
using namespace Graphs;

namespace {
// Three consecutive days; in most tests the middle one has entries only for the other diet, or
// none.
const QDate kDay1(2024, 5, 1);
const QDate kDay2(2024, 5, 2);
const QDate kDay3(2024, 5, 3);

// This builds a list of optional values, where std::nullopt marks a day with no value (a gap), to
// compare with the series.
QList<std::optional<double>> values(std::initializer_list<std::optional<double>> list) { return list; }
}  // namespace

class TestGraphLogic : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        fixture.initShipped();
        // All journal rows are deleted after the shipped data is loaded, so each test sees only
        // the rows it adds.
        clearJournals();
    }
    void cleanup() { fixture.cleanup(); }

    void labelSteps_data()
    {
        QTest::addColumn<int>("rows");
        // For PerTwenty the expected steps are rows divided by twenty with halves going to even
        // (30 gives 2, 50 gives 2, 70 gives 4, 90 gives 4), and never below 1.
        QTest::addColumn<int>("perTwenty");
        QTest::addColumn<int>("plusOne");
        QTest::newRow("1") << 1 << 1 << 1;
        QTest::newRow("19") << 19 << 1 << 1;
        QTest::newRow("20") << 20 << 1 << 2;
        QTest::newRow("30") << 30 << 2 << 2;
        QTest::newRow("50") << 50 << 2 << 4;
        QTest::newRow("70") << 70 << 4 << 4;
        QTest::newRow("90") << 90 << 4 << 6;
        QTest::newRow("1826") << 1826 << 91 << 92;
    }
    void labelSteps()
    {
        QFETCH(int, rows);
        QFETCH(int, perTwenty);
        QFETCH(int, plusOne);
        QCOMPARE(labelStep(rows, LabelRule::PerTwenty), perTwenty);
        QCOMPARE(labelStep(rows, LabelRule::PerTwentyPlusOne), plusOne);
    }

    void trendSkipsGaps()
    {
        const TrendLine line = trendLine(values({1.0, std::nullopt, 3.0, 4.0}));
        QVERIFY(line.valid);
        // Points (0,1), (2,3), (3,4): slope 1, intercept 1 — the gap is no zero.
        QVERIFY(qFuzzyCompare(line.slope, 1.0));
        QVERIFY(qFuzzyCompare(line.intercept, 1.0));
        // With no values there is no line; a single value gives a valid flat line at that value.
        QVERIFY(!trendLine(values({std::nullopt, std::nullopt})).valid);
        const TrendLine flat = trendLine(values({std::nullopt, 5.0}));
        QVERIFY(flat.valid);
        QCOMPARE(flat.at(7), 5.0);
    }

    void bodyAxis()
    {
        // 80 to 85 kg with a goal of 70: 59.5 to 97.75, 5 divisions.
        ValueScale s = bodyScale(values({80.0, std::nullopt, 85.0, 82.0}), 70);
        QVERIFY(s.hasValues);
        QCOMPARE(s.lower, 59.5f);
        QCOMPARE(s.upper, 97.75f);
        QCOMPARE(s.divisions, 5);
        // A goal above every value: 115 % of the goal at the top.
        s = bodyScale(values({80.0, 85.0}), 100);
        // The lower bound comes from the smallest value: 0.85 × 80 = 68.
        QCOMPARE(s.lower, 68.0f);
        QCOMPARE(s.upper, 115.0f);
        // No target, one value: 85 % and 115 % of it; a span of 4 or less has 0 divisions.
        s = bodyScale(values({20.0}), 0);
        QCOMPARE(s.lower, 17.0f);
        QCOMPARE(s.upper, 23.0f);
        // Here the span is 6 (17 to 23) and gives one division; 10 gives 8.5 to 11.5, a span of 3.
        QCOMPARE(s.divisions, 1);
        s = bodyScale(values({10.0}), 0);
        QCOMPARE(s.divisions, 0);
        // Never measured: no values, every figure 0.
        s = bodyScale(values({std::nullopt, std::nullopt}), 70);
        QVERIFY(!s.hasValues);
        QCOMPARE(s.lower, 0.0f);
        QCOMPARE(s.upper, 0.0f);
        QCOMPARE(s.divisions, 0);
    }

    void nutrientDaysAreGapsNotZeros()
    {
        addMeal(kDiet, kDay1, "B", 500, 12);
        addMeal(kDiet, kDay1, "L", 700, 0);
        // The kDay3 entries sum to 0, yet this chart is expected to show a gap there, unlike the
        // diary's kcal series further on.
        addMeal(kDiet, kDay3, "B", 0, 0);          // a day whose sum is 0
        addMeal(kOtherDiet, kDay2, "B", 999, 99);  // another diet's day
        // The date-range table lists the three days, so kDay2 appears on the axis although it has
        // no entries for kDiet.
        DateRange::fillRange(kDay1, kDay3);
        const ChartRows rows = readChartRows(nutrientChart(QStringLiteral("Calories_F"), kDiet));
        QCOMPARE(rows.days, (QList<QDate>{kDay1, kDay2, kDay3}));
        // Day 1 sums its two meals: 500 + 700 = 1200.
        QCOMPARE(rows.series1, values({1200.0, std::nullopt, std::nullopt}));
        QCOMPARE(readChartRows(nutrientChart(QStringLiteral("Nutrient1"), kDiet)).series1,
                 values({12.0, std::nullopt, std::nullopt}));
        // A column outside the journal's fixed list never reaches SQL.
        QCOMPARE(readChartRows(nutrientChart(QStringLiteral("Calories_F) FROM x; --"), kDiet)).series1, rows.series1);
    }

    void nutrientListPairsByCode()
    {
        // Each list's slot number is the nutrient's number: slot 1 is Calcium and slot 3 is Iron,
        // while slots 0 and 2 are empty.
        G().gNutrient = {QString(), "Calcium", QString(), "Iron"};
        G().gNutUserName = {QString(), "Calcium", QString(), "Iron"};
        G().gNutUnits = {QString(), "mg", QString(), "mg"};
        const QList<NutrientItem> items = nutrientItems();
        QCOMPARE(items.size(), 3);  // the empty slot 2 gives no item
        // Calories always comes first, followed by each named nutrient with its column "Nutrient"
        // plus its slot.
        QCOMPARE(items[0].text, QStringLiteral("Calories"));
        QCOMPARE(items[2].text, QStringLiteral("Iron"));
        QCOMPARE(items[2].column, QStringLiteral("Nutrient3"));
        QCOMPARE(GetUnitNutrient(QStringLiteral("mcg_DFE")), QStringLiteral("micrograms DFE"));
        // Unit codes outside the known list come back unchanged; "MG" in capitals is not matched.
        QCOMPARE(GetUnitNutrient(QStringLiteral("MG")), QStringLiteral("MG"));
        QVERIFY(recommendedAmount(QStringLiteral("Calcium"), QStringLiteral("RDAF1930")) > 0);
        QCOMPARE(recommendedAmount(QStringLiteral("NoSuchNutrient"), QStringLiteral("RDAF1930")), 0.0);
    }

    void exerciseMeasures()
    {
        addExercise(kDiet, kDay1, "Rowing", 300, 30);
        addExercise(kDiet, kDay1, "Walking", 50, 10);
        addExercise(kDiet, kDay1, "Stretching", 40, 0);  // 0 minutes: left out of the rate
        addExercise(kDiet, kDay3, "Walking", 0, 20);     // 0 kcal but minutes
        addExercise(kOtherDiet, kDay2, "Walking", 100, 10);
        DateRange::fillRange(kDay1, kDay3);
        // Chart 0 sums the day's kcal (300 + 50 + 40 = 390), and the 0-kcal day 3 is a gap.
        QCOMPARE(readChartRows(exerciseChart(0, kDiet)).series1, values({390.0, std::nullopt, std::nullopt}));
        // Chart 1 sums minutes (30 + 10 + 0 = 40), and day 3's 20 minutes count although they burn
        // no kcal.
        QCOMPARE(readChartRows(exerciseChart(1, kDiet)).series1, values({40.0, std::nullopt, 20.0}));
        const ChartRows rate = readChartRows(exerciseChart(2, kDiet));
        QCOMPARE(rate.days, (QList<QDate>{kDay1, kDay3}));  // days without entries leave the axis
        // The rate is the mean of each entry's kcal per minute: (300/30 + 50/10) / 2 = 7.5 on day
        // 1, and 0/20 = 0 on day 3.
        QCOMPARE(rate.series1, values({7.5, 0.0}));
        DateRange::fillRange(kDay2, kDay2);
        // kDay2 has only the other diet's entry, so the rate chart has no rows at all.
        QCOMPARE(readChartRows(exerciseChart(2, kDiet)).count(), 0);
    }

    void bodyAndDiaryRows()
    {
        addBody(kDiet, kDay1, 80, 0, 24.5);
        addBody(kDiet, kDay3, 0, 90);
        addDiary(kDiet, kDay1, 1);
        addDiary(kDiet, kDay2, 10);
        addDiary(kOtherDiet, kDay3, 5);
        addMeal(kDiet, kDay2, "B", 0);
        addMeal(kDiet, kDay3, "S", 250);
        DateRange::fillRange(kDay1, kDay3);
        // Chart 0 reads the weight and chart 1 the waist; a 0 in either one is a gap, not a point.
        QCOMPARE(readChartRows(bodyChart(0, kDiet)).series1, values({80.0, std::nullopt, std::nullopt}));
        QCOMPARE(readChartRows(bodyChart(1, kDiet)).series1, values({std::nullopt, std::nullopt, 90.0}));
        const ChartRows diary = readChartRows(diaryChart(0, kDiet));
        // The diary's first series is the evaluation; kDay3's entry belongs to the other diet and
        // is a gap.
        QCOMPARE(diary.series1, values({10.0, 1.0, std::nullopt}));
        QCOMPARE(diary.series2, values({std::nullopt, 0.0, 250.0}));  // a sum of 0 stays 0
        QCOMPARE(GetBodyUnits(0, "M"), QStringLiteral("kilograms"));
        QCOMPARE(GetBodyUnits(3, "P"), QStringLiteral("inches"));
        QCOMPARE(GetBodyUnits(11, "P"), QStringLiteral("%"));
        // When the goal argument is 0, the figure comes from the sex for these measures; otherwise
        // the goal is returned.
        QCOMPARE(GetBodyRDA(10, "M", 0), 26.4);
        QCOMPARE(GetBodyRDA(10, "F", 0), 25.8);
        QCOMPARE(GetBodyRDA(11, "F", 0), 31.0);
        QCOMPARE(GetBodyRDA(0, "F", 72.5), 72.5);
        QCOMPARE(GetWordValue("10"), QStringLiteral(" - Excellent"));
        QCOMPARE(GetWordValue("7"), QStringLiteral(" - Good"));
        QCOMPARE(GetWordValue("1"), QStringLiteral(" - Awful"));
        // A value that is not a whole evaluation gets the kcal unit instead of a word.
        QCOMPARE(GetWordValue("7.5"), QStringLiteral(" kcal"));
    }

    void mealTypeSums()
    {
        // The sums' slots are B 0, L 1, S 2 and K 3, as the checks below and in the next test
        // show.
        addMeal(kDiet, kDay1, "B", 300);
        addMeal(kDiet, kDay1, "B", 100);
        addMeal(kDiet, kDay1, "K", 200);
        addMeal(kDiet, kDay3, "S", 500);
        addMeal(kOtherDiet, kDay1, "L", 900);
        DateRange::fillRange(kDay1, kDay3);
        const QList<MealTypeRow> days = mealTypeDays(kDiet);
        QCOMPARE(days.size(), 3);
        // The two breakfasts add up to 300 + 100; the other diet's lunch is not counted.
        QCOMPARE(days[0].sums[0], 400.0);
        QCOMPARE(days[0].sums[1], 0.0);
        QCOMPARE(days[0].sums[3], 200.0);
        QVERIFY(days[0].hasEntries);
        QVERIFY(!days[1].hasEntries);
        QCOMPARE(days[1].sums[0], 0.0);
        const MealTypeRow range = mealTypeRange(kDiet);
        QCOMPARE(range.sums[0], 400.0);
        QCOMPARE(range.sums[2], 500.0);
        QCOMPARE(range.sums[1], 0.0);
        // Once the date-range table is emptied, there are no days and the range has no entries.
        DateRange::DeleteFromDateRange();
        QVERIFY(mealTypeDays(kDiet).isEmpty());
        QVERIFY(!mealTypeRange(kDiet).hasEntries);
    }

    // The meal types' sums and the calories are kept between drawings: each write to a day's
    // entries, and a rolled-back one, shows at the next drawing, as the day statements give it.
    void keptJournalDaysFollowEachWrite()
    {
        addMeal(kDiet, kDay1, "B", 300);
        addDiary(kDiet, kDay2, 4);
        DateRange::fillRange(kDay1, kDay3);
        // Each day prints as its total and whether it has entries, and the range's four sums
        // follow.
        const auto shown = [] {
            QStringList out;
            for (const MealTypeRow& day : mealTypeDays(kDiet))
                out << QStringLiteral("%1:%2")
                           .arg(day.sums[0] + day.sums[1] + day.sums[2] + day.sums[3])
                           .arg(day.hasEntries);
            const MealTypeRow range = mealTypeRange(kDiet);
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(range.sums[0])
                       .arg(range.sums[1])
                       .arg(range.sums[2])
                       .arg(range.sums[3]);
            return out.join(QLatin1Char(' '));
        };
        // The kept sums must match what the nutrient and diary statements give, read both ways,
        // after every write.
        const auto sameAsStatements = [] {
            const ChartRows nutrients = nutrientRows(QStringLiteral("Calories_F"), kDiet);
            const ChartRows nutrientsRead = readChartRows(nutrientChart(QStringLiteral("Calories_F"), kDiet));
            const ChartRows diary = diaryRows(0, kDiet);
            const ChartRows diaryRead = readChartRows(diaryChart(0, kDiet));
            return nutrients.days == nutrientsRead.days && nutrients.series1 == nutrientsRead.series1 &&
                   diary.days == diaryRead.days && diary.series1 == diaryRead.series1 &&
                   diary.series2 == diaryRead.series2;
        };
        // The diary entry on kDay2 does not count as a meal entry for that day.
        QCOMPARE(shown(), QStringLiteral("300:1 0:0 0:0 300 0 0 0"));
        QVERIFY(sameAsStatements());
        addMeal(kDiet, kDay2, "L", 50);
        QCOMPARE(shown(), QStringLiteral("300:1 50:1 0:0 300 50 0 0"));
        QVERIFY(sameAsStatements());
        Db::run(QStringLiteral("UPDATE MEAL_JOURNAL_CHILD SET TheDate = ?, Meal_Type = 'S' WHERE Diet_Code = ? AND "
                               "TheDate = ?"),
                {Dates::toText(kDay3), kDiet, Dates::toText(kDay1)});
        // The day-1 meals are moved to kDay3 as snacks; kDay1 keeps its parent row but shows no
        // entries.
        QCOMPARE(shown(), QStringLiteral("0:0 50:1 300:1 0 50 300 0"));
        QVERIFY(sameAsStatements());
        // Entries without calories: no kcal on the day (Null), not 0.
        Db::run(QStringLiteral("UPDATE MEAL_JOURNAL_CHILD SET Calories_F = NULL WHERE TheDate = ?"),
                {Dates::toText(kDay2)});
        QVERIFY(sameAsStatements());
        // kDay2 now has only entries without calories, so its kcal is missing, not 0.
        QVERIFY(!diaryRows(0, kDiet).series2[1].has_value());
        {
            Db::Transaction transaction;
            Db::run(QStringLiteral("DELETE FROM MEAL_JOURNAL_CHILD WHERE Diet_Code = ?"), {kDiet});
            // Inside the transaction the deletion already shows; leaving the block without a
            // commit is expected to roll it back.
            QCOMPARE(shown(), QStringLiteral("0:0 0:0 0:0 0 0 0 0"));
        }
        // The rows come back, and kDay2 has entries that still total 0 because its calories are
        // null.
        QCOMPARE(shown(), QStringLiteral("0:0 0:1 300:1 0 0 300 0"));
        QVERIFY(sameAsStatements());
        addMeal(kOtherDiet, kDay2, "B", 900);
        // Another diet's meal leaves kDiet's figures unchanged.
        QCOMPARE(shown(), QStringLiteral("0:0 0:1 300:1 0 0 300 0"));
    }

    // A read that fails keeps none of its days: once the table is back, the next drawing shows the
    // days' sums, not empty days.
    void aFailedReadKeepsNoDay()
    {
        addMeal(kDiet, kDay1, "B", 300);
        addMeal(kDiet, kDay3, "S", 500);
        // A drawing of other days first: the days' changes are being noted when the table goes.
        DateRange::fillRange(kDay1.addDays(-5), kDay1.addDays(-5));
        mealTypeDays(kDiet);
        DateRange::fillRange(kDay1, kDay3);
        // breakTable makes the next read throw AppError; mendTable puts the table back before the
        // same read runs again.
        breakTable(QStringLiteral("MEAL_JOURNAL_CHILD"));
        QVERIFY_THROWS_EXCEPTION(AppError, mealTypeDays(kDiet));
        mendTable(QStringLiteral("MEAL_JOURNAL_CHILD"));
        const QList<MealTypeRow> days = mealTypeDays(kDiet);
        QCOMPARE(days.size(), 3);
        QVERIFY(days[0].hasEntries && days[2].hasEntries);
        QCOMPARE(days[0].sums[0], 300.0);
        QCOMPARE(mealTypeRange(kDiet).sums[2], 500.0);
        QCOMPARE(nutrientRows(QStringLiteral("Calories_F"), kDiet).series1,
                 readChartRows(nutrientChart(QStringLiteral("Calories_F"), kDiet)).series1);
    }

    void topTenRows()
    {
        // This row's kcal is set to 80 by the update below, before any other exercise row exists.
        addExercise(kDiet, kDay1, "Cycling", 0, 10);  // 8 kcal a minute, twice: 18 a day
        Db::run(QStringLiteral("UPDATE EXERCISE_JOURNAL_CHILD SET Calories_F = 80"));
        addExercise(kDiet, kDay1, "Cycling", 100, 10);
        addExercise(kDiet, kDay1, "Yoga", 30, 0);  // left out of the rate
        addExercise(kDiet, kDay3, "Cycling", 300, 30);
        addExercise(kOtherDiet, kDay1, "Yoga", 999, 10);
        // Chart 2 sums each day's per-entry rates: 80/10 + 100/10 = 18 on day 1, and 300/30 = 10
        // on day 3.
        const QList<TopTenRow> rates = topTenDays(2, kDay1, kDay3, kDiet);
        QCOMPARE(rates.size(), 2);
        QCOMPARE(rates[0].day, kDay1);
        QCOMPARE(rates[0].value, 18.0);
        QCOMPARE(rates[1].value, 10.0);
        const QList<TopTenRow> kcal = topTenDays(0, kDay1, kDay3, kDiet);
        // The rows are per day and exercise: Cycling 180 and Yoga 30 on kDay1 come before kDay3's
        // Cycling 300.
        QCOMPARE(kcal.size(), 3);
        QCOMPARE(kcal[0].name, QStringLiteral("Cycling"));
        QCOMPARE(kcal[0].value, 180.0);
        QCOMPARE(kcal[1].name, QStringLiteral("Yoga"));
        const QList<TopTenRow> averages = topTenAverages(0, kDay1, kDay3, kDiet);
        QCOMPARE(averages[0].value, 160.0);  // (80 + 100 + 300) / 3 entries
        // The average rate over the three cycling entries with minutes: (8 + 10 + 10) / 3.
        QCOMPARE(topTenAverages(2, kDay1, kDay3, kDiet)[0].value, 28.0 / 3.0);
        // 80 + 100 + 30 + 300 = 510; the other diet's 999 is left out.
        QCOMPARE(GetGlobalTotal(0, kDay1, kDay3, kDiet), qint64(510));
        QCOMPARE(GetGlobalTotal(1, kDay2, kDay2, kDiet), qint64(0));
    }

    void topTenPie()
    {
        // Twelve exercises, three tying for tenth place: all twelve rows come back.
        for (int i = 1; i <= 12; ++i)
            addExercise(kDiet, kDay1, QStringLiteral("Exercise %1").arg(i, 2, 10, QLatin1Char('0')),
                        i <= 9 ? 200 - i : 50, 10);
        const QList<TopTenRow> totals = topTenTotals(0, kDay1, kDay1, kDiet);
        QCOMPARE(totals.size(), 12);
        const qint64 total = GetGlobalTotal(0, kDay1, kDay1, kDiet);
        // 199 + … + 191 = 9 × 200 − 45 = 1755, plus 3 × 50 = 150.
        QCOMPARE(total, qint64(1755 + 150));
        const QList<PieSlice> slices = globalSlices(totals, total);
        // The nine largest get their own slices, and the remaining three make up the tenth, "Other
        // exercises", with 150 of 1905.
        QCOMPARE(slices.size(), 10);
        QCOMPARE(slices[9].name, QStringLiteral("Other exercises"));
        QCOMPARE(slices[9].fraction, 150.0 / 1905.0);
        QCOMPARE(slices[0].fraction, 199.0 / 1905.0);
        // Four exercises: four slices; a total of 0 divides by nothing.
        QCOMPARE(globalSlices(totals.mid(0, 4), total).size(), 4);
        // A total of 0 gives no slices at all.
        QVERIFY(globalSlices(totals, 0).isEmpty());
        // Fractional minutes: the total and the named sum are whole numbers, halves to even.
        clearJournals();
        addExercise(kDiet, kDay1, "A", 1, 2.5);
        addExercise(kDiet, kDay1, "B", 1, 1.0);
        QCOMPARE(GetGlobalTotal(1, kDay1, kDay1, kDiet), qint64(4));  // 3.5 goes to 4
    }
};

QTEST_MAIN(TestGraphLogic)
#include "tst_graphlogic.moc"
