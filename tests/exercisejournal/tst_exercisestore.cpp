// The exercise journal's storage: saving a day with its buffered entries (new days, date changes,
// taken dates, failed loads), deleting a day with its entries, the current weight, the sums, and the
// trend chart's rows and label steps.

#include <QtTest>

#include "TestSupport.h"
#include "app/BodyColumns.h"
#include "dateranges/DateRange.h"
#include "exercisejournal/ExerciseJournalStore.h"
#include "mealjournal/MealJournalStore.h"
#include "platform/Clock.h"
#include "platform/Database.h"

using namespace TestSupport;
namespace EJ = ExerciseJournal;

namespace {
// Two diet codes: rows under kOther sit beside kDiet's on the same dates, so each test also shows
// that the store keeps diets apart.
constexpr int kDiet = 331;
constexpr int kOther = 332;
constexpr int kRunning = 1;  // 14 METs
constexpr int kCycling = 2;  // 16 METs

// Every date the tests write or compare goes through Dates::toText, so the texts match those the
// store writes.
QString d(const QDate& date) { return Dates::toText(date); }

// Writes only the day's parent row; a day added this way has no entries until addStored gives it
// some.
void addDay(const QDate& day, int diet = kDiet)
{
    Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, ?)"), {diet, d(day)});
}

// Writes an entry straight into the stored child table, past the buffer; no parent row is needed,
// as the entries for the next day and for kOther in the tests below show.
void addStored(const QDate& day, int exercise, double minutes, QVariant calories, int diet = kDiet)
{
    Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, Unit_Amount, "
                           "Calories_F) VALUES (?, ?, ?, ?, ?)"),
            {diet, d(day), exercise, minutes, calories});
}

// "date:exercise:minutes:calories" of the diet's stored entries, in date and storing order.
QStringList stored(int diet = kDiet)
{
    // Ordering by rowid within a date keeps entries in the order they were stored, so the expected
    // lists compare exactly.
    QSqlQuery q = Db::run(QStringLiteral("SELECT TheDate, Exercise_Code, Unit_Amount, Calories_F FROM "
                                         "EXERCISE_JOURNAL_CHILD WHERE Diet_Code = ? ORDER BY TheDate, rowid"),
                          {diet});
    QStringList out;
    while (Db::next(q))
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    return out;
}

// Lists the diet's days through the store's own query; the date is read from its second column.
QStringList days(int diet = kDiet)
{
    QSqlQuery q = Db::run(EJ::daysQuery(), {diet});
    QStringList out;
    while (Db::next(q)) out << q.value(1).toString();
    return out;
}
}  // namespace

