// The body journal's arithmetic, categories and storage, with the worked values of the journal:
// height split, BMI and body fat with their texts and warnings, the box check, the result categories
// by sex, and the store's days, the current weight and the unit switch on stored rows.

#include <QtTest>

#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "body/BodyFormulas.h"
#include "body/BodyResults.h"
#include "body/BodyStore.h"
#include "diets/DietStore.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/RecordCursor.h"

using namespace TestSupport;

namespace {
// Builds a journal record with a date, a weight in measurement slot 0 and a waist in slot 1; the
// save tests read these back from the Weight and Waist columns. Every other field keeps its
// default, so BMI and BodyFat are stored as 0 unless a test sets them.
BodyStore::Record record(const QDate& date, double weight, double waist = 0)
{
    BodyStore::Record r;
    r.date = date;
    r.measurements[0] = weight;
    r.measurements[1] = waist;
    return r;
}
}  // namespace

// QtTest runs init before each test slot and cleanup after it, so every test starts from the
// shipped fixture, with diet 332 stored and the clock fixed, and the journal tests below count
// only the rows they save themselves.
class TestBodyLogic : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        fixture.initShipped();
        storeDiet(332);
        // The fixed clock makes GetNextDate on an empty journal return 2026-06-01, whatever day
        // the test runs.
        Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    }
    void cleanup() { fixture.cleanup(); }

    void heightSplit_data();
    void heightSplit();
    void bmi_data();
    void bmi();
    void noHeightIsADivisionByZero();
    void bodyFat_data();
    void bodyFat();
    void warningLimits_data();
    void warningLimits();
    void measurementCheck_data();
    void measurementCheck();
    void bmiCategories_data();
    void bmiCategories();
    void bodyFatCategories_data();
    void bodyFatCategories();
    void chartTables();
    void figuresFromTheBoxes();

    void nextDateAndDateCheck();
    void savesUpdatesAndRefusesTakenDays();
    void picturesAreKeptReplacedOrRemoved();
    void currentWeightComesFromSavedRows();
    void unitSwitchConvertsSavedRowsBothWays();
};

// Each row gives a stored height (metres or decimal feet) and the two boxes it should fill, the
// part being centimetres or inches rounded half to even: 1.625 m is 62.5 cm, shown as 62, and
// 5.375 ft is 4.5 in, shown as 4. A part that rounds up to a full unit is not carried into the
// whole: 1.996 m shows 1 and 100, and 5.99 ft shows 5 and 12 (0.99 × 12 = 11.88).
void TestBodyLogic::heightSplit_data()
{
    QTest::addColumn<float>("height");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("part");
    QTest::newRow("1.75 m") << 1.75f << true << 1 << 75;
    QTest::newRow("5.5 ft") << 5.5f << false << 5 << 6;
    QTest::newRow("2 m") << 2.0f << true << 2 << 0;
    QTest::newRow("1.625 m: half to even") << 1.625f << true << 1 << 62;
    QTest::newRow("5.375 ft: half to even") << 5.375f << false << 5 << 4;
    QTest::newRow("5.125 ft: half to even") << 5.125f << false << 5 << 2;
    QTest::newRow("1.996 m: no carry") << 1.996f << true << 1 << 100;
    QTest::newRow("5.99 ft: no carry") << 5.99f << false << 5 << 12;
}

void TestBodyLogic::heightSplit()
{
    QFETCH(float, height);
    QFETCH(bool, metric);
    const BodyFormulas::HeightSplit split = BodyFormulas::splitHeight(height, metric);
    QFETCH(int, whole);
    QCOMPARE(split.whole, whole);
    QFETCH(int, part);
    QCOMPARE(split.part, part);
}

// heightInches turns the boxes into whole inches: 1 m 80 becomes 71 (180 cm is about 70.9 in) and
// 5 ft 6 becomes 66. The texts fit pounds × 704.7 / inches²: 150 lb at 66 in gives 105705 / 4356 =
// 24.27. The last row picks the weight so that at 60 in the result is exactly 25, whose text has
// no decimals; a weight of 0 gives "0".
void TestBodyLogic::bmi_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("part");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("inches");
    QTest::addColumn<QString>("text");
    QTest::newRow("metric 1 m 80, 80 kg") << true << 1 << 80 << 80.0 << 71.0 << "24.66";
    QTest::newRow("imperial 5 ft 6, 150 lb") << false << 5 << 6 << 150.0 << 66.0 << "24.27";
    QTest::newRow("weight 0") << true << 1 << 80 << 0.0 << 71.0 << "0";
    QTest::newRow("whole number") << false << 5 << 0 << 3600.0 * 25 / 704.7 << 60.0 << "25";
}

