// The plan's arithmetic over plain values: the rate, date and weight computations with their clamps,
// bounds and warnings, the slider readings and placings, rounding, the result sentences, and the
// random source the planner draws from.

#include <QLocale>
#include <QtTest>

#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "platform/Numbers.h"
#include "platform/RandomSource.h"
#include "weightplan/WeightPlan.h"

using namespace TestSupport;

namespace {
// Shared start date: Plan uses it, init() writes it into gStartingDate, and the date expectations
// count from it.
const QDate kProfileStart(2024, 1, 1);

// An imperial or metric plan starting 200 (or 90) on the profile's start date.
struct Plan {
    PlanValues v;
    // Declared after v, so v is already built when plan is constructed from it.
    WeightPlan plan{v};

    // The measurement system is written and the minimum reset before any field text is set.
    // Imperial plans start at 200 lbs. and metric plans at 90 kgs., and the unit texts set here
    // are the ones the warnings and result sentences show.
    explicit Plan(bool metric = false)
    {
        G().gMeasurementSys = metric ? QStringLiteral("M") : QStringLiteral("P");
        plan.resetMinWeight();
        v.start = kProfileStart;
        v.setText(PlanField::StartWeight, metric ? QStringLiteral("90") : QStringLiteral("200"));
        v.setText(PlanField::WeightUnits, metric ? QStringLiteral("kgs.") : QStringLiteral("lbs."));
        v.setText(PlanField::RateUnits, metric ? QStringLiteral("kgs./week") : QStringLiteral("lbs./week"));
        v.setText(PlanField::CalDaysUnits, QStringLiteral("kcals/day"));
    }
    // Reads a field as its displayed text, so the tests compare strings such as "1.00", not
    // numbers.
    QString operator[](PlanField f) const { return v.text(f); }
    void set(PlanField f, const QString& text) { v.setText(f, text); }
    float pos(PlanSlider s) const { return v.position(s); }
};

// Date text in the plan's own format; under the en_US default set in initTestCase it reads like
// "7/1/2024".
QString d(const QDate& date) { return PlanText::dateText(date); }
}  // namespace

// The fixture collects error reports, and tests drain them with takeErrorReports().
class TestPlanLogic : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // Fixes the locale so date texts come out month/day/year and decimals use '.'.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Every test starts from an empty fixture and a fresh plan run, so rateWarned and
    // minWeightReached are false. The globals are start 2024-01-01, goal date 2024-07-01 and goal
    // weight 150.
    void init()
    {
        fixture.initEmpty();
        resetPlanRun();
        G().gStartingDate = kProfileStart;
        G().gGoalDate = QDate(2024, 7, 1);
        G().gGoalWeight = 150;
    }
    void cleanup() { fixture.cleanup(); }

    void roundToNearest_data();
    void roundToNearest();
    void datesRoundTripWithFourDigitYears();
    void rateClampsAndCalories_data();
    void rateClampsAndCalories();
    void rateWarningOncePerRise();
    void goalDateAddsFifteenDays();
    void goalWeightHeldAtMinimum();
    void minimumRaisedWhenStartEqualsIt();
    void weightReading_data();
    void weightReading();
    void dateReading();
    void rateReading_data();
    void rateReading();
    void placedThumbsReadBack();
    void placingClampsAndNeverDividesByZero();
    void resultSentences_data();
    void resultSentences();
    void badTextIsReportedAndEndsTheStep();
    void randomSourceScriptsAndSeeds();
};

void TestPlanLogic::roundToNearest_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("expected");
    QTest::newRow("up to the step") << 185.13 << 0.05 << 185.15;
    QTest::newRow("down to the step") << 185.12 << 0.05 << 185.1;
    QTest::newRow("half to even below") << 0.375 << 0.25 << 0.5;
    QTest::newRow("half to even above") << 0.625 << 0.25 << 0.5;
    QTest::newRow("exact multiple unchanged") << 150.0 << 0.05 << 150.0;
    QTest::newRow("150.03") << 150.03 << 0.05 << 150.05;
    QTest::newRow("150.02") << 150.02 << 0.05 << 150.0;
}

