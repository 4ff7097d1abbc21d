// The calculators' arithmetic on the worked values: the panel's number forms, the daily calories,
// the BMI scale's geometry, the 1983 table with the People's choice, and both body-fat methods with
// their scale.

#include <QLocale>
#include <QtTest>

#include "calculators/BodyCalculations.h"
#include "platform/AppError.h"

using namespace BodyCalc;

// Tests the calculators' arithmetic and layout functions directly: no database, window or clock is
// involved, so the locale is the only shared setup.
class TestBodyCalculations : public QObject {
    Q_OBJECT
private slots:
    // Fixing the default locale to C makes every text under test use "." as the decimal point and
    // no group separators, whatever the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void heightSplit_data();
    void heightSplit();
    void age_data();
    void age();
    void entryCheck_data();
    void entryCheck();
    void dailyCalories_data();
    void dailyCalories();
    void activeRateHalvesToEven();
    void basalRateOverflows();
    void bmiValues_data();
    void bmiValues();
    void bmiFailures_data();
    void bmiFailures();
    void bmiBarsAndLegend();
    void bmiMarker_data();
    void bmiMarker();
    void metroTable_data();
    void metroTable();
    void peoples_data();
    void peoples();
    void peoplesFailsOnZeroHeight();
    void bodyFat_data();
    void bodyFat();
    void bodyFatFailures();
    void bodyFatLayout();
    void bodyFatPlace_data();
    void bodyFatPlace();
    void bodyFatCaption_data();
    void bodyFatCaption();
};

void TestBodyCalculations::heightSplit_data()
{
    QTest::addColumn<float>("height");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("part");
    QTest::newRow("1.75 m") << 1.75f << true << 1 << 75;
    QTest::newRow("5.75 ft") << 5.75f << false << 5 << 9;
    QTest::newRow("0.99 ft fraction is not carried") << 5.99f << false << 5 << 12;
    QTest::newRow("0.995 m fraction shows 100") << 1.995f << true << 1 << 100;
    QTest::newRow("1.5 in to even") << 5.125f << false << 5 << 2;
    QTest::newRow("12.5 cm to even") << 1.125f << true << 1 << 12;
}

void TestBodyCalculations::heightSplit()
{
    QFETCH(float, height);
    QFETCH(bool, metric);
    const HeightBoxes boxes = splitHeight(height, metric);
    QTEST(boxes.whole, "whole");
    QTEST(boxes.part, "part");
}

// The texts fit days over 365 with two decimals and no leading zero. 12,623 / 365 = 34.58; 183
// days is 0.501, shown as ".50"; 14,600 days is exactly 40 and still shows "40.00".
void TestBodyCalculations::age_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("text");
    QTest::newRow("12,623 days") << 12623 << "34.58";
    QTest::newRow("half a year") << 183 << ".50";
    QTest::newRow("forty years") << 14600 << "40.00";
}

void TestBodyCalculations::age()
{
    QFETCH(int, days);
    const QDate today(2026, 6, 1);
    QTEST(ageText(today.addDays(-days), today), "text");
}

// Same rules as the journal's measurementCheck but without a suffix: zero passes, a negative is
// not positive, and an empty or lettered box is not numeric.
void TestBodyCalculations::entryCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("zero passes") << "0"
                                 << "";
    QTest::newRow("decimal") << "72.5"
                             << "";
    QTest::newRow("negative") << "-1"
                              << "Entry must be positive.";
    QTest::newRow("letters") << "abc"
                             << "Entry must be numeric.";
    QTest::newRow("empty") << ""
                           << "Entry must be numeric.";
}

void TestBodyCalculations::entryCheck()
{
    QFETCH(QString, text);
    QTEST(entryProblem(text), "problem");
}

void TestBodyCalculations::dailyCalories_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("male");
    QTest::addColumn<double>("whole");
    QTest::addColumn<double>("part");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("age");
    QTest::addColumn<float>("cm");
    QTest::addColumn<float>("kg");
    QTest::addColumn<int>("bmr");
    QTest::addColumn<int>("active");
    QTest::newRow("metric man") << true << true << 1.0 << 80.0 << 80.0 << 34.58 << 180.f << 80.f << 1826 << 2419;
    QTest::newRow("metric woman") << true << false << 1.0 << 65.0 << 60.0 << 34.58 << 165.f << 60.f << 1365 << 1809;
    QTest::newRow("imperial man truncates")
        << false << true << 5.0 << 9.0 << 180.0 << 40.0 << 175.f << 81.f << 1778 << 2356;
}