// The weight first goes through weightPounds with kLbPerKgSingle, so a metric row is converted to
// pounds before the BMI is taken. heightInches is checked on its own, so a wrong height rounding
// fails there rather than as a wrong BMI text.
void TestBodyLogic::bmi()
{
    QFETCH(bool, metric);
    QFETCH(int, whole);
    QFETCH(int, part);
    QFETCH(double, weight);
    QFETCH(double, inches);
    QCOMPARE(BodyFormulas::heightInches(metric, whole, part), inches);
    const double value = BodyFormulas::bmi(BodyFormulas::weightPounds(metric, weight, kLbPerKgSingle), inches);
    QFETCH(QString, text);
    QCOMPARE(BodyFormulas::bmiText(value), text);
}

// Each listed height comes to 0 inches, including 1 cm on its own (about 0.39 in). bmi must then
// throw an AppError carrying the division-by-zero number instead of returning a value.
void TestBodyLogic::noHeightIsADivisionByZero()
{
    for (const auto& [metric, whole, part] :
         QList<std::tuple<bool, int, int>>{{true, 0, 0}, {false, 0, 0}, {true, 0, 1}}) {
        const double inches = BodyFormulas::heightInches(metric, whole, part);
        try {
            BodyFormulas::bmi(150, inches);
            QFAIL("no error for a height of 0 inches");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), int(ErrNo::DivisionByZero));
        }
    }
}

// A percent text has two decimals and no leading zero, so half a percent shows as ".50". The last
// row's waist is built from 0.5, 76.76 and 8.2 (0.082 × 100 lb) over 4.15, so that a 100 lb woman
// comes to exactly that half percent. The row with nothing measured shows that zero inputs give a
// large negative figure, not an error.
void TestBodyLogic::bodyFat_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("male");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("waist");
    QTest::addColumn<QString>("text");
    QTest::newRow("metric man 80 kg, 90 cm") << true << true << 80.0 << 90.0 << "19.43";
    QTest::newRow("imperial woman 150 lb, 30 in") << false << false << 150.0 << 30.0 << "23.63";
    QTest::newRow("metric man, nothing measured") << true << true << 0.0 << 0.0 << "-9850.20";
    QTest::newRow("half a percent") << false << false << 100.0 << (0.5 + 76.76 + 8.2) / 4.15 << ".50";
}

void TestBodyLogic::bodyFat()
{
    QFETCH(bool, metric);
    QFETCH(bool, male);
    QFETCH(double, weight);
    QFETCH(double, waist);
    QFETCH(QString, text);
    QCOMPARE(BodyFormulas::bodyFatText(BodyFormulas::bodyFat(metric, male, weight, waist)), text);
}

// The rows straddle each limit. A BMI warns at 1 and below or above 85; a body fat warns below 1
// or above 35. So 0.5 trips both, 1 only the BMI, 35.01 only the body fat, and 85.01 both.
void TestBodyLogic::warningLimits_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("bmiWarns");
    QTest::addColumn<bool>("bodyFatWarns");
    QTest::newRow("0") << 0.0 << true << true;
    QTest::newRow("0.5") << 0.5 << true << true;
    QTest::newRow("1") << 1.0 << true << false;
    QTest::newRow("5") << 5.0 << false << false;
    QTest::newRow("35") << 35.0 << false << false;
    QTest::newRow("35.01") << 35.01 << false << true;
    QTest::newRow("85") << 85.0 << false << true;
    QTest::newRow("85.01") << 85.01 << true << true;
}

void TestBodyLogic::warningLimits()
{
    QFETCH(double, value);
    QFETCH(bool, bmiWarns);
    QCOMPARE(BodyFormulas::bmiWarns(value), bmiWarns);
    QFETCH(bool, bodyFatWarns);
    QCOMPARE(BodyFormulas::bodyFatWarns(value), bodyFatWarns);
}