void TestPlanLogic::roundToNearest()
{
    QFETCH(double, number);
    QFETCH(double, step);
    QFETCH(double, expected);
    // Both sides pass through doubleText, so float residue such as 185.15000001 cannot fail an
    // otherwise equal match.
    QCOMPARE(PlanText::doubleText(WeightPlan::RoundToNearest(number, step)), PlanText::doubleText(expected));
}

void TestPlanLogic::datesRoundTripWithFourDigitYears()
{
    // Dates on both sides of 2000 must show their full year in the text and parse back to the same
    // date.
    for (const QDate& date : {QDate(1999, 12, 31), QDate(2031, 2, 3), QDate(2072, 7, 1)}) {
        QVERIFY2(d(date).contains(QString::number(date.year())), qPrintable(d(date)));
        QCOMPARE(PlanText::date(d(date)), date);
    }
    QCOMPARE(d(QDate(2024, 7, 1)), QStringLiteral("7/1/2024"));
}

// Rate is (start − goal) pounds over the weeks to the goal date, then clamped to 0.10–3.00 lbs. or
// 0.05–1.36 kgs. Calories are 3500 per pound per week, or about 7716 per kilo (0.5 kg → 3858), and
// the daily figure is the weekly one divided by 7. For example, 2024-01-01 to 2024-03-11 is 70
// days in this leap year, so 10 lbs. / 10 weeks = 1.00, giving 3500 a week and 500 a day.
void TestPlanLogic::rateClampsAndCalories_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("goalWeight");
    QTest::addColumn<QDate>("goalDate");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("week");
    QTest::addColumn<QString>("day");
    // Start 200 lb (90 kg) on 2024-01-01.
    QTest::newRow("ten weeks") << false << "190" << QDate(2024, 3, 11) << "1.00"
                               << "3500"
                               << "500";
    // Zero days is counted as one day, so 0.1 lb over 1/7 week gives 0.70 a week and 2450 / 7 =
    // 350 a day.
    QTest::newRow("goal on the start day counts one day") << false << "199.9" << kProfileStart << "0.70"
                                                          << "2450"
                                                          << "350";
    // Half a pound over about a year falls below the lower bound and is lifted to 0.10, which
    // gives 350 a week and 50 a day.
    QTest::newRow("imperial below the lower bound") << false << "199.5" << QDate(2024, 12, 31) << "0.10"
                                                    << "350"
                                                    << "50";
    // 50 lbs. in 31 days is about 11.3 a week; it is clamped to 3.00 (10500 a week, 1500 a day),
    // and being above the warning level it warns.
    QTest::newRow("imperial above the upper bound") << false << "150" << QDate(2024, 2, 1) << "3.00"
                                                    << "10500"
                                                    << "1500";
    // A goal above the start, or a goal date before it, gives no loss, and the rate is lifted to
    // the lower bound.
    QTest::newRow("goal over start lifted") << false << "210" << QDate(2024, 3, 1) << "0.10"
                                            << "350"
                                            << "50";
    QTest::newRow("goal date before start lifted") << false << "190" << QDate(2023, 12, 1) << "0.10"
                                                   << "350"
                                                   << "50";
    QTest::newRow("metric below the lower bound") << true << "89.9" << QDate(2024, 12, 31) << "0.05"
                                                  << "386"
                                                  << "55";
    // 30 kgs. in 31 days clamps to 1.36: 1.36 × 7716 ≈ 10494 a week and 10494 / 7 ≈ 1499 a day.
    QTest::newRow("metric above the upper bound") << true << "60" << QDate(2024, 2, 1) << "1.36"
                                                  << "10494"
                                                  << "1499";
    QTest::newRow("metric half a kilo") << true << "85" << QDate(2024, 3, 11) << "0.50"
                                        << "3858"
                                        << "551";
}

void TestPlanLogic::rateClampsAndCalories()
{
    QFETCH(bool, metric);
    Plan p(metric);
    QFETCH(QString, goalWeight);
    QFETCH(QDate, goalDate);
    p.set(PlanField::GoalWeight, goalWeight);
    p.set(PlanField::GoalDate, d(goalDate));
    QString warning;
    // Only rows tagged "above" pass the warning level, so only they arrange an answer for the
    // message and capture its text.
    const bool warns = QString(QTest::currentDataTag()).contains(QLatin1String("above"));
    if (warns) answerMessage(true, &warning);
    // GetRate fills the rate and calorie fields, and SetRateSlider then runs on that computed
    // rate.
    p.plan.GetRate();
    p.plan.SetRateSlider();
    QTEST(p[PlanField::GoalRate], "rate");
    QTEST(p[PlanField::CalWeek], "week");
    QTEST(p[PlanField::CalDays], "day");
    if (warns)
        QCOMPARE(warning, metric ? QStringLiteral("It is not recommended to loose more than 0.9 kgs./week.")
                                 : QStringLiteral("It is not recommended to loose more than 2 lbs./week."));
}

