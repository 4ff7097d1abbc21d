// The diet profiles' logic and SQL without windows: goal arithmetic, units and height, field checks,
// the rules of tracked nutrients, and the stores' transactions.

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "diets/DietLogic.h"
#include "diets/DietStore.h"
#include "diets/TrackedNutrients.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Numbers.h"

using namespace DietLogic;

namespace {
// Fixed midnight on 1 February 2024; every start, goal and birth date below is derived from it, so
// the expected numbers never depend on the real clock.
const QDateTime kNow(QDate(2024, 2, 1), QTime(0, 0));

// Returns the first column of the first row, through Db::scalar. The tests use it to read back a
// single stored cell after a write.
QVariant cell(const QString& sql, const QVariantList& values = {}) { return Db::scalar(sql, values); }

// Builds a new diet the way New does, from newDietValues(kNow), and saves it through
// DietStore::saveDiet without setting a code. It returns the code the store assigned. With the
// shipped fixture the first such insert gets 332, as newDietDefaults checks.
qint32 insertDiet(const QVariantMap& overrides = {})
{
    QVariantMap values = newDietValues(kNow);
    // QVariantMap::insert replaces an existing key, so each override wins over the default of the
    // same name.
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it) values.insert(it.key(), it.value());
    DietStore::DietSave save;
    save.values = values;
    return DietStore::saveDiet(save);
}

// Nutrient codes in the order DietStore::nutrients() yields them. The tracked-nutrient tests read
// tick indexes and name positions against this order; index 0 is Alcohol and index 4 is Calcium.
QStringList shippedCodes()
{
    QStringList codes;
    for (const auto& row : DietStore::nutrients()) codes << row.code;
    return codes;
}
}  // namespace

// Each test starts from the shipped database: init() rebuilds it and cleanup() tears it down. That
// is why diet code 332 can be the first new row in several tests.
class TestDietLogic : public QObject {
    Q_OBJECT
    TestSupport::Fixture fixture;

private slots:
    // The C locale fixes the decimal point and short date format, so formatted numbers and the
    // goal sentence compare as literal text.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() { fixture.initShipped(); }
    void cleanup() { fixture.cleanup(); }

    void goalExamples_data();
    void goalExamples();
    void goalDivisionByZeroKeepsWhatWasDone();
    void cutLimit_data();
    void cutLimit();
    void heightSplitAndCompose_data();
    void heightSplitAndCompose();
    void unitSwitchOfScreenValues();
    void fieldChecks_data();
    void fieldChecks();
    void saveTimeCheck_data();
    void saveTimeCheck();
    void newDietDefaults();

    void tenthTickAndTopUp();
    void namesMustBeDistinctAndFilled();

    void saveWritesOnlyChangesAndRefusesStaleRows();
    void textInNumberColumnIsRefused();
    void editorSaveWritesWhatChanged();
    void unitSwitchConvertsJournalWithTheRowOnly();
    void defaultMarkMovesInOneTransaction();
    void trackedNutrientsSaveIsAllOrNothing();
    void journalFollowsTrackedNutrients();
};

// The row names pair a basis (current or starting weight) with a plan (by goal date or by weekly
// rate). Weekly loss and daily cut are compared as formatted text, and the reach date as days
// after kNow.
void TestDietLogic::goalExamples_data()
{
    QTest::addColumn<bool>("currentBasis");
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("starting");
    QTest::addColumn<double>("goal");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("goalInDays");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("weekly");
    QTest::addColumn<QString>("cut");
    QTest::addColumn<int>("reachInDays");
    QTest::addColumn<bool>("warn");
    // Woman of 1.65 m, 30.02 years, 80 kg now, 70 kg in 100 days, lightly active.
    QTest::newRow("current, by date") << true << true << "F"
                                      << "M" << 1.65 << 80.0 << 90.0 << 70.0 << 1.0 << 100 << 1319 << ".70"
                                      << "771.62" << 70 << false;
    // By rate: 10 kg at 1 kg a week reaches the goal in 70 days. The cut 1102.31 is a seventh of
    // about 7716.18 kcal per kg, the same factor that gives 0.1 kg a day = 771.62 in the row
    // above. At 80 kg (about 176 lb, not above 200) the cut limit is 1000, so this row warns and
    // the by-date row does not.
    QTest::newRow("current, by rate") << true << false << "F"
                                      << "M" << 1.65 << 80.0 << 90.0 << 70.0 << 1.0 << 100 << 989 << "1.00"
                                      << "1102.31" << 70 << true;
    // From the start: 25 to lose at 2 a week is 12.5 weeks, to even 12; 27 is 13.5, to even 14.
    QTest::newRow("original, by rate, 12.5 weeks") << false << false << "F"
                                                   << "M" << 1.65 << 80.0 << 95.0 << 70.0 << 2.0 << 100 << 77 << "2.00"
                                                   << "2204.62" << 84 << true;
    // Twice the 1 kg weekly rate doubles the daily cut to 2204.62, which is over the limit in both
    // rows, so both warn.
    QTest::newRow("original, by rate, 13.5 weeks") << false << false << "F"
                                                   << "M" << 1.65 << 80.0 << 97.0 << 70.0 << 2.0 << 100 << 104 << "2.00"
                                                   << "2204.62" << 98 << true;
}