// The conversions are checked before the rates, so a wrong centimetre or kilogram fails on its own
// line rather than as a wrong rate; the qint16 rates are widened to int to match the int columns.
void TestBodyCalculations::dailyCalories()
{
    QFETCH(bool, metric);
    QFETCH(bool, male);
    QFETCH(double, whole);
    QFETCH(double, part);
    QFETCH(double, weight);
    QFETCH(double, age);
    const float cm = heightCms(metric, whole, part);
    const float kg = weightKgms(metric, weight);
    QTEST(cm, "cm");
    QTEST(kg, "kg");
    const qint16 bmr = basalRate(male, kg, cm, age);
    QTEST(int(bmr), "bmr");
    QTEST(int(activeRate(bmr, activityFactor(1))), "active");
}

// The expected rates fit a factor of 1.325 with halves to even: 1540 × 1.325 = 2040.5 becomes
// 2040, and 1500 × 1.325 = 1987.5 becomes 1988; 1826 × 1.325 = 2419.45 gives the 2419 above. A
// level of -1 gets the same factor as level 3.
void TestBodyCalculations::activeRateHalvesToEven()
{
    QCOMPARE(activeRate(1540, activityFactor(1)), qint16(2040));
    QCOMPARE(activeRate(1500, activityFactor(1)), qint16(1988));
    QCOMPARE(activityFactor(0), 1.2);
    QCOMPARE(activityFactor(2), 1.55);
    QCOMPARE(activityFactor(3), 1.725);
    QCOMPARE(activityFactor(-1), 1.725);
}

// A 5000 kg man gives a rate too large for 16 bits, which throws an AppError carrying the overflow
// number rather than wrapping.
void TestBodyCalculations::basalRateOverflows()
{
    try {
        basalRate(true, 5000, 180, 30);
        QFAIL("a rate beyond 16 bits passed");
    } catch (const AppError& e) {
        QCOMPARE(e.number(), int(ErrNo::Overflow));
    }
    QCOMPARE(basalRate(true, 1, 1, 120), qint16(-732));  // shown with its sign, not refused
}

// Imperial figures fit pounds × 704.7 / inches²: 150 lb at 69 in gives 105705 / 4761 = 22.2022.
// Metric ones are kilograms over metres squared: 70 / 1.75² = 22.8571. The comparison allows
// 0.0005 because the result is a float.
void TestBodyCalculations::bmiValues_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<double>("whole");
    QTest::addColumn<double>("part");
    QTest::addColumn<double>("weight");
    QTest::addColumn<float>("bmi");
    QTest::newRow("5 ft 9 in, 150 lb") << false << 5.0 << 9.0 << 150.0 << 22.2022f;
    QTest::newRow("weight at limit 2 with the other factor") << false << 5.0 << 9.0 << 178.8 << 26.4651f;
    QTest::newRow("1 m 75, 70 kg") << true << 1.0 << 75.0 << 70.0 << 22.8571f;
    QTest::newRow("1 m 80, 80 kg is kg/m2") << true << 1.0 << 80.0 << 80.0 << 24.6914f;
}

void TestBodyCalculations::bmiValues()
{
    QFETCH(bool, metric);
    QFETCH(double, whole);
    QFETCH(double, part);
    QFETCH(double, weight);
    QFETCH(float, bmi);
    QVERIFY(qAbs(bmiOf(metric, whole, part, weight) - bmi) < 0.0005f);
}

// With a height of 0 in either system, a real weight throws the division-by-zero number, but a
// weight of 0 throws the overflow number, so 0 / 0 is told apart from x / 0.
void TestBodyCalculations::bmiFailures_data()
{
    QTest::addColumn<double>("weight");
    QTest::addColumn<int>("error");
    QTest::newRow("height 0") << 150.0 << int(ErrNo::DivisionByZero);
    QTest::newRow("0 / 0") << 0.0 << int(ErrNo::Overflow);
}

void TestBodyCalculations::bmiFailures()
{
    QFETCH(double, weight);
    for (bool metric : {true, false}) {
        try {
            bmiOf(metric, 0, 0, weight);
            QFAIL("a height of 0 gave a BMI");
        } catch (const AppError& e) {
            QTEST(e.number(), "error");
        }
    }
}