// The warning fires when the rate first rises above 2 lbs./week; 2.00 itself stays silent. It
// stays silent while the rate remains above, is rearmed once the rate drops to or below the level,
// and fires again on the next rise.
void TestPlanLogic::rateWarningOncePerRise()
{
    Plan p;
    int shown = 0;
    auto at = [&](const char* rate, bool expectWarning) {
        p.set(PlanField::GoalRate, QString::fromLatin1(rate));
        if (expectWarning) answerMessage(true);
        p.plan.RateLossMessage();
        // A bool adds as 0 or 1, so shown counts the warnings that were expected.
        shown += expectWarning;
    };
    at("2.00", false);
    at("2.01", true);
    at("2.50", false);
    at("1.50", false);
    QVERIFY(!planRun().rateWarned);
    at("2.10", true);
    QVERIFY(planRun().rateWarned);
    QCOMPARE(shown, 2);
}

// GetDate counts from the profile's start, not from v.start: 10 lbs. at 1 lb./week is 70 days,
// plus 15, which gives 85 days. GetRate then spreads the same 10 lbs. over those 85 days from
// v.start: 10 / (85 / 7) ≈ 0.82.
void TestPlanLogic::goalDateAddsFifteenDays()
{
    Plan p;
    p.v.start = QDate(2024, 2, 1);  // "today" in use: the goal date still counts from the profile's start
    p.set(PlanField::GoalWeight, QStringLiteral("190"));
    p.set(PlanField::GoalRate, QStringLiteral("1.00"));
    p.plan.GetDate();
    QCOMPARE(p[PlanField::GoalDate], d(kProfileStart.addDays(70 + 15)));
    // The rate counts from the start in use, without taking the 15 days off again.
    p.v.start = kProfileStart;
    p.plan.GetRate();
    QCOMPARE(p[PlanField::GoalRate], QStringLiteral("0.82"));
}

// Getweight subtracts rate × days / 7 from the start: 366 days at 1.00 gives 200 − 52.29 = 147.71,
// which is still above the minimum.
void TestPlanLogic::goalWeightHeldAtMinimum()
{
    Plan p;
    p.v.calcMode = PlanMode::GoalWeight;
    p.set(PlanField::GoalDate, d(QDate(2025, 1, 1)));  // 366 days
    p.set(PlanField::GoalRate, QStringLiteral("1.00"));
    p.plan.Getweight();
    QCOMPARE(p[PlanField::GoalWeight], QStringLiteral("147.71"));
    QVERIFY(!planRun().minWeightReached);

    p.set(PlanField::GoalRate, QStringLiteral("3.00"));
    // At 3.00 a week the loss would pass the 66 lb. minimum. The weight is held at 66, the rate
    // drops to 0.50 (0.5 × 3500 / 7 = 250 kcals a day) and the date is recomputed. The date slider
    // sits at the day count, 1876, and the weight slider at its left end.
    for (int round = 0; round < 2; ++round) {  // the message comes on every such recompute
        QString text;
        answerMessage(true, &text);
        // Set again each round, because the previous round rewrote the rate to 0.50.
        p.set(PlanField::GoalRate, QStringLiteral("3.00"));
        p.plan.SetSliders();
        QCOMPARE(text, QStringLiteral("The minimum weight of 66 lbs. has been reached!"));
        QCOMPARE(p[PlanField::GoalWeight], QStringLiteral("66"));
        QCOMPARE(p[PlanField::GoalRate], QStringLiteral("0.50"));
        QCOMPARE(p[PlanField::CalDays], QStringLiteral("250"));
        // (200 - 66) * 7 / 0.5 = 1876 days after the profile's start + 15.
        QCOMPARE(p[PlanField::GoalDate], d(kProfileStart.addDays(1876 + 15)));
        QCOMPARE(p.pos(PlanSlider::Date), 1876.0f);
        QCOMPARE(p.pos(PlanSlider::Weight), 0.0f);
    }
}