// Feeds one row of goalExamples_data through computeGoal and compares the target, weekly loss,
// daily cut, reach date and warning. For the current-basis, by-date row it also checks the
// sentence shown to the user.
void TestDietLogic::goalExamples()
{
    QFETCH(bool, currentBasis);
    QFETCH(bool, byDate);
    QFETCH(QString, gender);
    QFETCH(QString, code);
    QFETCH(double, height);
    QFETCH(double, current);
    QFETCH(double, starting);
    QFETCH(double, goal);
    QFETCH(double, rate);
    QFETCH(int, goalInDays);
    QFETCH(int, target);
    QFETCH(QString, weekly);
    QFETCH(QString, cut);
    QFETCH(int, reachInDays);
    QFETCH(bool, warn);
    GoalInputs in;
    in.currentBasis = currentBasis;
    in.byDate = byDate;
    // Both activity factors get the same 1.325, so the rows hold whichever of the two computeGoal
    // reads.
    in.activity = in.recordActivity = 1.325f;
    in.currentWeight = float(current);
    in.startingWeight = starting;
    in.goalWeight = goal;
    in.weeklyRate = rate;
    in.now = kNow;
    in.startDate = kNow.date();
    in.goalDate = kNow.date().addDays(goalInDays);
    in.birthdate = kNow.date().addDays(-10957);  // 30.02 years of 365 days
    in.height = float(height);
    in.code = code;
    in.gender = gender;
    GoalOutcome out;
    computeGoal(in, out);
    // target and reachDate are optional results and are dereferenced here; every row expects both
    // to be filled.
    QCOMPARE(int(*out.target), target);
    // The "####.00" pattern drops the leading zero, so a weekly loss of 0.7 reads ".70".
    QCOMPARE(Numbers::format(out.lossPerDay * 7, QStringLiteral("####.00")), weekly);
    QCOMPARE(Numbers::format(out.caloriesToCut, QStringLiteral("####.00")), cut);
    QCOMPARE(kNow.date().daysTo(*out.reachDate), qint64(reachInDays));
    QCOMPARE(out.warn, warn);
    // goalSentence gets the same figures computeGoal produced. The date is rendered with the
    // default locale, which initTestCase set to C.
    if (currentBasis && byDate)
        QCOMPARE(
            goalSentence(true, in.goalDate, out.lossPerDay * 7, QStringLiteral("kgs/week"), out.caloriesToCut,
                         *out.target, *out.reachDate),
            QStringLiteral("In order to reach your goal weight by %1, you will need to lose .70 kgs/week or cut out "
                           "771.62 calories per day. Aim to consume 1319 kcal per day.")
                .arg(QLocale().toString(in.goalDate, QLocale::ShortFormat)));
}

void TestDietLogic::goalDivisionByZeroKeepsWhatWasDone()
{
    // A goal date that leaves no days, and a weekly rate of 0, never divide by zero: the goal is
    // flagged for adjusting, and a missing rate gives no reach date.
    GoalInputs in;
    in.activity = in.recordActivity = 1.325f;
    in.currentWeight = 80;
    in.startingWeight = 80;
    in.goalWeight = 70;
    in.weeklyRate = 1;
    in.now = kNow.addSecs(13 * 3600);  // past noon: tomorrow is 0 days away
    in.goalDate = kNow.date().addDays(1);
    in.startDate = kNow.date();
    in.birthdate = QDate(1990, 1, 1);
    in.height = 1.7f;
    in.code = QStringLiteral("M");
    in.gender = QStringLiteral("F");
    GoalOutcome out;
    computeGoal(in, out);
    // With no days left, the goal is flagged for adjusting. The cut stays 0, and the target falls
    // back to maintenance: bmr times activity, rounded half to even.
    QVERIFY(out.adjustGoal);
    QCOMPARE(out.caloriesToCut, 0.0f);
    QVERIFY(out.target);
    QCOMPARE(double(*out.target), Numbers::roundHalfEven(double(out.bmr * in.activity)));

    // Second case: a distant goal date but a weekly rate of 0. Nothing is flagged, a target is
    // still given, and the reach date is present but an invalid QDate rather than absent.
    in.goalDate = kNow.date().addDays(100);
    in.weeklyRate = 0;
    GoalOutcome second;
    computeGoal(in, second);
    QVERIFY(!second.adjustGoal);
    QVERIFY(second.target);
    QVERIFY(second.reachDate && !second.reachDate->isValid());
}

void TestDietLogic::cutLimit_data()
{
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("cut");
    QTest::addColumn<bool>("warn");
    // maintenance 2500; above 200 lb the limit is 5 kcal a pound, else 1000
    QTest::newRow("250 lb, cut 1100") << 250.0 << "P" << 1100 << false;
    // 250 lb is above 200, so the limit is 5 × 250 = 1250: a cut of 1100 passes and 1251 warns.
    QTest::newRow("250 lb, cut 1251") << 250.0 << "P" << 1251 << true;
    // 200 lb is not above 200, so the flat 1000 applies: 1100 warns, while exactly 1000 passes.
    QTest::newRow("200 lb, cut 1100") << 200.0 << "P" << 1100 << true;
    QTest::newRow("200 lb, cut 1000 (equal)") << 200.0 << "P" << 1000 << false;
    // In metric the weight is compared as pounds: 100 kg is about 220.46 lb, a limit of about
    // 1102.3, so 1102 passes and 1103 warns.
    QTest::newRow("100 kg, cut 1102") << 100.0 << "M" << 1102 << false;
    QTest::newRow("100 kg, cut 1103") << 100.0 << "M" << 1103 << true;
}