// Bars are drawn at 210 units per BMI point (the first, 15 to 17.5, is 525 wide) and each starts
// 15 after the previous one ends: 240 + 525 + 15 = 780. Each label's left lies 532.5 before its
// bar's right edge, and each tick sits 7.5 past that edge, mid-gap. The 465-wide Normal caption is
// centred on the Normal bar. The men's scale ends at 9807 and the women's at 9809, because their
// middle bars differ.
void TestBodyCalculations::bmiBarsAndLegend()
{
    const BmiLayout men = bmiLayout(true, 22.2f);
    const double menWidths[] = {525, 672, 1196, 293, 693, 818, 1050, 2100, 2100};
    const double menLefts[] = {240, 780, 1467, 2678, 2986, 3694, 4527, 5592, 7707};
    for (int i = 0; i < kBmiCategories; ++i) {
        QCOMPARE(men.barWidth[i], menWidths[i]);
        QCOMPARE(men.barLeft[i], menLefts[i]);
        QCOMPARE(men.labelLeft[i], menLefts[i] + menWidths[i] - 532.5);
        QCOMPARE(men.tickX[i], menLefts[i] + menWidths[i] + 7.5);
    }
    QCOMPARE(men.barLeft[8] + men.barWidth[8], 9807.0);
    QCOMPARE(men.normalLeft, 1467 + (1196 - 465) / 2.0);

    const BmiLayout women = bmiLayout(false, 22.2f);
    const double womenWidths[] = {525, 336, 1406, 315, 1050, 567, 1050, 2100, 2100};
    for (int i = 0; i < kBmiCategories; ++i) QCOMPARE(women.barWidth[i], womenWidths[i]);
    QCOMPARE(women.barLeft[8] + women.barWidth[8], 9809.0);

    QCOMPARE(bmiLegend(true)[0], QStringLiteral("Anorexic < 17.5"));
    QCOMPARE(bmiLegend(true)[1], QStringLiteral("Underweight 17.5-20.7"));
    QCOMPARE(bmiLegend(false)[1], QStringLiteral("Underweight 17.5-19.1"));
    QCOMPARE(bmiLegend(false)[4], QStringLiteral("Overweight 27.3-32.3"));
    QCOMPARE(bmiLegend(true)[5], QStringLiteral("Obese 31.1-35"));
    QCOMPARE(bmiLegend(true)[8], QStringLiteral("Super obese 50-60"));
}

// The marker's left is (BMI − lower bound of its bar) × 210 + that bar's left − 52.5. A value
// exactly on a bound stays in the lower bar, as 26.4 does in Normal, while 26.47 moves to the bar
// at 2678. At or below 12 the marker sits at the origin, 240. Between 12 and 15 it is placed left
// of the first bar's left edge, and above 60 it is pinned at 9807 − 52.5.
void TestBodyCalculations::bmiMarker_data()
{
    QTest::addColumn<float>("bmi");
    QTest::addColumn<double>("marker");
    QTest::newRow("normal") << 22.2f << (double(22.2f) - double(20.7f)) * 210 + 1467 - 52.5;
    QTest::newRow("just under limit 2") << 26.3f << (double(26.3f) - double(20.7f)) * 210 + 1467 - 52.5;
    QTest::newRow("exactly on limit 2 closes the normal bar")
        << 26.4f << (double(26.4f) - double(20.7f)) * 210 + 1467 - 52.5;
    QTest::newRow("just over limit 2") << 26.47f << (double(26.47f) - double(26.4f)) * 210 + 2678 - 52.5;
    QTest::newRow("exactly on limit 0") << 17.5f << (17.5 - 15) * 210 + 240 - 52.5;
    QTest::newRow("between 12 and 15 lies left of the origin") << 13.0f << (13.0 - 15) * 210 + 240 - 52.5;
    QTest::newRow("exactly 12 at the origin") << 12.0f << 240.0;
    QTest::newRow("below 12 at the origin") << 0.0f << 240.0;
    QTest::newRow("exactly 60 ends the last bar") << 60.0f << (60.0 - 50) * 210 + 7707 - 52.5;
    QTest::newRow("above 60 at the end") << 75.0f << 9807 - 52.5;
}