void TestPlanLogic::minimumRaisedWhenStartEqualsIt()
{
    Plan p;
    // The diet goal is put below the start so that only the minimum decides the thumb's placing.
    G().gGoalWeight = 60;
    p.set(PlanField::StartWeight, QStringLiteral("66"));
    // With the start equal to the minimum of 66, the minimum is raised to 69.3, which is 66 × 1.05
    // here.
    p.plan.ReSetWeightSlider();
    QCOMPARE(Numbers::singleText(p.plan.minWeight()), QStringLiteral("69.3"));
    QCOMPARE(p.pos(PlanSlider::Weight), 0.0f);  // below the raised minimum: the left end, not off the rail
    // The reading keeps its own minimum of 66.
    p.v.setPosition(PlanSlider::Weight, 0);
    p.plan.UpdateGoalWeightLbl();
    QCOMPARE(p[PlanField::GoalWeight], QStringLiteral("66"));
}

// Readings run from the minimum 66 at position 0 to the start weight 200 at 2970 and are rounded
// to 0.05. Position 1485 gives 133, and 1862 gives 66 + 1862 × 134 / 2970 ≈ 150.01, which rounds
// to 150. Positions below 0 read as 66.
void TestPlanLogic::weightReading_data()
{
    QTest::addColumn<float>("position");
    QTest::addColumn<QString>("weight");
    QTest::newRow("left end") << 0.0f << "66";
    QTest::newRow("right end") << 2970.0f << "200";
    QTest::newRow("middle") << 1485.0f << "133";
    QTest::newRow("below the rail") << -3.0f << "66";
    QTest::newRow("past the rail") << 2975.0f << "199.75";
    QTest::newRow("to the nearest 0.05") << 1862.0f << "150";
}

void TestPlanLogic::weightReading()
{
    Plan p;
    QFETCH(float, position);
    p.v.setPosition(PlanSlider::Weight, position);
    p.plan.UpdateGoalWeightLbl();
    QTEST(p[PlanField::GoalWeight], "weight");
}

// The date reading is the start in use plus 15 days plus the position in days. Position 100 from
// 2023-03-01 is 115 days on, 2023-06-24, and -1 is treated as 0, giving 2023-03-16.
void TestPlanLogic::dateReading()
{
    Plan p;
    p.v.start = QDate(2023, 3, 1);
    p.v.setPosition(PlanSlider::Date, 100);
    p.plan.UpdateGoalDateLbl();
    QCOMPARE(p[PlanField::GoalDate], d(QDate(2023, 6, 24)));
    p.v.setPosition(PlanSlider::Date, -1);
    p.plan.UpdateGoalDateLbl();
    QCOMPARE(p[PlanField::GoalDate], d(QDate(2023, 3, 16)));
    // Past the right end the bound counts from the start in use, like the reading at 2970.
    p.v.setPosition(PlanSlider::Date, 2970);
    p.plan.UpdateGoalDateLbl();
    const QString atEnd = p[PlanField::GoalDate];
    p.v.setPosition(PlanSlider::Date, 2971);
    p.plan.UpdateGoalDateLbl();
    QCOMPARE(p[PlanField::GoalDate], atEnd);
    QCOMPARE(PlanText::date(atEnd), QDate(2023, 3, 1).addDays(15 + 2970));
}

// Rate readings run from 0.10 to 3.00 lbs. (0.05 to 1.36 kgs.) across 0–2970 and are clamped
// outside that range.
void TestPlanLogic::rateReading_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<float>("position");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("week");
    QTest::newRow("imperial left") << false << 0.0f << "0.10"
                                   << "350";
    QTest::newRow("imperial right") << false << 2970.0f << "3.00"
                                    << "10500";
    QTest::newRow("imperial below") << false << -5.0f << "0.10"
                                    << "350";
    QTest::newRow("imperial past") << false << 2980.0f << "3.00"
                                   << "10500";
    QTest::newRow("metric right") << true << 2970.0f << "1.36"
                                  << "10494";
    QTest::newRow("metric left") << true << 0.0f << "0.05"
                                 << "386";
}