void TestDietLogic::cutLimit()
{
    QFETCH(double, weight);
    QFETCH(QString, code);
    QFETCH(int, cut);
    QFETCH(bool, warn);
    // The target is passed as 2500 minus the cut. The arguments 2000 and 1.25 multiply to the 2500
    // maintenance the comment above assumes.
    QCOMPARE(cutTooLarge(float(weight), qint16(2500 - cut), 2000.0f, 1.25f, code), warn);
}

void TestDietLogic::heightSplitAndCompose_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("part");
    QTest::addColumn<float>("composed");
    // Metric heights split into metres and centimetres. Imperial heights are decimal feet split
    // into feet and inches, for example 6.083333 = 6 + 1/12.
    QTest::newRow("metres") << 1.85 << "M"
                            << "1"
                            << "85" << 1.85f;
    // 0.996 m rounds to 100 cm, and that part is not carried into the whole metre. Composing 1 m
    // and 100 cm still gives 2.0.
    QTest::newRow("part not carried, metric") << 1.996 << "M"
                                              << "1"
                                              << "100" << 2.0f;
    QTest::newRow("6 ft 1 in") << 6.083333 << "P"
                               << "6"
                               << "1" << 6.083333f;
    // 0.99 ft is 11.88 in, which rounds to 12 and is not carried. Composing 5 ft and 12 in gives
    // 6.0.
    QTest::newRow("part not carried, imperial") << 5.99 << "P"
                                                << "5"
                                                << "12" << 6.0f;
}

void TestDietLogic::heightSplitAndCompose()
{
    QFETCH(double, height);
    QFETCH(QString, code);
    QFETCH(QString, whole);
    QFETCH(QString, part);
    QFETCH(float, composed);
    const auto parts = splitHeight(height, code);
    QVERIFY(parts);
    QCOMPARE(parts->whole, whole);
    QCOMPARE(parts->part, part);
    // composeHeight takes the unit text for the code, not the one-letter code that splitHeight
    // takes.
    QCOMPARE(composeHeight(whole.toDouble(), part.toDouble(), unitText(code)), composed);
    // A code other than M or P gives no split at all.
    QVERIFY(!splitHeight(height, QStringLiteral("X")));
}

void TestDietLogic::unitSwitchOfScreenValues()
{
    // Weights convert at about 2.2046 lb per kg and come back as two-decimal text with no leading
    // zero, so 1 lb gives ".45".
    QCOMPARE(convertedWeight(120, true), QStringLiteral("264.55"));
    QCOMPARE(convertedWeight(90, true), QStringLiteral("198.42"));
    QCOMPARE(convertedWeight(1, true), QStringLiteral("2.20"));
    QCOMPARE(convertedWeight(264.55f, false), QStringLiteral("120.00"));
    QCOMPARE(convertedWeight(1, false), QStringLiteral(".45"));
    // 1.85 m is about 6.07 ft, shown as 6 ft 1 in. 6 ft 1 in is 73 in = 185.42 cm, shown as 1 m
    // 85.
    QCOMPARE(convertedHeight(1, 85, true), std::make_pair(6, 1));
    QCOMPARE(convertedHeight(6, 1, false), std::make_pair(1, 85));
    // 1.52 m is about 4.987 ft: 4 ft and 11.84 in. The inches round to 12, and here they are
    // carried into 5 ft 0 in, unlike splitHeight.
    QCOMPARE(convertedHeight(1, 52, true), std::make_pair(5, 0));
}

