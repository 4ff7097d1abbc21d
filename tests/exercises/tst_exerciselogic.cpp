// The exercise windows' arithmetic and guards, and the chooser's search, on the shipped rows.

#include <QtTest>

#include "ExerciseTestData.h"
#include "TestSupport.h"
#include "app/PublicRoutines.h"
#include "exercises/ExerciseCalc.h"
#include "exercises/ExerciseQuery.h"
#include "exercises/ExerciseStore.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Numbers.h"

using namespace TestSupport;
using namespace ExerciseTestData;

class TestExerciseLogic : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // Every test starts from the shipped database, and cleanup undoes what it stored.
    void init() { fixture.initShipped(); }
    void cleanup() { fixture.cleanup(); }

    void shippedDataMatches();
    void calories_data();
    void calories();
    void distanceNeedsUsableValues_data();
    void distanceNeedsUsableValues();
    void coefficient_data();
    void coefficient();
    void coefficientRefusesZero();
    void shortForm_data();
    void shortForm();
    void boxChecks_data();
    void boxChecks();
    void journalCalories_data();
    void journalCalories();
    void minutesFitTheJournal_data();
    void minutesFitTheJournal();
    void guards_data();
    void guards();
    void saveInsertsOrUpdates();
    void searchBindsWhatWasTyped_data();
    void searchBindsWhatWasTyped();
    void conditions_data();
    void conditions();
};

void TestExerciseLogic::shippedDataMatches()
{
    // The shipped data holds 599 exercises and 17 groups, the highest group code is 23 ("Other"),
    // and every exercise's group exists.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY")), 599);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_GROUP")), 17);
    QCOMPARE(count(QStringLiteral("SELECT MAX(Exercise_GrpCd) FROM EX_GROUP")), 23);
    QCOMPARE(Db::scalar(QStringLiteral("SELECT Exercise_GroupDesc FROM EX_GROUP WHERE Exercise_GrpCd = 23")).toString(),
             QStringLiteral("Other"));
    // Every exercise is in a group, so the chooser lists them all.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY JOIN EX_GROUP ON Ex_GrpCd = Exercise_GrpCd")),
             599);
    // The first code given to a new exercise is 612.
    QCOMPARE(ExerciseStore::insertExercise(QStringLiteral("New one"), 23, 2.0), 612);
}

void TestExerciseLogic::calories_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("system");
    QTest::addColumn<float>("minutes");
    QTest::addColumn<float>("mets");
    QTest::addColumn<QString>("shown");
    // The rows fit kcal = kg x METs x hours, shown to one decimal: 70 x 8 x 0.5 = 280.0, 65 x 3.5
    // x 0.75 = 170.625 shown as 170.6, and half a minute gives 70 x 8 x 0.5 / 60 = 4.67, shown as
    // 4.7.
    QTest::newRow("70 kg, 30 min, 8") << "70"
                                      << "M" << 30.0f << 8.0f << "280.0";
    QTest::newRow("65 kg, 45 min, 3.5") << "65"
                                        << "M" << 45.0f << 3.5f << "170.6";
    QTest::newRow("half a minute") << "70"
                                   << "M" << 0.5f << 8.0f << "4.7";
    // 160 lb under "P" converts to about 72.57 kg, and 72.57 x 8 x 0.5 gives 290.3.
    QTest::newRow("160 lb") << "160.00"
                            << "P" << 30.0f << 8.0f << "290.3";
    // ".00" parses as a weight of 0, which is accepted and burns 0.0.
    QTest::newRow("weight 0") << ".00"
                              << "M" << 30.0f << 8.0f << "0.0";
}

void TestExerciseLogic::calories()
{
    QFETCH(QString, weight);
    QFETCH(QString, system);
    QFETCH(float, minutes);
    QFETCH(float, mets);
    QFETCH(QString, shown);
    // The weight must parse in every row; an empty optional would fail the QVERIFY before any
    // calories are computed.
    const std::optional<double> kg = ExerciseCalc::kilograms(weight, system);
    QVERIFY(kg);
    QCOMPARE(ExerciseCalc::caloriesText(ExerciseCalc::calories(*kg, minutes, mets)), shown);
}