void TestPlanLogic::rateReading()
{
    QFETCH(bool, metric);
    QFETCH(float, position);
    Plan p(metric);
    QFETCH(QString, rate);
    // An answer is queued only for rates above the warning level read inside the rail; the 2980
    // row queues none.
    if (PlanText::number(rate) > (metric ? 0.9 : 2) && position <= 2970) answerMessage(true);
    p.v.setPosition(PlanSlider::Rate, position);
    p.plan.UpdateGoalRateLbl();
    QCOMPARE(p[PlanField::GoalRate], rate);
    QTEST(p[PlanField::CalWeek], "week");
}

// Placing inverts the reading: (1.00 − 0.10) / 2.90 × 2970 ≈ 921.7, which rounds to 922, and 922
// reads back as 1.00. At 932 the reading is 0.10 + 932 × 2.90 / 2970 ≈ 1.010, shown as 1.01.
void TestPlanLogic::placedThumbsReadBack()
{
    Plan p;
    p.set(PlanField::GoalRate, QStringLiteral("1.00"));
    p.plan.SetRateSlider();
    QCOMPARE(p.pos(PlanSlider::Rate), 922.0f);
    p.plan.UpdateGoalRateLbl();
    QCOMPARE(p[PlanField::GoalRate], QStringLiteral("1.00"));
    p.v.setPosition(PlanSlider::Rate, 932);  // one right-arrow step
    p.plan.UpdateGoalRateLbl();
    QCOMPARE(p[PlanField::GoalRate], QStringLiteral("1.01"));

    p.set(PlanField::GoalRate, QStringLiteral("3.00"));
    answerMessage(true);  // 3 is above the warning level
    p.plan.SetRateSlider();
    QCOMPARE(p.pos(PlanSlider::Rate), 2970.0f);
    p.plan.UpdateGoalRateLbl();
    QCOMPARE(p[PlanField::GoalRate], QStringLiteral("3.00"));

    // Placing a goal weight and reading it back gives the goal rounded to the nearest 0.05.
    for (const char* goal : {"150", "147.71", "66.05", "199.5"}) {
        p.set(PlanField::GoalWeight, QString::fromLatin1(goal));
        p.plan.SetWeightSlider();
        p.plan.UpdateGoalWeightLbl();
        QCOMPARE(PlanText::number(p[PlanField::GoalWeight]),
                 WeightPlan::RoundToNearest(PlanText::number(QString::fromLatin1(goal)), 0.05));
    }

    Plan m(true);
    m.set(PlanField::GoalRate, QStringLiteral("0.50"));
    m.plan.SetRateSlider();
    m.plan.UpdateGoalRateLbl();
    QCOMPARE(m[PlanField::GoalRate], QStringLiteral("0.50"));
}

// Date placing clamps to 0–2970 for goals far past or before the range.
void TestPlanLogic::placingClampsAndNeverDividesByZero()
{
    Plan p;
    p.set(PlanField::GoalDate, d(QDate(2040, 1, 1)));
    p.plan.SetDateSlider();
    QCOMPARE(p.pos(PlanSlider::Date), 2970.0f);
    p.set(PlanField::GoalDate, d(QDate(2023, 1, 1)));
    p.plan.SetDateSlider();
    QCOMPARE(p.pos(PlanSlider::Date), 0.0f);

    // A diet goal equal to the minimum weight places at the left end.
    G().gGoalWeight = 66;
    p.set(PlanField::GoalWeight, QStringLiteral("66"));
    p.plan.SetWeightSlider();
    QCOMPARE(p.pos(PlanSlider::Weight), 0.0f);
    p.set(PlanField::GoalWeight, QStringLiteral("500"));
    p.plan.SetWeightSlider();
    QCOMPARE(p.pos(PlanSlider::Weight), 2970.0f);
    // A start weight not above the minimum leaves the thumb at 0.
    p.set(PlanField::StartWeight, QStringLiteral("60"));
    p.plan.SetWeightSlider();
    QCOMPARE(p.pos(PlanSlider::Weight), 0.0f);
    QVERIFY(fixture.takeErrorReports().isEmpty());
}