// Each row names the checker to call, the text typed, the unit and the expected verdict. Messages
// are compared whole, including their trailing ",1". recompute is true only for a weight or rate
// that passed.
void TestDietLogic::fieldChecks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("recompute");
    const QString numeric = QStringLiteral("Entry must be numeric.,1");
    const QString positive = QStringLiteral("Entry must be positive.,1");
    const QString startKg = QStringLiteral("Please adjust startng weight to values between 40 and 300 kilos.,1");
    const QString startLb = QStringLiteral("Please adjust startng weight to values between 88 and 660 pounds.,1");
    const QString range = QStringLiteral("The height entered is not within the normal range.,1");
    const QString part = QStringLiteral("The height entered is not correct.,1");
    QTest::newRow("start: letters") << "start"
                                    << "abc"
                                    << "METRIC" << numeric << false;
    QTest::newRow("start: empty") << "start"
                                  << ""
                                  << "METRIC" << numeric << false;
    QTest::newRow("start: negative") << "start"
                                     << "-1"
                                     << "METRIC" << positive << false;
    // The starting-weight bounds are inclusive: 40 kg and 660 lb pass, while 39.9 and 300.1 kg and
    // 87 lb are refused.
    QTest::newRow("start: 40 kg") << "start"
                                  << "40"
                                  << "METRIC"
                                  << "" << true;
    QTest::newRow("start: 300.1 kg") << "start"
                                     << "300.1"
                                     << "METRIC" << startKg << false;
    QTest::newRow("start: 39.9 kg") << "start"
                                    << "39.9"
                                    << "METRIC" << startKg << false;
    QTest::newRow("start: 660 lb") << "start"
                                   << "660"
                                   << "IMPERIAL"
                                   << "" << true;
    QTest::newRow("start: 87 lb") << "start"
                                  << "87"
                                  << "IMPERIAL" << startLb << false;
    // With an empty unit no range applies, so even 5000 gets no message, but it does not recompute
    // either.
    QTest::newRow("start: other unit") << "start"
                                       << "5000"
                                       << ""
                                       << "" << false;
    // Each goal row is checked against a starting weight of "100". Equal passes, anything above is
    // refused, and the lower bounds (30 kg, 66 lb) are inclusive.
    QTest::newRow("goal: equal to start") << "goal"
                                          << "100"
                                          << "METRIC"
                                          << "" << true;
    QTest::newRow("goal: above start") << "goal"
                                       << "100.5"
                                       << "METRIC"
                                       << "Your goal weight should be less that your starting weight.,1" << false;
    QTest::newRow("goal: 30 kg") << "goal"
                                 << "30"
                                 << "METRIC"
                                 << "" << true;
    QTest::newRow("goal: 0 kg") << "goal"
                                << "0"
                                << "METRIC"
                                << "Please adjust your goal weight to be greater than 30 kilos.,1" << false;
    QTest::newRow("goal: 65 lb") << "goal"
                                 << "65"
                                 << "IMPERIAL"
                                 << "Please adjust your goal weight to be greater than 66 pounds.,1" << false;
    // A height whole part never asks for a recompute, even when it is in range. Metric must be
    // above 0 and below 3, imperial 3 ft is refused while 7 ft passes, and an empty unit is not
    // checked.
    QTest::newRow("whole: 2.99 m") << "whole"
                                   << "2.99"
                                   << "METRIC"
                                   << "" << false;
    QTest::newRow("whole: 3 m") << "whole"
                                << "3"
                                << "METRIC" << range << false;
    QTest::newRow("whole: 0 m") << "whole"
                                << "0"
                                << "METRIC" << range << false;
    QTest::newRow("whole: 3 ft") << "whole"
                                 << "3"
                                 << "IMPERIAL" << range << false;
    QTest::newRow("whole: 7 ft") << "whole"
                                 << "7"
                                 << "IMPERIAL"
                                 << "" << false;
    QTest::newRow("whole: 2 m, no unit") << "whole"
                                         << "2"
                                         << ""
                                         << "" << false;
    // The part is rounded half to even before the range check, so 0.5 becomes 0 and is refused,
    // while 1.5 becomes 2. Metric allows 1 to 99 cm and imperial at most 12 in.
    QTest::newRow("part: 0") << "part"
                             << "0"
                             << "METRIC" << part << false;
    QTest::newRow("part: 0.5 rounds to 0") << "part"
                                           << "0.5"
                                           << "METRIC" << part << false;
    QTest::newRow("part: 1.5 rounds to 2") << "part"
                                           << "1.5"
                                           << "IMPERIAL"
                                           << "" << false;
    QTest::newRow("part: 99 cm") << "part"
                                 << "99"
                                 << "METRIC"
                                 << "" << false;
    QTest::newRow("part: 100 cm") << "part"
                                  << "100"
                                  << "METRIC" << part << false;
    QTest::newRow("part: 13 in") << "part"
                                 << "13"
                                 << "IMPERIAL" << part << false;
    // A part beyond the 16-bit number it is read as is refused as too large, not reported as an error.
    const QString tooLarge = QStringLiteral("Entry is too large.,1");
    // 32767 still fits 16 bits, so it reaches the range check and gets the ordinary height
    // message. 40000 and 1e39 do not fit and are refused as too large.
    QTest::newRow("part: 32767 cm") << "part"
                                    << "32767"
                                    << "METRIC" << part << false;
    QTest::newRow("part: 40000 cm") << "part"
                                    << "40000"
                                    << "METRIC" << tooLarge << false;
    QTest::newRow("part: 1e39 in") << "part"
                                   << "1e39"
                                   << "IMPERIAL" << tooLarge << false;
    // The daily cut of a weekly rate must fit the 16-bit daily target: 32767 kcal.
    QTest::newRow("rate: 29.7 kg") << "rate"
                                   << "29.7"
                                   << "METRIC"
                                   << "" << true;
    QTest::newRow("rate: 29.8 kg") << "rate"
                                   << "29.8"
                                   << "METRIC" << tooLarge << false;
    // In pounds the factor is 3500 kcal: 65.5/7 × 3500 = 32750 fits, while 65.6 gives 32800.
    QTest::newRow("rate: 65.5 lb") << "rate"
                                   << "65.5"
                                   << "IMPERIAL"
                                   << "" << true;
    QTest::newRow("rate: 65.6 lb") << "rate"
                                   << "65.6"
                                   << "IMPERIAL" << tooLarge << false;
    QTest::newRow("rate: 1e39, no unit") << "rate"
                                         << "1e39"
                                         << "" << tooLarge << false;
    // A rate of 0 passes here and recomputes; the save-time check is what refuses it.
    QTest::newRow("rate: 0") << "rate"
                             << "0"
                             << "METRIC"
                             << "" << true;
    QTest::newRow("rate: negative") << "rate"
                                    << "-0.5"
                                    << "METRIC" << positive << false;
}

// Dispatches on the field column. Any name other than start, goal, whole or part falls through to
// the weekly-rate check.
void TestDietLogic::fieldChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, unit);
    QFETCH(QString, message);
    QFETCH(bool, recompute);
    Verdict verdict;
    if (field == QLatin1String("start"))
        verdict = checkStartingWeight(text, unit);
    else if (field == QLatin1String("goal"))
        verdict = checkGoalWeight(text, QStringLiteral("100"), unit);
    else if (field == QLatin1String("whole"))
        verdict = checkHeightWhole(text, unit);
    else if (field == QLatin1String("part"))
        verdict = checkHeightPart(text, unit);
    else
        verdict = checkWeeklyRate(text, unit);
    QCOMPARE(verdict.message, message);
    QCOMPARE(verdict.recompute, recompute);
}