void TestExerciseLogic::distanceNeedsUsableValues_data()
{
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("pace");
    QTest::addColumn<bool>("usable");
    // A distance and a pace are usable when both are numeric, the distance is not negative and the
    // pace is above zero.
    QTest::newRow("5 at 10") << "5"
                             << "10" << true;
    // No distance burns nothing in the calorie panel; the calculator has no time to divide by.
    QTest::newRow("distance 0") << "0"
                                << "10" << true;
    QTest::newRow("pace 0") << "5"
                            << "0" << false;
    QTest::newRow("negative pace") << "5"
                                   << "-2" << false;
    QTest::newRow("negative distance") << "-5"
                                       << "10" << false;
    QTest::newRow("empty pace") << "5"
                                << "" << false;
    QTest::newRow("letters") << "abc"
                             << "10" << false;
}

void TestExerciseLogic::distanceNeedsUsableValues()
{
    QFETCH(QString, distance);
    QFETCH(QString, pace);
    QFETCH(bool, usable);
    QCOMPARE(bool(ExerciseCalc::minutesForDistance(distance, pace)), usable);
    // Hours additionally need a non-zero distance; minutes accept a distance of 0.
    QCOMPARE(bool(ExerciseCalc::hoursForDistance(distance, pace)), usable && distance != QLatin1String("0"));
}

void TestExerciseLogic::coefficient_data()
{
    QTest::addColumn<double>("calories");
    QTest::addColumn<float>("weight");
    QTest::addColumn<QString>("system");
    QTest::addColumn<float>("hours");
    QTest::addColumn<QString>("shown");
    // The rows fit calories / (kg x hours): 300 / (70 x 0.5) = 8.57, shown as 8.6. 154 lb is about
    // 69.85 kg, which gives 8.59, also 8.6.
    QTest::newRow("70 kg") << 300.0 << 70.0f << "M" << 0.5f << "8.6";
    QTest::newRow("154 lb") << 300.0 << 154.0f << "P" << 0.5f << "8.6";
    // 300 / (69.85 x 0.8) = 5.37, shown as 5.4. For 180 lb, about 81.65 kg: 250 / (81.65 x 0.75) =
    // 4.08, shown as 4.1.
    QTest::newRow("4 miles at 5") << 300.0 << 154.0f << "P" << 0.8f << "5.4";
    QTest::newRow("180 lb") << 250.0 << 180.0f << "P" << 0.75f << "4.1";
    QTest::newRow("no calories") << 0.0 << 70.0f << "M" << 0.5f << "0.0";
}

void TestExerciseLogic::coefficient()
{
    QFETCH(double, calories);
    QFETCH(float, weight);
    QFETCH(QString, system);
    QFETCH(float, hours);
    QFETCH(QString, shown);
    // Pounds are converted with the calculator's own factor, in float, as the windows do.
    const float kg = ExerciseCalc::isMetric(system) ? weight : weight * ExerciseCalc::kKgmsPerLb;
    QCOMPARE(ExerciseCalc::coefficientText(ExerciseCalc::coefficient(calories, kg, hours)), shown);
}

void TestExerciseLogic::coefficientRefusesZero()
{
    // Either zero divisor, the weight or the hours, throws an AppError with the division-by-zero
    // number and text instead of returning a value.
    for (const auto& [kg, hours] : {std::pair{0.0f, 0.5f}, std::pair{70.0f, 0.0f}}) {
        try {
            ExerciseCalc::coefficient(300, kg, hours);
            QFAIL("a zero divisor gave a coefficient");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrNo::DivisionByZero);
            QCOMPARE(e.description(), QStringLiteral("Division by zero"));
        }
    }
}

void TestExerciseLogic::shortForm_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("written");
    // shortForm drops a trailing ".0" and leaves any other decimal as shown.
    QTest::newRow("8.6") << "8.6"
                         << "8.6";
    QTest::newRow("8.0") << "8.0"
                         << "8";
    QTest::newRow("0.0") << "0.0"
                         << "0";
    QTest::newRow("12.5") << "12.5"
                          << "12.5";
}