// The mode and the tag together choose the sentence. When the tag matches the mode's own field (R
// for RateLoss, D for GoalDate, W for GoalWeight) the result text stays "before".
void TestPlanLogic::resultSentences_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("sentence");
    const int rate = int(PlanMode::RateLoss), date = int(PlanMode::GoalDate), weight = int(PlanMode::GoalWeight);
    QTest::newRow("rate W") << rate << "W"
                            << "In order to reach your goal weight of 150 lbs., by 7/1/2024 you must lose 1.25 "
                               "lbs./week or cut out 625 kcals/day from your diet.";
    QTest::newRow("rate D") << rate << "D"
                            << "To end your diet by 7/1/2024 at a weight of 150 lbs. you must lose 1.25 lbs./week or "
                               "cut out 625 kcals/day from your diet.";
    QTest::newRow("date W") << date << "W"
                            << "You will reach your goal weight of 150 lbs. at a rate of 1.25 lbs./week or cutting out "
                               "625 kcals/day from your diet by 7/1/2024";
    QTest::newRow("date R") << date << "R"
                            << "You will need to loose 1.25 lbs./week or cut out 625 kcals/day from your diet to reach "
                               "your goal weight of 150 lbs. by 7/1/2024";
    QTest::newRow("weight D") << weight << "D"
                              << "To end your diet by 7/1/2024 loosing 1.25 lbs./week or cutting out 625 you will "
                                 "reach a weight of 150 lbs.";
    QTest::newRow("weight R") << weight << "R"
                              << "Maintaning a rate loss of 1.25 lbs./week or cutting out 625 until 7/1/2024 ,you will "
                                 "reach a weight of 150 lbs.";
    QTest::newRow("rate R keeps") << rate << "R"
                                  << "before";
    QTest::newRow("date D keeps") << date << "D"
                                  << "before";
    QTest::newRow("weight W keeps") << weight << "W"
                                    << "before";
}

// Every field the sentences use is preset, so SetResults only assembles text from what is shown.
void TestPlanLogic::resultSentences()
{
    QFETCH(int, mode);
    QFETCH(QString, tag);
    Plan p;
    p.v.calcMode = PlanMode(mode);
    p.set(PlanField::GoalWeight, QStringLiteral("150"));
    p.set(PlanField::GoalDate, QStringLiteral("7/1/2024"));
    p.set(PlanField::GoalRate, QStringLiteral("1.25"));
    p.set(PlanField::CalDays, QStringLiteral("625"));
    p.set(PlanField::Result, QStringLiteral("before"));
    p.plan.SetResults(tag);
    QTEST(p[PlanField::Result], "sentence");
}

// Text that does not parse as a number ends UpdateGoalWeightLbl. The goal weight keeps its 150,
// and exactly one formatted error report names the procedure and the form.
void TestPlanLogic::badTextIsReportedAndEndsTheStep()
{
    Plan p;
    p.set(PlanField::StartWeight, QStringLiteral("abc"));
    p.set(PlanField::GoalWeight, QStringLiteral("150"));
    p.v.setPosition(PlanSlider::Weight, 100);
    p.plan.UpdateGoalWeightLbl();
    QCOMPARE(p[PlanField::GoalWeight], QStringLiteral("150"));
    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports[0], QStringLiteral("Error 13 (Type mismatch) in procedure UpdateGoalWeightLbl of Form "
                                        "frmPlanWeightLoss at 20"));
}

// A script hands out its values in order before any random draw, and scriptedLeft counts what
// remains. After clearScript, seed(42) gives a repeatable sequence in [0, 1), and 1000 draws must
// reach below 0.01 and above 0.99.
void TestPlanLogic::randomSourceScriptsAndSeeds()
{
    Random::script({0.0, 0.999, 0.5});
    QCOMPARE(Random::next(), 0.0);
    QCOMPARE(Random::next(), 0.999);
    QCOMPARE(Random::scriptedLeft(), 1);
    Random::clearScript();
    Random::seed(42);
    QList<double> first;
    for (int i = 0; i < 1000; ++i) {
        const double r = Random::next();
        QVERIFY(r >= 0 && r < 1);
        first << r;
    }
    Random::seed(42);
    for (int i = 0; i < 1000; ++i) QCOMPARE(Random::next(), first[i]);
    QVERIFY(*std::min_element(first.begin(), first.end()) < 0.01);
    QVERIFY(*std::max_element(first.begin(), first.end()) > 0.99);
}

QTEST_MAIN(TestPlanLogic)
#include "tst_planlogic.moc"