class TestExerciseStore : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        fixture.initShipped();
        // The fixed clock makes today 2024-05-20, which GetNextDate answers while the diet has no
        // day.
        Clock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(14, 30)));
        // The buffer is a temporary table private to the connection, so it is created again for
        // each test.
        EJ::CreateTempTable();
    }
    void cleanup()
    {
        Clock::reset();
        fixture.cleanup();
    }

    void nextDateFollowsTheLatestDayOrToday()
    {
        QCOMPARE(EJ::GetNextDate(kDiet), QDate(2024, 5, 20));
        addDay(QDate(2024, 3, 12));
        addDay(QDate(2024, 3, 2));
        addDay(QDate(2024, 4, 1), kOther);
        // The next date is the day after the diet's latest one: 2024-03-12 gives 2024-03-13,
        // although kOther has the later 2024-04-01 and the days were added out of order.
        QCOMPARE(EJ::GetNextDate(kDiet), QDate(2024, 3, 13));
        QVERIFY(EJ::CheckIfDateExists(kDiet, QDate(2024, 3, 12)));
        QVERIFY(!EJ::CheckIfDateExists(kDiet, QDate(2024, 4, 1)));
        // The span runs from the diet's earliest to its latest date; an unknown diet gives an
        // empty optional.
        const auto span = EJ::GetMaxMinDates(kDiet);
        QVERIFY(span);
        QCOMPARE(span->first, QDate(2024, 3, 2));
        QCOMPARE(span->last, QDate(2024, 3, 12));
        QVERIFY(!EJ::GetMaxMinDates(999));
    }

    void loadingADayCopiesItsEntriesOnly()
    {
        const QDate day(2024, 3, 12);
        addDay(day);
        addStored(day, kRunning, 30, 336);
        addStored(day, kCycling, 20, 300);
        addStored(day, kRunning, 10, 112);
        addStored(day.addDays(1), kRunning, 99, 999);
        addStored(day, kRunning, 77, 777, kOther);
        // Of the five stored entries only the three of kDiet on 2024-03-12 are copied, each with
        // its own Entry_Code in the buffer.
        EJ::PrepareTempTable(kDiet, day);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM EJTEMP")).toInt(), 3);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(DISTINCT Entry_Code) FROM EJTEMP WHERE TheDate = ?"), {d(day)})
                     .toInt(),
                 3);
        // The sums cover those three entries: calories 336 + 300 + 112 = 748 and minutes 30 + 20 +
        // 10 = 60.
        const EJ::DaySums sums = EJ::GetSums(kDiet, day);
        QCOMPARE(*sums.calories, 748.0);
        QCOMPARE(*sums.minutes, 60.0);
        // The buffer is private to the connection: the file holds no EJTEMP.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM main.sqlite_master WHERE name = 'EJTEMP'")).toInt(),
                 0);
    }

    // In every row 2024-03-10 stays as it was. A stored day loses its 20-minute cycling entry and
    // gains one of 45 minutes, under whichever date it is saved; a new day saves only its own
    // entry, so 2024-03-12 keeps both of its stored entries.
    void savingReplacesTheDaysEntriesUnderItsSavedDate_data()
    {
        QTest::addColumn<bool>("storedDay");
        QTest::addColumn<QDate>("saveAs");
        QTest::addColumn<QStringList>("expected");
        const QDate day(2024, 3, 12);
        QTest::newRow("stored day, same date")
            << true << day << QStringList{"2024-03-10:1:5:50", "2024-03-12:1:30:336", "2024-03-12:2:45:400"};
        QTest::newRow("stored day, new date")
            << true << QDate(2024, 3, 14)
            << QStringList{"2024-03-10:1:5:50", "2024-03-14:1:30:336", "2024-03-14:2:45:400"};
        QTest::newRow("new day") << false << QDate(2024, 3, 14)
                                 << QStringList{"2024-03-10:1:5:50", "2024-03-12:1:30:336", "2024-03-12:2:20:300",
                                                "2024-03-14:2:45:400"};
    }
    void savingReplacesTheDaysEntriesUnderItsSavedDate()
    {
        QFETCH(bool, storedDay);
        QFETCH(QDate, saveAs);
        QFETCH(QStringList, expected);
        const QDate day(2024, 3, 12);
        addDay(QDate(2024, 3, 10));
        addStored(QDate(2024, 3, 10), kRunning, 5, 50);
        addDay(day);
        addStored(day, kRunning, 30, 336);
        addStored(day, kCycling, 20, 300);
        addStored(day, kRunning, 30, 336, kOther);
        // open is the date the buffered rows carry while editing; it differs from saveAs only for
        // a stored day saved under a new date.
        QDate open = day;
        if (storedDay) {
            EJ::PrepareTempTable(kDiet, day);
            // The dialog deletes the cycling entry and adds another.
            const int cycling =
                Db::scalar(QStringLiteral("SELECT Entry_Code FROM EJTEMP WHERE Exercise_Code = ?"), {kCycling}).toInt();
            // The entry is removed by its buffer code, read back from EJTEMP.
            EJ::deleteEntry(cycling);
        } else {
            // New Date leaves the shown day's rows in the buffer; only the new date's are saved.
            EJ::PrepareTempTable(kDiet, day);
            open = saveAs;
        }
        EJ::addEntry(kDiet, open, kCycling, 45, 400);
        if (open != saveAs) {
            // Moves the buffered rows from the shown date to the new one, so saveDay finds them
            // under saveAs.
            EJ::redateBuffer(open, saveAs);
        }
        // The second argument is the date the day was loaded from; a null QDate marks a new day,
        // which replaces no stored date.
        QCOMPARE(EJ::saveDay(kDiet, storedDay ? day : QDate(), saveAs), EJ::SaveResult::Saved);
        QCOMPARE(stored(), expected);
        // kOther's entry on the same date survives every case.
        QCOMPARE(stored(kOther), QStringList{"2024-03-12:1:30:336"});
        QVERIFY(days().contains(d(saveAs)));
        // The loaded date stays a day unless a stored day was moved off it: only the stored-day,
        // new-date row loses 2024-03-12.
        QCOMPARE(days().contains(d(day)), !storedDay || saveAs == day);
    }

    void aTakenDateOrAFailedLoadWritesNothing()
    {
        const QDate day(2024, 3, 12);
        addDay(day);
        addDay(QDate(2024, 3, 13));
        addStored(day, kRunning, 30, 336);
        EJ::PrepareTempTable(kDiet, day);
        EJ::redateBuffer(day, QDate(2024, 3, 13));
        // 2024-03-13 is already a day of this diet, so the save is refused as DateTaken and the
        // stored entries are left alone.
        QCOMPARE(EJ::saveDay(kDiet, day, QDate(2024, 3, 13)), EJ::SaveResult::DateTaken);
        QCOMPARE(stored(), QStringList{"2024-03-12:1:30:336"});

        // A day whose entries could not be loaded is not saved: it would lose them.
        Db::run(QStringLiteral("DROP TABLE temp.EJTEMP"));
        // With the buffer table gone the load throws AppError.
        QVERIFY_THROWS_EXCEPTION(AppError, EJ::PrepareTempTable(kDiet, day));
        // A second failed load, after the buffer is created and dropped again, throws in the same
        // way.
        EJ::CreateTempTable();
        Db::run(QStringLiteral("DROP TABLE temp.EJTEMP"));
        QVERIFY_THROWS_EXCEPTION(AppError, EJ::PrepareTempTable(kDiet, day));
        // The buffer is recreated empty by hand so saveDay can reach its tables; it still throws,
        // since the day it would write was never loaded.
        Db::run(
            QStringLiteral("CREATE TEMP TABLE EJTEMP (Diet_Code INTEGER, Entry_Code INTEGER PRIMARY KEY, "
                           "TheDate TEXT, Exercise_Code INTEGER, Unit_Amount REAL, Calories_F INTEGER)"));
        QVERIFY_THROWS_EXCEPTION(AppError, EJ::saveDay(kDiet, day, QDate(2024, 3, 20)));
        QCOMPARE(stored(), QStringList{"2024-03-12:1:30:336"});
        // No day for 2024-03-20 appears and neither existing day changes.
        QCOMPARE(days(), (QStringList{"2024-03-12", "2024-03-13"}));
    }

    void aFailedInsertRollsTheDayBack()
    {
        const QDate day(2024, 3, 12);
        addDay(day);
        addStored(day, kRunning, 30, 336);
        EJ::PrepareTempTable(kDiet, day);
        // A buffered entry without minutes is refused by the stored table.
        Db::run(QStringLiteral("UPDATE EJTEMP SET Unit_Amount = NULL"));
        EJ::redateBuffer(day, QDate(2024, 3, 15));
        QVERIFY_THROWS_EXCEPTION(AppError, EJ::saveDay(kDiet, day, QDate(2024, 3, 15)));
        // The day keeps its old date and entry and no 2024-03-15 day is left, so the removal of
        // the old rows and the insert are undone together.
        QCOMPARE(days(), QStringList{"2024-03-12"});
        QCOMPARE(stored(), QStringList{"2024-03-12:1:30:336"});
    }

    void deletingADayDeletesItsEntries()
    {
        const QDate day(2024, 3, 12);
        addDay(day);
        addStored(day, kRunning, 30, 336);
        addDay(day, kOther);
        addStored(day, kRunning, 30, 336, kOther);
        // Removes kDiet's day and its entries for that date; kOther's day and entry on the same
        // date stay.
        EJ::deleteDay(kDiet, day);
        QVERIFY(days().isEmpty());
        QVERIFY(stored().isEmpty());
        QCOMPARE(stored(kOther).size(), 1);
    }

    void savedEntriesFeedTheMealJournalsPlanBox()
    {
        const QDate day(2024, 3, 12);
        // Entries buffered without any load are saved as a new day through the null QDate.
        EJ::addEntry(kDiet, day, kRunning, 30, 336);
        EJ::addEntry(kDiet, day, kCycling, 10, 107);
        QCOMPARE(EJ::saveDay(kDiet, QDate(), day), EJ::SaveResult::Saved);
        // The meal journal reads the saved calories for the day: 336 + 107 = 443.
        QCOMPARE(MealJournal::exerciseCalories(kDiet, day), std::optional<double>(443));
    }

    void currentWeightIsTheLatestPositiveOne()
    {
        auto body = [](const char* day, double weight, int diet = kDiet) {
            Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight) VALUES (?, ?, ?)"),
                    {diet, QString::fromLatin1(day), weight});
        };
        // With no measurement, the fallback argument 72 is answered.
        QCOMPARE(BodyColumns::currentWeight(kDiet, 72.0f), 72.0f);
        body("2024-01-01", 80);
        body("2024-02-01", 0);
        body("2024-03-01", 90, kOther);
        // The 0 of 2024-02-01 is passed over and kOther's 90 is ignored, so 2024-01-01's 80 is the
        // answer.
        QCOMPARE(BodyColumns::currentWeight(kDiet, 72.0f), 80.0f);
        body("2024-01-15", -3);
        // A negative weight on 2024-01-15, later than the 80 but before the 0, brings back the
        // fallback rather than the older 80.
        QCOMPARE(BodyColumns::currentWeight(kDiet, 72.0f), 72.0f);
    }

    void chartRowsForEachMeasure()
    {
        const QDate first(2024, 3, 1);
        addDay(first);
        addStored(first, kRunning, 10, 100);
        addStored(first, kCycling, 40, 100);
        addDay(first.addDays(1));  // a day without entries
        addDay(first.addDays(2));
        addStored(first.addDays(2), kRunning, 0, 0);  // no calories, no minutes
        addDay(first.addDays(3));
        addStored(first.addDays(3), kRunning, 0, 30);  // 0 minutes beside an entry with minutes
        addStored(first.addDays(3), kRunning, 10, 50);
        addStored(first.addDays(1), kRunning, 500, 5000, kOther);

        auto values = [](const QList<EJ::ChartRow>& rows) {
            QStringList out;
            for (const EJ::ChartRow& row : rows)
                out << row.day.toString(QStringLiteral("dd")) + QLatin1Char('=') +
                           (row.value ? QString::number(*row.value) : QStringLiteral("-"));
            return out;
        };
        // Calories and Time sum a day's entries: day 1 gives 100 + 100 = 200 and 10 + 40 = 50, day
        // 4 gives 30 + 50 = 80 and 0 + 10 = 10. A day without entries, or whose entries sum to 0,
        // has a row with no value; kOther's 5000 on day 2 is not counted.
        QCOMPARE(values(EJ::GetChartData(kDiet, EJ::Measure::Calories)),
                 (QStringList{"01=200", "02=-", "03=-", "04=80"}));
        QCOMPARE(values(EJ::GetChartData(kDiet, EJ::Measure::Time)), (QStringList{"01=50", "02=-", "03=-", "04=10"}));
        // Rate averages calories per minute over entries with minutes: day 1 is (100/10 + 100/40)
        // / 2 = 6.25, and day 4 keeps only 50/10 = 5, dropping the 0-minute entry. Day 2, with no
        // entries, has no Rate row at all, while day 3 has one without a value.
        QCOMPARE(values(EJ::GetChartData(kDiet, EJ::Measure::Rate)), (QStringList{"01=6.25", "03=-", "04=5"}));
        QCOMPARE(EJ::GetChartData(kDiet, EJ::Measure::Calories).first().reference, 500.0);
        QCOMPARE(EJ::GetChartData(kDiet, EJ::Measure::Time).first().reference, 30.0);
        // No chart leaves its range behind for another.
        QCOMPARE(DateRange::rowCount(), 0);
        // An unknown diet gives no rows.
        QVERIFY(EJ::GetChartData(999, EJ::Measure::Calories).isEmpty());
    }

    void aSpanOverFiveYearsGivesNoRowsAfterTheMessage()
    {
        addDay(QDate(2019, 1, 1));
        addStored(QDate(2019, 1, 1), kRunning, 10, 100);
        addDay(QDate(2019, 1, 1).addDays(1825));
        // Both ends of the span count: 2019-01-01 to 1825 days later is 1826 rows, each day with
        // or without entries.
        QCOMPARE(EJ::GetChartData(kDiet, EJ::Measure::Calories).size(), 1826);
        // One more day makes 1827 rows, over the limit, so the range message opens and no rows
        // come back.
        addDay(QDate(2019, 1, 1).addDays(1826));
        QString text;
        // The answer is registered before the call, since the message opens inside GetChartData.
        answerMessage(true, &text);
        QVERIFY(EJ::GetChartData(kDiet, EJ::Measure::Calories).isEmpty());
        QCOMPARE(text, QStringLiteral("You have passed the maximum range of 5 years"));
    }

    void labelSteps_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("step");
        // The step never drops below 1, even for a single row.
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("9") << 9 << 1;
        QTest::newRow("10") << 10 << 1;
        QTest::newRow("15") << 15 << 2;
        QTest::newRow("25") << 25 << 2;
        QTest::newRow("35") << 35 << 4;
        QTest::newRow("1826") << 1826 << 183;
    }
    void labelSteps()
    {
        QFETCH(int, rows);
        QFETCH(int, step);
        QCOMPARE(EJ::labelStep(rows), step);
    }
};

QTEST_MAIN(TestExerciseStore)
#include "tst_exercisestore.moc"