void TestExerciseLogic::shortForm()
{
    QFETCH(QString, shown);
    QFETCH(QString, written);
    QCOMPARE(ExerciseCalc::shortForm(shown), written);
}

void TestExerciseLogic::boxChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("notNegative");
    QTest::addColumn<QString>("aboveZero");
    // The messages carry a ",1" suffix, and an empty string means the box passes. Not-negative
    // accepts 0, while above-zero refuses it as not positive.
    const QString numeric = QStringLiteral("Entry must be numeric.,1");
    const QString positive = QStringLiteral("Entry must be positive.,1");
    QTest::newRow("5") << "5"
                       << ""
                       << "";
    QTest::newRow("0") << "0"
                       << "" << positive;
    QTest::newRow("-1") << "-1" << positive << positive;
    QTest::newRow("empty") << "" << numeric << numeric;
    QTest::newRow("letters") << "abc" << numeric << numeric;
    const QString tooLarge = QStringLiteral("Entry is too large.,1");
    // 1e39 lies beyond the largest single-precision value, 3.4028e38, so it is too large, while
    // 3.4e38 still fits.
    QTest::newRow("beyond single precision") << "1e39" << tooLarge << tooLarge;
    QTest::newRow("largest single") << "3.4e38"
                                    << ""
                                    << "";
}

void TestExerciseLogic::boxChecks()
{
    QFETCH(QString, text);
    QFETCH(QString, notNegative);
    QFETCH(QString, aboveZero);
    QCOMPARE(ExerciseCalc::checkNotNegative(text), notNegative);
    QCOMPARE(ExerciseCalc::checkAboveZero(text), aboveZero);
}

void TestExerciseLogic::journalCalories_data()
{
    QTest::addColumn<double>("calories");
    QTest::addColumn<int>("stored");  // -1: the column cannot hold them
    // The journal keeps calories as a 16-bit whole number, rounded half to even: 163.6 becomes 164
    // and 162.5 becomes 162.
    QTest::newRow("359.2") << 359.2 << 359;
    QTest::newRow("163.6") << 163.6 << 164;
    QTest::newRow("half to even") << 162.5 << 162;
    QTest::newRow("largest") << 32767.0 << 32767;
    QTest::newRow("just below a half") << 32767.4 << 32767;
    // 32767.5 rounds to 32768, which is one past the qint16 maximum, so nothing is returned.
    // -32768.6 likewise rounds to -32769.
    QTest::newRow("rounds beyond") << 32767.5 << -1;
    QTest::newRow("smallest") << -32768.0 << -32768;
    QTest::newRow("below") << -32768.6 << -1;
    QTest::newRow("far beyond") << 1e30 << -1;
}

void TestExerciseLogic::journalCalories()
{
    QFETCH(double, calories);
    QFETCH(int, stored);
    const std::optional<qint16> whole = ::journalCalories(calories);
    QCOMPARE(whole ? int(*whole) : -1, stored);
}

// The minutes of an entry pass while the calories shown for them, made whole, fit the journal.
void TestExerciseLogic::minutesFitTheJournal_data()
{
    QTest::addColumn<double>("weightKg");
    QTest::addColumn<float>("mets");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("message");
    const QString tooLarge = QStringLiteral("Entry is too large.,1");
    // 151 kg at 7 METs burn 17.6167 kcal a minute.
    QTest::newRow("exactly 32767.0") << 151.0 << 7.0f << "1860"
                                     << "";
    QTest::newRow("a minute more") << 151.0 << 7.0f << "1861" << tooLarge;
    // 72 kg at 8 METs burn 9.6 kcal a minute.
    QTest::newRow("shows 32767.4") << 72.0 << 8.0f << "3413.27"
                                   << "";
    QTest::newRow("shows 32767.5") << 72.0 << 8.0f << "3413.28" << tooLarge;
    QTest::newRow("beyond single precision") << 72.0 << 8.0f << "1e39" << tooLarge;
    // 3.4e38 minutes fit a single but the calories do not fit the journal; 0 minutes are refused
    // before any calories are reckoned.
    QTest::newRow("largest single") << 72.0 << 8.0f << "3.4e38" << tooLarge;
    QTest::newRow("0") << 72.0 << 8.0f << "0"
                       << "Entry must be positive.,1";
}