// Every row uses the men's scale, and the pointer follows the marker at a fixed offset of −172.5 +
// 52.
void TestBodyCalculations::bmiMarker()
{
    QFETCH(float, bmi);
    QFETCH(double, marker);
    const BmiLayout layout = bmiLayout(true, bmi);
    QCOMPARE(layout.markerLeft, marker);
    QCOMPARE(layout.pointerLeft, marker - 172.5 + 52);
}

// The table is read in whole inches, with halves rounded to even: 5 ft 1.5 is 61.5, read as 62,
// and 5 ft 0.5 is 60.5, read as 60. Inches past 12 are simply added (5 ft 14 in is 74). Men run
// from 62 to 76 in, while for women 57 is outside and 60 is inside. Frames 0 and 1 are small and
// medium; outside the table there is no range and the text is empty.
void TestBodyCalculations::metroTable_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("male");
    QTest::addColumn<double>("whole");
    QTest::addColumn<double>("part");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("range");
    QTest::newRow("man 5 ft 10, medium") << false << true << 5.0 << 10.0 << 1 << "151 lbs. to 163 lbs.";
    QTest::newRow("man 1 m 78, medium") << true << true << 1.0 << 78.0 << 1 << "68 kgm. to 74 kgm.";
    QTest::newRow("woman 5 ft 4, small") << false << false << 5.0 << 4.0 << 0 << "114 lbs. to 127 lbs.";
    QTest::newRow("woman 1 m 63, small") << true << false << 1.0 << 63.0 << 0 << "52 kgm. to 58 kgm.";
    QTest::newRow("woman 5 ft 1.5 is 62 in") << false << false << 5.0 << 1.5 << 2 << "128 lbs. to 143 lbs.";
    QTest::newRow("woman 5 ft 0.5 is 60 in") << false << false << 5.0 << 0.5 << 0 << "104 lbs. to 115 lbs.";
    QTest::newRow("inches past 12 count") << false << true << 5.0 << 14.0 << 2 << "172 lbs. to 197 lbs.";
    QTest::newRow("man 61 in is outside") << false << true << 5.0 << 1.0 << 0 << "";
    QTest::newRow("woman 61 in is inside") << false << false << 5.0 << 1.0 << 0 << "106 lbs. to 118 lbs.";
    QTest::newRow("man 77 in is outside") << false << true << 6.0 << 5.0 << 0 << "";
    QTest::newRow("woman 57 in is outside") << false << false << 4.0 << 9.0 << 0 << "";
    QTest::newRow("man 76 in is the last row") << false << true << 6.0 << 4.0 << 2 << "181 lbs. to 207 lbs.";
}

void TestBodyCalculations::metroTable()
{
    QFETCH(bool, metric);
    QFETCH(bool, male);
    QFETCH(double, whole);
    QFETCH(double, part);
    QFETCH(int, frame);
    // Metric rows are converted to inches before the lookup; only metroText receives the metric
    // flag and prints kilograms instead of pounds.
    const auto range = metroRange(male, heightInInches(metric, whole, part), frame);
    QTEST(range ? metroText(*range, metric) : QString(), "range");
}

void TestBodyCalculations::peoples_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("male");
    QTest::addColumn<double>("whole");
    QTest::addColumn<double>("part");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("age");
    QTest::addColumn<QString>("text");
    QTest::newRow("man imperial") << false << true << 5.0 << 10.0 << 160.0 << 0.0 << "160.15 lbs.";
    QTest::newRow("man metric") << true << true << 1.0 << 78.0 << 72.0 << 0.0 << "72.44 kgm.";
    QTest::newRow("woman imperial") << false << false << 5.0 << 4.0 << 130.0 << 35.5 << "122.29 lbs.";
    QTest::newRow("woman metric") << true << false << 1.0 << 63.0 << 60.0 << 40.0 << "56.41 kgm.";
}

void TestBodyCalculations::peoples()
{
    QFETCH(bool, metric);
    QFETCH(bool, male);
    QFETCH(double, whole);
    QFETCH(double, part);
    QFETCH(double, weight);
    QFETCH(double, age);
    QTEST(peoplesChoice(metric, male, whole, part, weight, age), "text");
}