// An accepted entry gives an empty string and a refused one gives its message followed by ",1".
// Zero is accepted; only a value below zero is refused as not positive, and an empty box counts as
// not numeric. The decimal row is formatted with the default QLocale rather than a fixed ".".
void TestBodyLogic::measurementCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "Entry must be numeric.,1";
    QTest::newRow("letters") << "abc"
                             << "Entry must be numeric.,1";
    QTest::newRow("negative") << "-0.5"
                              << "Entry must be positive.,1";
    QTest::newRow("zero") << "0"
                          << "";
    QTest::newRow("decimal") << QLocale().toString(72.5) << "";
}

void TestBodyLogic::measurementCheck()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(BodyFormulas::measurementCheck(text), message);
}

// Each category keeps its upper bound: 17.5 is still Anorexic and 17.51 already Underweight. The
// sexes part at the Normal bounds: a man is Underweight at 20 and Normal at 20.71, while a woman's
// bound is 19.1. A man is still Normal at 26.4, where a woman, past 25.8, is "Bit overweight".
// Above 50 is "Super Obese", including 72, beyond the last bound of 60.
void TestBodyLogic::bmiCategories_data()
{
    QTest::addColumn<float>("figure");
    QTest::addColumn<QString>("man");
    QTest::addColumn<QString>("woman");
    QTest::newRow("0") << 0.0f << "Anorexic"
                       << "Anorexic";
    QTest::newRow("17.5") << 17.5f << "Anorexic"
                          << "Anorexic";
    QTest::newRow("17.51") << 17.51f << "Underweight"
                           << "Underweight";
    QTest::newRow("20") << 20.0f << "Underweight"
                        << "Normal";
    QTest::newRow("20.71") << 20.71f << "Normal"
                           << "Normal";
    QTest::newRow("26.4") << 26.4f << "Normal"
                          << "Bit overweight";
    QTest::newRow("35.05") << 35.05f << "Severly Obese"
                           << "Severly Obese";
    QTest::newRow("40.5") << 40.5f << "Morbidly Obese"
                          << "Morbidly Obese";
    QTest::newRow("50.01") << 50.01f << "Super Obese"
                           << "Super Obese";
    QTest::newRow("72") << 72.0f << "Super Obese"
                        << "Super Obese";
}

// bmiCategory returns a row index into the table that BMIChartData builds for the same figure and
// sex. Reading the name through that index checks both that the two functions agree on the row
// order and the wording of the category.
void TestBodyLogic::bmiCategories()
{
    QFETCH(float, figure);
    const BodyResults::ChartData men = BodyResults::BMIChartData(figure, true);
    const BodyResults::ChartData women = BodyResults::BMIChartData(figure, false);
    QFETCH(QString, man);
    QCOMPARE(men[BodyResults::bmiCategory(figure, true)].name, man);
    QFETCH(QString, woman);
    QCOMPARE(women[BodyResults::bmiCategory(figure, false)].name, woman);
}

// Nothing is refused at the low end: -5 still lands in Essential. 12 is Athletic for both sexes.
// At 13 a man moves to Fitness while a woman stays Athletic, and 25 makes a man Obese but leaves a
// woman Acceptable.
void TestBodyLogic::bodyFatCategories_data()
{
    QTest::addColumn<float>("figure");
    QTest::addColumn<QString>("man");
    QTest::addColumn<QString>("woman");
    QTest::newRow("-5") << -5.0f << "Essential"
                        << "Essential";
    QTest::newRow("3.99") << 3.99f << "Essential"
                          << "Essential";
    QTest::newRow("12") << 12.0f << "Athletic"
                        << "Athletic";
    QTest::newRow("12.99") << 12.99f << "Athletic"
                           << "Athletic";
    QTest::newRow("13") << 13.0f << "Fitness"
                        << "Athletic";
    QTest::newRow("24.99") << 24.99f << "Acceptable"
                           << "Acceptable";
    QTest::newRow("25") << 25.0f << "Obese"
                        << "Acceptable";
    QTest::newRow("31") << 31.0f << "Obese"
                        << "Obese";
}