void TestDietLogic::saveTimeCheck_data()
{
    // Missing::Required covers an empty name or a zero goal, and Missing::NotZero covers a zero
    // start, whole height or rate.
    QTest::addColumn<QStringList>("fields");  // name, start, goal, height, whole, rate
    QTest::addColumn<int>("missing");
    QTest::newRow("all filled") << QStringList{"A", "80", "70", "1.7", "1", "1"} << int(Missing::None);
    QTest::newRow("empty name and zero goal") << QStringList{"", "80", "0", "1.7", "1", "1"} << int(Missing::Required);
    // Start and goal are both zero here, yet NotZero is returned, so the zero-start check outranks
    // the zero-goal one.
    QTest::newRow("zero start") << QStringList{"A", "0", "0", "1.7", "1", "1"} << int(Missing::NotZero);
    QTest::newRow("zero goal") << QStringList{"A", "80", "0", "1.7", "1", "1"} << int(Missing::Required);
    QTest::newRow("zero whole height") << QStringList{"A", "80", "70", "0.85", "0", "1"} << int(Missing::NotZero);
    QTest::newRow("zero rate") << QStringList{"A", "80", "70", "1.7", "1", "0"} << int(Missing::NotZero);
}

void TestDietLogic::saveTimeCheck()
{
    QFETCH(QStringList, fields);
    QFETCH(int, missing);
    QCOMPARE(int(validateForSave(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5])), missing);
    // Text that is not a number is not reported as a Missing value; validateForSave throws
    // AppError.
    QVERIFY_THROWS_EXCEPTION(AppError, validateForSave(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"),
                                                       QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")));
}

// Defaults are derived from the given moment.
void TestDietLogic::newDietDefaults()
{
    const QVariantMap values = newDietValues(QDateTime(QDate(2024, 2, 29), QTime(15, 30)));
    // Counting back 21 years from the leap day 29 February 2024 lands on 28 February 2003, and the
    // goal date one year ahead lands on 28 February 2025.
    QCOMPARE(values.value(QStringLiteral("Birthdate")).toString(), QStringLiteral("2003-02-28"));
    QCOMPARE(values.value(QStringLiteral("Goal_Date")).toString(), QStringLiteral("2025-02-28"));
    QCOMPARE(values.value(QStringLiteral("Starting_Date")).toString(), QStringLiteral("2024-02-29"));
    QVERIFY(values.value(QStringLiteral("Diet_Name")).toString().startsWith(QStringLiteral("My Diet - ")));
    QCOMPARE(values.value(QStringLiteral("Nutrient9")).toString(), QStringLiteral("Riboflavin"));
    // What New prepares the table accepts as it is.
    const qint32 code = insertDiet();
    QCOMPARE(code, 332);
    QCOMPARE(cell(QStringLiteral("SELECT \"Default\" FROM DIETS WHERE Diet_Code = 332")).toInt(), 0);
}

// Forty-two boxes, with energy always ticked. Ticked here: energy, 3, 20 and 30.
void TestDietLogic::tenthTickAndTopUp()
{
    using namespace TrackedNutrients;
    QList<bool> ticked(42, false);
    ticked[kEnergyIndex] = true;
    for (int i : {20, 3, 30}) ticked[i] = true;
    // The box given up is the lowest ticked one, skipping both energy and the box just ticked: for
    // 3 that is 20, for 20 it is 3.
    QCOMPARE(boxToGiveUp(ticked, 3), 20);  // the lowest other than the new one and energy
    QCOMPARE(boxToGiveUp(ticked, 20), 3);

    QList<bool> onlyEnergy(42, false);
    onlyEnergy[kEnergyIndex] = true;
    // Top-up fills the lowest free boxes until ten are ticked including energy: nine with energy
    // alone, and six when four are ticked.
    const QList<int> added = topUp(onlyEnergy);
    QCOMPARE(added, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (int i : added) onlyEnergy[i] = true;
    // slotsFrom maps the ticked boxes other than energy to codes in index order, giving the nine
    // shipped codes at indexes 0 to 8.
    QCOMPARE(slotsFrom(shippedCodes(), onlyEnergy),
             QStringList({"Alcohol", "Alpha_Carot", "Beta_Carot", "Caffeine", "Calcium", "Carbohydrt", "Cholestrl",
                          "Copper", "Cryptoxanthin"}));
    QVERIFY(topUp(ticked).size() == 6);
}

void TestDietLogic::namesMustBeDistinctAndFilled()
{
    using namespace TrackedNutrients;
    // A whitespace-only name counts as blank. Duplicates are found ignoring case, and the message
    // quotes the later spelling.
    QCOMPARE(nameProblem({"A", "B", "C"}), QString());
    QCOMPARE(nameProblem({"A", "  ", "C"}), QStringLiteral("Nutrient name cannot be left blank.,1"));
    QVERIFY(nameProblem({"Vitamin C", "B", "vitamin c"}).contains(QStringLiteral("vitamin c")));
}

// saveDiet compares each loaded value with what is stored before writing. The sample diet's goal
// weight is 64, so the first save matches and writes 66.
void TestDietLogic::saveWritesOnlyChangesAndRefusesStaleRows()
{
    DietStore::DietSave save;
    save.code = 331;
    save.values = {{QStringLiteral("Goal_Weight"), 66.0}};
    save.loaded = {{QStringLiteral("Goal_Weight"), 64.0}};
    QCOMPARE(DietStore::saveDiet(save), 331);
    QCOMPARE(cell(QStringLiteral("SELECT Goal_Weight FROM DIETS WHERE Diet_Code = 331")).toDouble(), 66.0);

    // Another window moved the goal since the editor loaded it: the editor's old view is refused.
    Db::run(QStringLiteral("UPDATE DIETS SET Goal_Weight = 60 WHERE Diet_Code = 331"));
    save.values = {{QStringLiteral("Goal_Weight"), 70.0}, {QStringLiteral("Diet_Name"), QStringLiteral("Mine")}};
    save.loaded = {{QStringLiteral("Goal_Weight"), 66.0}, {QStringLiteral("Diet_Name"), QStringLiteral("Sample Diet")}};
    // The stored 60 no longer matches the loaded 66, so the whole save is refused. Diet_Name keeps
    // its old value too, showing the two columns are written together or not at all.
    QVERIFY_THROWS_EXCEPTION(AppError, DietStore::saveDiet(save));
    QCOMPARE(cell(QStringLiteral("SELECT Goal_Weight FROM DIETS WHERE Diet_Code = 331")).toDouble(), 60.0);
    QCOMPARE(cell(QStringLiteral("SELECT Diet_Name FROM DIETS WHERE Diet_Code = 331")).toString(),
             QStringLiteral("Sample Diet"));
}

void TestDietLogic::textInNumberColumnIsRefused()
{
    DietStore::DietSave save;
    save.code = 331;
    save.values = {{QStringLiteral("Starting_Weight"), QStringLiteral("abc")}};
    save.loaded = {{QStringLiteral("Starting_Weight"), 72.0}};
    // The typeof check shows the column still holds a real: the refused text was not stored in the
    // number column.
    QVERIFY_THROWS_EXCEPTION(AppError, DietStore::saveDiet(save));
    QCOMPARE(cell(QStringLiteral("SELECT typeof(Starting_Weight) FROM DIETS WHERE Diet_Code = 331")).toString(),
             QStringLiteral("real"));
}

void TestDietLogic::editorSaveWritesWhatChanged()
{
    // Diet 331 becomes the current diet. A journal weight of 80 lets the test see whether a save
    // converts it.
    TestSupport::useSampleDiet();
    Db::run(
        QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight) VALUES (331, '2024-01-10', 80)"));
    // Reads the stored row as column name to value, which is what an editor holds as its loaded
    // state.
    auto loaded = [] {
        QSqlQuery row = Db::run(QStringLiteral("SELECT * FROM DIETS WHERE Diet_Code = 331"));
        row.next();
        QVariantMap values;
        for (int i = 0; i < row.record().count(); ++i) values.insert(row.record().fieldName(i), row.value(i));
        return values;
    };
    QList<qint32> written;
    // Records each code saveFromEditor reports. It shows whether the callback ran, and only after
    // a write that succeeded.
    const auto note = [&written](qint32 code) { written << code; };

    // A stored diet writes the columns its fields changed, nothing else. The current diet's shared
    // state follows, with its target worked out again.
    DietStore::EditorRecord edit;
    edit.loaded = loaded();
    edit.record = edit.loaded;
    edit.record.insert(QStringLiteral("Diet_Name"), QStringLiteral("Renamed"));
    edit.record.insert(QStringLiteral("Goal_Weight"), 99.0);  // shown, but not changed by the fields
    edit.changed = {QStringLiteral("Diet_Name")};
    edit.chosenSystem = QStringLiteral("M");
    // A sentinel: if it changes, the current diet's target was worked out again.
    G().gDietCalories = 1;
    DietStore::EditorSaved saved = DietStore::saveFromEditor(edit, note);
    QCOMPARE(saved.code, 331);
    QCOMPARE(written, QList<qint32>{331});
    // Only columns listed in changed are written, so the goal weight stays 64.0 although the
    // record shows 99.
    QCOMPARE(cell(QStringLiteral("SELECT Diet_Name || '/' || Goal_Weight FROM DIETS WHERE Diet_Code = 331")).toString(),
             QStringLiteral("Renamed/64.0"));
    QCOMPARE(G().gDietName, QStringLiteral("Renamed"));
    QVERIFY(G().gDietCalories != 1);
    // Without a change of system the journal weight is not touched.
    QCOMPARE(cell(QStringLiteral("SELECT Weight FROM BODY_MEASUREMENTS")).toDouble(), 80.0);

    // A switch of system converts the journal with the row, against the table's system.
    edit.loaded = loaded();
    edit.record = edit.loaded;
    edit.record.insert(QStringLiteral("Measurement_Sys"), QStringLiteral("P"));
    // The editor's boxes, converted by the switch, as its Save hands them over.
    edit.record.insert(QStringLiteral("Starting_Weight"), 158.73);
    edit.record.insert(QStringLiteral("Goal_Weight"), 141.1);
    edit.record.insert(QStringLiteral("Height"), 5.51);
    edit.changed = {QStringLiteral("Measurement_Sys")};
    edit.chosenSystem = QStringLiteral("P");
    DietStore::saveFromEditor(edit, note);
    // The stored system was M and P was chosen, so the journal weight is converted to pounds in
    // the same save, and the shared measurement system follows.
    QCOMPARE(cell(QStringLiteral("SELECT Weight FROM BODY_MEASUREMENTS")).toDouble(), 80 * 2.2046226);
    QCOMPARE(G().gMeasurementSys, QStringLiteral("P"));

    // A new diet is inserted whole; the current diet's shared state is left alone.
    DietStore::EditorRecord fresh;
    fresh.record = newDietValues(kNow);
    // A null Diet_Code makes this an insert; the store assigns 332.
    fresh.record.insert(QStringLiteral("Diet_Code"), QVariant());
    fresh.record.insert(QStringLiteral("Diet_Name"), QStringLiteral("Fresh"));
    fresh.chosenSystem = QStringLiteral("M");
    G().gDietCalories = 1;
    saved = DietStore::saveFromEditor(fresh, note);
    QCOMPARE(saved.code, 332);
    QCOMPARE(written.last(), 332);
    QCOMPARE(cell(QStringLiteral("SELECT Diet_Name || '/' || Height FROM DIETS WHERE Diet_Code = 332")).toString(),
             QStringLiteral("Fresh/1.85"));
    // Saving a diet other than the current one leaves the shared name and the calorie sentinel
    // alone, and gives no message.
    QCOMPARE(G().gDietName, QStringLiteral("Renamed"));
    QCOMPARE(G().gDietCalories, qint16(1));
    QVERIFY(saved.message.isEmpty());

    // A refused write runs nothing after it.
    written.clear();
    edit.loaded = loaded();
    edit.record = edit.loaded;
    edit.record.insert(QStringLiteral("Diet_Name"), QString());
    edit.changed = {QStringLiteral("Diet_Name")};
    // The empty name is refused before any callback or shared state is touched.
    QVERIFY_THROWS_EXCEPTION(AppError, DietStore::saveFromEditor(edit, note));
    QVERIFY(written.isEmpty());
    QCOMPARE(G().gDietName, QStringLiteral("Renamed"));
}

void TestDietLogic::unitSwitchConvertsJournalWithTheRowOnly()
{
    // Journal rows for two diets, with weight in kg, waist in cm, and a BMI.
    Db::run(
        QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight, Waist, BMI) VALUES "
                       "(331, '2024-01-10', 80, 90, 25), (332, '2024-01-10', 80, 90, 25)"));
    DietStore::DietSave save;
    save.code = 331;
    save.values = {{QStringLiteral("Measurement_Sys"), QStringLiteral("P")},
                   {QStringLiteral("Diet_Name"), QString("")}};
    save.loaded = {{QStringLiteral("Measurement_Sys"), QStringLiteral("M")},
                   {QStringLiteral("Diet_Name"), QStringLiteral("Sample Diet")}};
    save.convertJournalTo = QStringLiteral("P");
    // The journal conversion belongs to the same transaction as the row, so the refused name
    // leaves weight 80 unconverted.
    QVERIFY_THROWS_EXCEPTION(AppError, DietStore::saveDiet(save));  // an empty name is refused
    QCOMPARE(cell(QStringLiteral("SELECT Weight FROM BODY_MEASUREMENTS WHERE Diet_Code = 331")).toDouble(), 80.0);

    save.values.remove(QStringLiteral("Diet_Name"));
    save.loaded.remove(QStringLiteral("Diet_Name"));
    DietStore::saveDiet(save);
    QSqlQuery row =
        Db::run(QStringLiteral("SELECT Weight, Waist, BMI FROM BODY_MEASUREMENTS WHERE Diet_Code = ?"), {331});
    QVERIFY(row.next());
    // Weight is multiplied by 2.2046226 and waist divided by 2.54, while BMI is unitless and kept.
    // Diet 332's row is untouched.
    QCOMPARE(row.value(0).toDouble(), 80 * 2.2046226);
    QCOMPARE(row.value(1).toDouble(), 90 / 2.54);
    QCOMPARE(row.value(2).toDouble(), 25.0);
    QCOMPARE(cell(QStringLiteral("SELECT Weight FROM BODY_MEASUREMENTS WHERE Diet_Code = 332")).toDouble(), 80.0);
}