void TestExerciseLogic::minutesFitTheJournal()
{
    QFETCH(double, weightKg);
    QFETCH(float, mets);
    QFETCH(QString, minutes);
    QFETCH(QString, message);
    QCOMPARE(ExerciseCalc::checkMinutes(minutes, weightKg, mets), message);
    // An exercise without a MET value burns nothing that counts.
    if (message != QLatin1String("Entry is too large.,1") || Numbers::fitsSingle(minutes.toDouble()))
        QCOMPARE(ExerciseCalc::checkMinutes(minutes, weightKg, std::nullopt),
                 message == QLatin1String("Entry must be positive.,1") ? message : QString());
}

void TestExerciseLogic::guards_data()
{
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<bool>("unchangeable");
    QTest::addColumn<bool>("undeletable");
    // Shipped codes up to 606 can be neither changed nor deleted. 607 to 611 cannot be changed but
    // can be deleted, and 612 or an unstored record is open to both.
    QTest::newRow("1") << QVariant(1) << true << true;
    QTest::newRow("606") << QVariant(606) << true << true;
    QTest::newRow("607") << QVariant(607) << true << false;
    QTest::newRow("611") << QVariant(611) << true << false;
    QTest::newRow("612") << QVariant(612) << false << false;
    QTest::newRow("not stored") << QVariant() << false << false;
}

void TestExerciseLogic::guards()
{
    QFETCH(QVariant, code);
    QFETCH(bool, unchangeable);
    QFETCH(bool, undeletable);
    QCOMPARE(ExerciseStore::isUnchangeable(code), unchangeable);
    QCOMPARE(ExerciseStore::isUndeletable(code), undeletable);
}

void TestExerciseLogic::saveInsertsOrUpdates()
{
    auto row = [](qint32 code) {
        return Db::scalar(QStringLiteral("SELECT Ex_Desc || '/' || Ex_GrpCd || '/' || METS FROM EX_DICTIONARY "
                                         "WHERE Exercise_Cd = ?"),
                          {code})
            .toString();
    };
    // Without a code, saving inserts and returns the new code along with the parsed METs.
    ExerciseStore::ExerciseSave save;
    save.name = QStringLiteral("Rowing, gentle");
    save.group = 23;
    save.metsText = QStringLiteral("3.5");
    const ExerciseStore::ExerciseSaved inserted = ExerciseStore::saveExercise(save);
    QCOMPARE(inserted.mets, 3.5);
    QCOMPARE(row(inserted.code), QStringLiteral("Rowing, gentle/23/3.5"));

    // With the code set, the same row is updated instead. The stored 7 reads back as "7.0" because
    // METS is concatenated as a real.
    save.code = inserted.code;
    save.name = QStringLiteral("Rowing, brisk");
    save.metsText = QStringLiteral("7");
    const qint32 before = Db::scalar(QStringLiteral("SELECT count(*) FROM EX_DICTIONARY")).toInt();
    QCOMPARE(ExerciseStore::saveExercise(save).code, inserted.code);
    QCOMPARE(row(inserted.code), QStringLiteral("Rowing, brisk/23/7.0"));

    // A MET value that is no number writes nothing.
    save.name = QStringLiteral("Never stored");
    save.metsText = QStringLiteral("fast");
    // A bad METs text throws on both the update and the insert path. The row keeps its earlier
    // values and the row count is unchanged.
    QVERIFY_THROWS_EXCEPTION(AppError, ExerciseStore::saveExercise(save));
    save.code = QVariant();
    QVERIFY_THROWS_EXCEPTION(AppError, ExerciseStore::saveExercise(save));
    QCOMPARE(row(inserted.code), QStringLiteral("Rowing, brisk/23/7.0"));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM EX_DICTIONARY")).toInt(), before);
}