// Besides a zero height, 3000 ft is refused by heightInInches itself, before any table is
// consulted.
void TestBodyCalculations::peoplesFailsOnZeroHeight()
{
    QVERIFY_THROWS_EXCEPTION(AppError, peoplesChoice(false, true, 0, 0, 160, 30));
    QVERIFY_THROWS_EXCEPTION(AppError, heightInInches(false, 3000, 0));
}

// YMCA rows take pounds and inches. The expected values fit (4.15 × waist − 0.082 × weight −
// 98.42) / weight × 100 for a man, with 76.76 in place of 98.42 for a woman: 180 lb and 36 in give
// 36.22 / 180 × 100 = 20.1222, and a waist of 20 gives −18.48. A small waist yields a negative
// percent, not an error.
void TestBodyCalculations::bodyFat_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("male");
    QTest::addColumn<QList<double>>("inputs");
    QTest::addColumn<float>("percent");
    QTest::newRow("YMCA man") << "ymca" << true << QList<double>{180, 36} << 20.122223f;
    QTest::newRow("YMCA woman") << "ymca" << false << QList<double>{140, 30} << 25.9f;
    QTest::newRow("YMCA metric man") << "ymca" << true << QList<double>{poundsOf(80), inchesOf(90)} << 19.371229f;
    QTest::newRow("YMCA waist 0") << "ymca" << true << QList<double>{150, 0} << -73.81333f;
    QTest::newRow("YMCA waist 20") << "ymca" << true << QList<double>{150, 20} << -18.48f;
    // abdomen, neck, height, hips, waist
    QTest::newRow("Navy man") << "navy" << true << QList<double>{34, 15, 70, 0, 0} << 17.513086f;
    QTest::newRow("Navy woman") << "navy" << false << QList<double>{0, 13, 65, 38, 30} << 28.556265f;
    // Centimetres are divided by 2.54 and narrowed to float before being widened back to double,
    // so the expected 17.277103 is for those float inches.
    QTest::newRow("Navy metric man") << "navy" << true
                                     << QList<double>{float(86 / 2.54), float(38 / 2.54), float(178 / 2.54), 0, 0}
                                     << 17.277103f;
}

void TestBodyCalculations::bodyFat()
{
    QFETCH(QString, method);
    QFETCH(bool, male);
    QFETCH(QList<double>, inputs);
    QFETCH(float, percent);
    const float got = method == QLatin1String("ymca")
                          ? ymcaBodyFat(male, inputs[0], inputs[1])
                          : navyBodyFat(male, inputs[0], inputs[1], inputs[2], inputs[3], inputs[4]);
    // On a mismatch, the message prints the float result to nine significant digits, so the exact
    // figure can be compared with the table.
    QVERIFY2(qAbs(got - percent) < 0.00001f, qPrintable(QString::number(double(got), 'g', 9)));
}

// A zero YMCA weight and a zero Navy height for a woman both throw. poundsOf and inchesOf are
// checked as floats: 80 kg is 176.36981 lb and 90 cm is 35.43309 in.
void TestBodyCalculations::bodyFatFailures()
{
    QVERIFY_THROWS_EXCEPTION(AppError, ymcaBodyFat(true, 0, 36));
    QVERIFY_THROWS_EXCEPTION(AppError, navyBodyFat(true, 15, 15, 70, 0, 0));  // log of 0
    QVERIFY_THROWS_EXCEPTION(AppError, navyBodyFat(false, 0, 13, 0, 38, 30));
    QCOMPARE(poundsOf(80), 176.36981f);
    QCOMPARE(inchesOf(90), 35.43309f);
}