// Same lookup as in bmiCategories: the category index selects the row of the table built for that
// figure and sex.
void TestBodyLogic::bodyFatCategories()
{
    QFETCH(float, figure);
    QFETCH(QString, man);
    QFETCH(QString, woman);
    QCOMPARE(BodyResults::BFPChartData(figure, true)[BodyResults::bodyFatCategory(figure, true)].name, man);
    QCOMPARE(BodyResults::BFPChartData(figure, false)[BodyResults::bodyFatCategory(figure, false)].name, woman);
}

void TestBodyLogic::chartTables()
{
    // The figure stands in its category's row only; the bounds are the drawn ones of each sex.
    const BodyResults::ChartData bmi = BodyResults::BMIChartData(23.45f, false);
    QCOMPARE(bmi.size(), 9);
    QStringList figures, bounds;
    for (const BodyResults::ChartRow& row : bmi) {
        // QString::number uses six significant digits, so the float 23.45f, which is 23.4500007…
        // as a double, still prints as "23.45" and the empty rows print as "0".
        figures << QString::number(row.figure.toDouble());
        bounds << QString::number(row.bound);
    }
    QCOMPARE(figures, QStringList({"0", "0", "23.45", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(bounds, QStringList({"17.5", "19.1", "25.8", "27.3", "32.3", "35", "40", "50", "60"}));

    // An "Essential" body fat leaves the other rows empty; any other category leaves them 0.
    const BodyResults::ChartData essential = BodyResults::BFPChartData(3.99f, true);
    QCOMPARE(essential[0].figure.toFloat(), 3.99f);
    for (int row = 1; row < 5; ++row) QCOMPARE(essential[row].figure.toString(), QString());
    QCOMPARE(essential[0].bound, 4.0);
    QCOMPARE(essential[1].bound, 13.0);
    // For a woman, 22 falls in the third row (index 2). Row 0 holds the double 0.0 rather than an
    // empty value, and the last bound for women is 35.
    const BodyResults::ChartData fitness = BodyResults::BFPChartData(22, false);
    QCOMPARE(fitness[0].figure, QVariant(0.0));
    QCOMPARE(fitness[2].figure.toFloat(), 22.0f);
    QCOMPARE(fitness[4].bound, 35.0);
}

// Box texts are read to two decimals, so "23.456" becomes 23.46. An empty box reads as 0 rather
// than failing, while letters throw an AppError. figureText drops trailing zeros: 23.5 prints as
// "23.5" and 0 as "0".
void TestBodyLogic::figuresFromTheBoxes()
{
    QCOMPARE(BodyResults::BMIFigureFrom(QString()), 0.0f);
    QCOMPARE(BodyResults::BMIFigureFrom(QStringLiteral("23")), 23.0f);
    QCOMPARE(BodyResults::BMIFigureFrom(QStringLiteral("23.456")), 23.46f);
    QCOMPARE(BodyResults::BodyFatFigureFrom(QStringLiteral("23.50")), 23.5f);
    QCOMPARE(BodyResults::BodyFatFigureFrom(QString()), 0.0f);
    QCOMPARE(BodyResults::figureText(23.5f), QStringLiteral("23.5"));
    QCOMPARE(BodyResults::figureText(0.0f), QStringLiteral("0"));
    QVERIFY_THROWS_EXCEPTION(AppError, BodyResults::BMIFigureFrom(QStringLiteral("abc")));
}

// With no rows, the next date is today on the fixed clock. After saving, it is the day after the
// diet's latest date, 2024-03-11, even though the 2024-03-01 row was saved later. Diet 332's 2025
// row neither moves it nor counts for CheckIfDateExists on 331. load returns 2024-03-01 first
// although it was saved second, and a row saved without a picture has HasPicture 0.
void TestBodyLogic::nextDateAndDateCheck()
{
    QCOMPARE(BodyStore::GetNextDate(331), QDate(2026, 6, 1));
    QCOMPARE(BodyStore::save(331, QDate(), record(QDate(2024, 3, 10), 80)), BodyStore::SaveResult::Saved);
    QCOMPARE(BodyStore::save(331, QDate(), record(QDate(2024, 3, 1), 81)), BodyStore::SaveResult::Saved);
    QCOMPARE(BodyStore::save(332, QDate(), record(QDate(2025, 1, 1), 90)), BodyStore::SaveResult::Saved);
    QCOMPARE(BodyStore::GetNextDate(331), QDate(2024, 3, 11));
    QVERIFY(BodyStore::CheckIfDateExists(331, QDate(2024, 3, 10)));
    QVERIFY(!BodyStore::CheckIfDateExists(331, QDate(2024, 3, 11)));
    QVERIFY(!BodyStore::CheckIfDateExists(331, QDate(2025, 1, 1)));

    RecordCursor cursor;
    BodyStore::load(cursor, 331);
    QCOMPARE(cursor.count(), 2);
    QCOMPARE(cursor.valueAt(0, QStringLiteral("TheDate")).toString(), QStringLiteral("2024-03-01"));
    QCOMPARE(cursor.valueAt(1, QStringLiteral("HasPicture")).toInt(), 0);
}

// save takes the diet, the date the record is stored under (a null QDate for a new record) and the
// record; a non-null date updates that row, moving it to the record's own date when the two
// differ.
void TestBodyLogic::savesUpdatesAndRefusesTakenDays()
{
    BodyStore::Record first = record(QDate(2024, 3, 1), 80, 90);
    first.bmi = 24.66;
    first.bodyFat = 19.43;
    QCOMPARE(BodyStore::save(331, QDate(), first), BodyStore::SaveResult::Saved);
    QCOMPARE(BodyStore::save(331, QDate(), record(QDate(2024, 3, 2), 79)), BodyStore::SaveResult::Saved);
    // A second record on a taken day, or a record moved onto one, writes nothing.
    QCOMPARE(BodyStore::save(331, QDate(), record(QDate(2024, 3, 1), 70)), BodyStore::SaveResult::DateTaken);
    QCOMPARE(BodyStore::save(331, QDate(2024, 3, 2), record(QDate(2024, 3, 1), 70)), BodyStore::SaveResult::DateTaken);
    // Counting rows with weight 70 shows that both refusals left the table as it was, beyond
    // returning DateTaken.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM BODY_MEASUREMENTS WHERE Weight = 70")).toInt(), 0);
    // A record moves to a free day with its new values.
    QCOMPARE(BodyStore::save(331, QDate(2024, 3, 2), record(QDate(2024, 3, 5), 78.5, 88)),
             BodyStore::SaveResult::Saved);
    QSqlQuery rows =
        Db::run(QStringLiteral("SELECT TheDate, Weight, Waist, BMI, BodyFat FROM BODY_MEASUREMENTS "
                               "WHERE Diet_Code = 331 ORDER BY TheDate"));
    QStringList stored;
    while (Db::next(rows))
        stored << QStringList{rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                              rows.value(3).toString(), rows.value(4).toString()}
                      .join(QLatin1Char('|'));
    // After the move, 2024-03-02 is gone and 2024-03-05 holds 78.5 and 88, with BMI and BodyFat 0
    // from the record helper; the untouched first row keeps its 24.66 and 19.43.
    QCOMPARE(stored, QStringList({"2024-03-01|80|90|24.66|19.43", "2024-03-05|78.5|88|0|0"}));
    // A record that is no longer stored is an error, not a silent success.
    QVERIFY_THROWS_EXCEPTION(AppError, BodyStore::save(331, QDate(2024, 3, 2), record(QDate(2024, 3, 9), 1)));
    // remove deletes by diet and date, after which the day counts as free again.
    BodyStore::remove(331, QDate(2024, 3, 1));
    QVERIFY(!BodyStore::CheckIfDateExists(331, QDate(2024, 3, 1)));
}

// A picture is stored as given with Picture::Set, kept by an update that passes no picture
// argument, and set to SQL NULL by Picture::Clear, which the direct query confirms at the column
// level.
void TestBodyLogic::picturesAreKeptReplacedOrRemoved()
{
    // The length 14 is passed explicitly because the bytes contain zeros, at which a constructor
    // given only the char pointer would stop.
    const QByteArray bytes("\x89PNG\r\n\x1a\n\0\0raw", 14);
    const QDate day(2024, 3, 1);
    BodyStore::save(331, QDate(), record(day, 80), BodyStore::Picture::Set, bytes);
    QCOMPARE(BodyStore::picture(331, day), bytes);
    BodyStore::save(331, day, record(day, 81));
    QCOMPARE(BodyStore::picture(331, day), bytes);
    BodyStore::save(331, day, record(day, 81), BodyStore::Picture::Clear);
    QVERIFY(BodyStore::picture(331, day).isNull());
    QVERIFY(Db::scalar(QStringLiteral("SELECT BodyPicture IS NULL FROM BODY_MEASUREMENTS")).toBool());
}

// With no saved rows, the current weight is the diet's starting weight. Once rows exist, it is the
// weight of the latest row of diet 331 that has a nonzero weight: 78.5 from 2024-03-05. This skips
// the 0 on 2024-03-09 and diet 332's later 95.
void TestBodyLogic::currentWeightComesFromSavedRows()
{
    // Both globals are set before the first call: the diet code selects whose rows count, and the
    // starting weight is what an empty journal yields.
    G().gDietCode = 331;
    G().gStartingWeight = 72;
    float weight = 0;
    GetCurrentWeight(weight);
    QCOMPARE(weight, 72.0f);
    BodyStore::save(331, QDate(), record(QDate(2024, 3, 1), 80));
    BodyStore::save(331, QDate(), record(QDate(2024, 3, 5), 78.5));
    BodyStore::save(331, QDate(), record(QDate(2024, 3, 9), 0));  // not weighed that day
    BodyStore::save(332, QDate(), record(QDate(2024, 4, 1), 95));
    GetCurrentWeight(weight);
    QCOMPARE(weight, 78.5f);
}

// Converting to "P" turns kilograms into pounds and centimetres into inches: 80 kg becomes
// 176.369808 and 90 cm becomes 35.433071 (90 / 2.54). BMI, body fat, date and picture stay as they
// were. Converting back with "M" restores 80, 90 and the neck's 38 to within 1e-9.
void TestBodyLogic::unitSwitchConvertsSavedRowsBothWays()
{
    BodyStore::Record r = record(QDate(2024, 3, 1), 80, 90);
    r.bmi = 24.66;
    r.bodyFat = 19.43;
    // Slot 9 is the value read back from the Neck column by the query below.
    r.measurements[9] = 38;
    BodyStore::save(331, QDate(), r, BodyStore::Picture::Set, QByteArray("pic"));
    BodyStore::save(332, QDate(), record(QDate(2024, 3, 1), 80, 90));
    // Reads the one row of diet 331 as Weight, Waist, Neck, BMI, BodyFat, TheDate and BodyPicture.
    // Each call runs a fresh query, so it sees the table after the latest conversion.
    auto row = [] {
        QSqlQuery q =
            Db::run(QStringLiteral("SELECT Weight, Waist, Neck, BMI, BodyFat, TheDate, BodyPicture "
                                   "FROM BODY_MEASUREMENTS WHERE Diet_Code = 331"));
        Db::next(q);
        return QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)};
    };
    DietStore::convertBodyMeasurements(331, QStringLiteral("P"));
    QVariantList imperial = row();
    QCOMPARE(QString::number(imperial[0].toDouble(), 'f', 6), QStringLiteral("176.369808"));
    QCOMPARE(QString::number(imperial[1].toDouble(), 'f', 6), QStringLiteral("35.433071"));
    QCOMPARE(imperial[3].toDouble(), 24.66);
    QCOMPARE(imperial[4].toDouble(), 19.43);
    QCOMPARE(imperial[5].toString(), QStringLiteral("2024-03-01"));
    QCOMPARE(imperial[6].toByteArray(), QByteArray("pic"));
    DietStore::convertBodyMeasurements(331, QStringLiteral("M"));
    QVariantList metric = row();
    QVERIFY(qAbs(metric[0].toDouble() - 80) < 1e-9);
    QVERIFY(qAbs(metric[1].toDouble() - 90) < 1e-9);
    QVERIFY(qAbs(metric[2].toDouble() - 38) < 1e-9);
    // Another diet's rows are not touched.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT Weight FROM BODY_MEASUREMENTS WHERE Diet_Code = 332")).toDouble(), 80.0);
}

QTEST_MAIN(TestBodyLogic)
#include "tst_bodylogic.moc"