void TestExerciseLogic::searchBindsWhatWasTyped_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("where");
    // Each `where` is a hand-written reference query over the shipped rows. The typed text is
    // matched as a prefix, ignoring case, and a leading % matches anywhere.
    QTest::newRow("prefix, any case") << "RUN"
                                      << "Ex_Desc LIKE 'run%'";
    QTest::newRow("anywhere") << "%dance"
                              << "Ex_Desc LIKE '%dance%'";
    QTest::newRow("apostrophe") << "Circuit exercise routines at a women's"
                                << "Ex_Desc LIKE 'Circuit exercise routines at a women''s%'";
    // "_" stands for one character; in the reference query the apostrophe is doubled.
    QTest::newRow("one character") << "W_lking"
                                   << "Ex_Desc LIKE 'w_lking%'";
    // "#" stands for one digit, which the reference writes as a GLOB class.
    QTest::newRow("digit") << "Running, #"
                           << "Ex_Desc GLOB 'Running, [0-9]*'";
    // The injection text must match no exercise at all, so its reference condition is "0".
    QTest::newRow("injection") << "x') OR 1=1 --"
                               << "0";
}

void TestExerciseLogic::searchBindsWhatWasTyped()
{
    QFETCH(QString, pattern);
    QFETCH(QString, where);
    ExerciseQuery::Settings settings;
    settings.namePattern = pattern;
    settings.weightKg = 70;
    const int expected = count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE ") + where);
    QCOMPARE(ExerciseQuery::search(settings).size(), expected);
    // Every other row must match at least one shipped exercise, so an empty search cannot pass by
    // accident.
    QVERIFY(where == QLatin1String("0") || expected > 0);
    const Db::SortedList list = ExerciseQuery::statement(settings);
    // The typed text appears in none of the built statement's columns, from or order parts.
    QVERIFY(!(list.columns + list.from + list.order).contains(pattern));
}

void TestExerciseLogic::conditions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("op");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("where");
    const int mets = int(ExerciseQuery::FilterKind::Mets);
    const int calories = int(ExerciseQuery::FilterKind::Calories);
    // The op numbers map as the rows show: 4 ">=", 1 "<", 5 no METs, 6 all, 3 ">", 0 "=".
    QTest::newRow("METs >= 6") << mets << 4 << 6.0 << "METS >= 6";
    QTest::newRow("METs < 3") << mets << 1 << 3.0 << "METS < 3";
    QTest::newRow("METs N/A") << mets << 5 << 6.0 << "METS IS NULL";
    QTest::newRow("METs ALL") << mets << 6 << 6.0 << "METS >= 0 OR METS IS NULL";
    // Calorie conditions work on METs x weight x half an hour, 70 kg here.
    QTest::newRow("calories > 300") << calories << 3 << 300.0 << "METS * 70 * 0.5 > 300";
    // 7.5 METs at 70 kg burn 262.5 kcal in 30 minutes: listed as 262, compared unrounded.
    QTest::newRow("calories = rounded") << calories << 0 << 262.0 << "0";
    QTest::newRow("calories = unrounded") << calories << 0 << 262.5 << "METS = 7.5";
}

void TestExerciseLogic::conditions()
{
    QFETCH(int, kind);
    QFETCH(int, op);
    QFETCH(double, number);
    QFETCH(QString, where);
    // Exercise 612 gives a known calorie value, and 613 checks that an exercise without METs has a
    // NULL calorie column.
    addExercise(612, QStringLiteral("Test exercise"), 23, 7.5);
    addExercise(613, QStringLiteral("Test without METs"), 23, QVariant());
    ExerciseQuery::Settings settings;
    settings.kind = ExerciseQuery::FilterKind(kind);
    settings.op = op;
    settings.number = number;
    settings.weightKg = 70;
    const QList<QVariantList> rows = ExerciseQuery::search(settings);
    QCOMPARE(rows.size(), count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE ") + where));
    for (const QVariantList& row : rows) {
        if (row[ExerciseQuery::ColCode].toInt() == 612)
            QCOMPARE(row[ExerciseQuery::ColCalories].toDouble(), 262.0);  // 262.5, half to even
        if (row[ExerciseQuery::ColCode].toInt() == 613) QVERIFY(row[ExerciseQuery::ColCalories].isNull());
    }
}

QTEST_MAIN(TestExerciseLogic)
#include "tst_exerciselogic.moc"