void TestDietLogic::defaultMarkMovesInOneTransaction()
{
    const qint32 second = insertDiet();
    // Moves the default mark from 331 to the new diet, so exactly one row carries it afterwards.
    DietStore::setDefaultDiet(second, 331);
    QCOMPARE(cell(QStringLiteral("SELECT group_concat(Diet_Code) FROM DIETS WHERE \"Default\" = 1")).toString(),
             QString::number(second));
    // Marking a second row without clearing the first is refused and changes nothing.
    QVERIFY_THROWS_EXCEPTION(AppError, DietStore::setDefaultDiet(331, std::nullopt));
    QCOMPARE(cell(QStringLiteral("SELECT group_concat(Diet_Code) FROM DIETS WHERE \"Default\" = 1")).toString(),
             QString::number(second));
}

void TestDietLogic::trackedNutrientsSaveIsAllOrNothing()
{
    const QStringList codes = shippedCodes();
    QStringList names;
    for (const auto& row : DietStore::nutrients()) names << row.userName;
    // Nine slot codes; slot n receives slotCodes[n-1], so Nutrient2 becomes Iron.
    const QStringList slotCodes = {"Calcium", "Iron", "Protein", "Sodium", "Vit_C",
                                   "Water",   "Zinc", "Copper",  "Niacin"};

    // Two names trade places: allowed, although each is taken while the other is written.
    QStringList swapped = names;
    // Index 4 is Calcium, so Calcium takes the user name at index 18, and the other row takes
    // Calcium's. The save succeeds even though each name is briefly held by two rows.
    std::swap(swapped[4], swapped[18]);
    DietStore::saveTrackedNutrients(331, swapped, slotCodes);
    QCOMPARE(cell(QStringLiteral("SELECT User_Name FROM NUTRIENTS WHERE Nut_Name = 'Calcium'")).toString(), names[18]);
    QCOMPARE(cell(QStringLiteral("SELECT Nutrient2 FROM DIETS WHERE Diet_Code = 331")).toString(),
             QStringLiteral("Iron"));

    // A refused save writes no name and no slot.
    QStringList clash = swapped;
    clash[0] = clash[1];
    // The duplicate name refuses the whole save. Alcohol's name and the slots keep their swapped
    // values, although the default slot list differed.
    QVERIFY_THROWS_EXCEPTION(AppError, DietStore::saveTrackedNutrients(331, clash, DietLogic::defaultNutrients()));
    QCOMPARE(cell(QStringLiteral("SELECT User_Name FROM NUTRIENTS WHERE Nut_Name = 'Alcohol'")).toString(), swapped[0]);
    QCOMPARE(cell(QStringLiteral("SELECT Nutrient2 FROM DIETS WHERE Diet_Code = 331")).toString(),
             QStringLiteral("Iron"));
    // Energy and unknown codes never reach a slot (they become column names).
    QStringList bad = slotCodes;
    bad[0] = QStringLiteral("Energ_Kcal");
    QVERIFY_THROWS_EXCEPTION(AppError, DietStore::saveTrackedNutrients(331, swapped, bad));
    bad[0] = QStringLiteral("Calcium FROM ABBREV; --");
    QVERIFY_THROWS_EXCEPTION(AppError, DietStore::saveTrackedNutrients(331, swapped, bad));
    // An unknown diet code is refused as well.
    QVERIFY_THROWS_EXCEPTION(AppError, DietStore::saveTrackedNutrients(999, swapped, slotCodes));
}