// Bars stack down from 390 at 153 units per percent, with a 20-unit gap between them. A man's
// Essential bar is 4 × 153 = 612 tall, and the next starts at 390 + 612 + 20 = 1022 and is 9 × 153
// = 1377 tall. Each label top is its bar's middle (390 + 306 = 696). Captions join the name and
// range with "\r\n". bottom(i) is top plus height: 5213 + 612 = 5825 for a woman's last bar.
void TestBodyCalculations::bodyFatLayout()
{
    const BfpLayout men = bfpLayout(true);
    const double menTops[] = {390, 1022, 2419, 3051, 4295};
    const double menHeights[] = {612, 1377, 612, 1224, 1530};
    const double menLabels[] = {696, 1710.5, 2725, 3663, 5060};
    for (int i = 0; i < kBfpCategories; ++i) {
        QCOMPARE(men.barTop[i], menTops[i]);
        QCOMPARE(men.barHeight[i], menHeights[i]);
        QCOMPARE(men.labelTop[i], menLabels[i]);
    }
    QCOMPARE(men.caption[1], QStringLiteral("Athletic\r\n4-13%"));
    const BfpLayout women = bfpLayout(false);
    const double womenTops[] = {390, 2246, 3490, 4122, 5213};
    const double womenLabels[] = {1308, 2858, 3796, 4657.5, 5519};
    for (int i = 0; i < kBfpCategories; ++i) {
        QCOMPARE(women.barTop[i], womenTops[i]);
        QCOMPARE(women.labelTop[i], womenLabels[i]);
    }
    QCOMPARE(women.bottom(4), 5825.0);
    QCOMPARE(women.caption[0], QStringLiteral("Essential\r\n0-12%"));
}

// placeBodyFat turns the percent into y = percent × 153 + 390 and finds the bar that holds it; a y
// in the gap after a bar counts for the next one. 13.05 is y 2386.65, inside the man's Athletic
// bar that ends at 2399, while 13.2 is y 2409.6, in the gap, and counts as Fitness. A y above 390
// is TooSmall; 35.5 (y 5821.5) is still Obese, and a y on or past 5825 is TooLarge.
void TestBodyCalculations::bodyFatPlace_data()
{
    QTest::addColumn<bool>("male");
    QTest::addColumn<float>("percent");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("category");
    QTest::newRow("man 20.12 acceptable") << true << 20.122223f << int(BfpPlace::Category) << 3;
    QTest::newRow("woman 25.9 acceptable") << false << 25.9f << int(BfpPlace::Category) << 3;
    QTest::newRow("man exactly 4 is athletic") << true << 4.0f << int(BfpPlace::Category) << 1;
    QTest::newRow("man 13.05 reaches into the gap") << true << 13.05f << int(BfpPlace::Category) << 1;
    QTest::newRow("man 13.2 fitness") << true << 13.2f << int(BfpPlace::Category) << 2;
    QTest::newRow("0 essential") << false << 0.0f << int(BfpPlace::Category) << 0;
    QTest::newRow("-0.01 too small") << true << -0.01f << int(BfpPlace::TooSmall) << 0;
    QTest::newRow("35.5 obese") << true << 35.5f << int(BfpPlace::Category) << 4;
    QTest::newRow("35.6 too large") << false << 35.6f << int(BfpPlace::TooLarge) << 4;
    // 35.5228758 puts the value exactly on the last bar's bottom (5825).
    QTest::newRow("on the last bottom is too large")
        << true << float((5825.0 - 390) / 153) << int(BfpPlace::TooLarge) << 4;
}

void TestBodyCalculations::bodyFatPlace()
{
    QFETCH(bool, male);
    QFETCH(float, percent);
    const BfpPlace place = placeBodyFat(bfpLayout(male), percent);
    QTEST(int(place.kind), "kind");
    QTEST(place.category, "category");
    // The expected y is computed in double and narrowed to float, mirroring a float placement so
    // that the exact comparison holds.
    QCOMPARE(place.y, double(float(double(percent) * 153 + 390)));
}

// The caption rounds to two decimals, drops trailing zeros but keeps the point, and has no leading
// zero: 4 shows "4.%", 0.5 ".5%" and 0 ".%", while negatives and three-digit values keep their
// sign and digits.
void TestBodyCalculations::bodyFatCaption_data()
{
    QTest::addColumn<float>("percent");
    QTest::addColumn<QString>("caption");
    QTest::newRow("two decimals") << 20.122223f << "20.12%";
    QTest::newRow("one decimal") << 25.9f << "25.9%";
    QTest::newRow("whole keeps its point") << 4.0f << "4.%";
    QTest::newRow("no leading zero") << 0.5f << ".5%";
    QTest::newRow("zero") << 0.0f << ".%";
    QTest::newRow("negative") << -18.48f << "-18.48%";
    QTest::newRow("three integer digits") << 123.456f << "123.46%";
}

void TestBodyCalculations::bodyFatCaption()
{
    QFETCH(float, percent);
    QTEST(bfpCaption(percent), "caption");
}

QTEST_GUILESS_MAIN(TestBodyCalculations)
#include "tst_bodycalculations.moc"