void TestDietLogic::journalFollowsTrackedNutrients()
{
    // 90001 has energy, 10 g protein and 400 mg sodium per 100 g, and no calcium value. 90002 has
    // no energy and a cup of 240 g.
    Db::run(
        QStringLiteral("INSERT INTO ABBREV (NDB_No, Shrt_Desc, Energ_Kcal, Protein, Sodium, Calcium) VALUES "
                       "(90001, 'FOOD WITH ENERGY', 200, 10, 400, NULL), (90002, 'WATER-LIKE', 0, 0, 50, 2)"));
    Db::run(
        QStringLiteral("INSERT INTO WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt) VALUES (90002, 1, 1, 'cup', 240)"));
    const QString insert = QStringLiteral(
        "INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Seq_No, Unit_Amount, "
        "Calories_F, "
        "Nutrient1, Nutrient2, Nutrient3) VALUES (?, '2024-01-10', ?, 'B', ?, ?, ?, -1, -1, -1)");
    // Nutrient columns start at -1, so any row the recompute skips still shows -1.
    Db::run(insert, {331, 90001, 0, 1.5, 300});  // 150 g
    Db::run(insert, {331, 90002, 1, 2, 0});      // two cups, 480 g, no energy
    Db::run(insert, {331, 99999, 0, 1, 100});    // food gone: left alone
    Db::run(insert, {332, 90001, 0, 1, 200});    // another diet: left alone
    // Only the first three slots matter here: Protein, Sodium and Calcium fill Nutrient1 to
    // Nutrient3.
    DietStore::recomputeMealJournal(
        331, {"Protein", "Sodium", "Calcium", "Iron", "Zinc", "Water", "Vit_C", "Fiber_TD", "Niacin"});
    QSqlQuery rows =
        Db::run(QStringLiteral("SELECT Food_Code, Diet_Code, Nutrient1, Nutrient2, Nutrient3 FROM "
                               "MEAL_JOURNAL_CHILD ORDER BY Diet_Code, Food_Code"));
    QList<QVariantList> seen;
    while (rows.next()) seen << QVariantList{rows.value(0), rows.value(1), rows.value(2), rows.value(3), rows.value(4)};
    QCOMPARE(seen.size(), 4);
    // For a food with energy, grams come from calories: 300 kcal at 200 per 100 g is 150 g, so 10
    // × 1.5 = 15 g protein and 400 × 1.5 = 600 mg sodium.
    QCOMPARE(seen[0][2].toDouble(), 15.0);  // 10 g per 100 g x 300 kcal / 200 kcal
    QCOMPARE(seen[0][3].toDouble(), 600.0);
    QVERIFY(seen[0][4].isNull());            // no value recorded for the food
    // With no energy, grams come from the unit: 2 cups × 240 g = 480 g, so sodium is 50 × 4.8 =
    // 240 and calcium is 2 × 4.8 = 9.6.
    QCOMPARE(seen[1][3].toDouble(), 240.0);  // 50 mg per 100 g x 480 g
    QCOMPARE(seen[1][4].toDouble(), 9.6);
    QCOMPARE(seen[2][2].toDouble(), -1.0);  // food 99999 is not in ABBREV
    QCOMPARE(seen[3][2].toDouble(), -1.0);  // diet 332
}

QTEST_MAIN(TestDietLogic)
#include "tst_dietlogic.moc"
