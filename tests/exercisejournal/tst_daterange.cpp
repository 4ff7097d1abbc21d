// The table of days behind the charts over dates: how many days a fill gives, where it starts and
// ends, the five-year limit, and that one chart never sees another chart's rows.

#include <QtTest>

#include "TestSupport.h"
#include "dateranges/DateRange.h"
#include "platform/Database.h"

using namespace TestSupport;

namespace {
// Returns every DATERANGE row as text in date order, so each test can compare the first day, the
// last day and the count against ISO-style strings such as "2024-03-01".
QStringList days()
{
    QSqlQuery q = Db::run(QStringLiteral("SELECT TheDates FROM DATERANGE ORDER BY TheDates"));
    QStringList out;
    while (Db::next(q)) out << q.value(0).toString();
    return out;
}
}  // namespace

class TestDateRange : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init() { fixture.initShipped(); }
    void cleanup() { fixture.cleanup(); }

    // Each row gives a start day and a count of days after it, so a fill gives count + 1 rows: 27
    // Feb 2024 plus 3 runs through the leap day 29 Feb and ends on 1 Mar. For five years, 2019 to
    // 2023 hold one leap year, so 1825 days after 1 Jan 2019 is 31 Dec 2023, which makes 1826
    // rows.
    void fillGivesEveryDayOfTheRange_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("firstDay");
        QTest::addColumn<QString>("lastDay");
        QTest::newRow("one day") << QDate(2024, 3, 1) << qint64(0) << "2024-03-01"
                                 << "2024-03-01";
        QTest::newRow("over a leap day") << QDate(2024, 2, 27) << qint64(3) << "2024-02-27"
                                         << "2024-03-01";
        QTest::newRow("over a year end") << QDate(2023, 12, 30) << qint64(2) << "2023-12-30"
                                         << "2024-01-01";
        QTest::newRow("five years") << QDate(2019, 1, 1) << qint64(1825) << "2019-01-01"
                                    << "2023-12-31";
    }
    void fillGivesEveryDayOfTheRange()
    {
        QFETCH(QDate, first);
        QFETCH(qint64, count);
        QFETCH(QString, firstDay);
        QFETCH(QString, lastDay);
        QCOMPARE(DateRange::FillDateRange(count, first), DateRange::FillResult::Filled);
        const QStringList rows = days();
        QCOMPARE(rows.size(), count + 1);
        QCOMPARE(rows.first(), firstDay);
        QCOMPARE(rows.last(), lastDay);
        // A set no smaller than the list means no day was written twice.
        QCOMPARE(QSet<QString>(rows.begin(), rows.end()).size(), rows.size());
    }

    // 1826 is the first count refused. The two larger counts check that a big count is refused
    // rather than wrapped into a small, allowed one.
    void longerThanFiveYearsIsRefusedWithTheMessage_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::newRow("1826") << qint64(1826);
        QTest::newRow("beyond 16 bits") << qint64(40000);
        QTest::newRow("beyond 32 bits") << qint64(5000000000LL);
    }
    void longerThanFiveYearsIsRefusedWithTheMessage()
    {
        QFETCH(qint64, count);
        // A first fill of four rows, so the zero row count afterwards shows that a refusal also
        // empties what was there.
        DateRange::FillDateRange(3, QDate(2024, 1, 1));
        QString text;
        answerMessage(true, &text);
        QCOMPARE(DateRange::FillDateRange(count, QDate(2000, 1, 1)), DateRange::FillResult::OverLimit);
        QCOMPARE(text, QStringLiteral("You have passed the maximum range of 5 years"));
        QCOMPARE(DateRange::rowCount(), 0);  // the previous range is gone too
    }

    // fillRange takes both ends inclusive: from 2 Mar 2021 there are 1825 days to 1 Mar 2026,
    // which gives the 1826 rows checked below.
    void fiveCalendarYearsWithALeapDayAreRefused()
    {
        // 1 March 2021 to 1 March 2026 is 1826 days: one day too many.
        QCOMPARE(DateRange::daysBetween(QDate(2021, 3, 1), QDate(2026, 3, 1)), qint64(1826));
        answerMessage();
        QCOMPARE(DateRange::fillRange(QDate(2021, 3, 1), QDate(2026, 3, 1)), DateRange::FillResult::OverLimit);
        QCOMPARE(DateRange::fillRange(QDate(2021, 3, 2), QDate(2026, 3, 1)), DateRange::FillResult::Filled);
        QCOMPARE(DateRange::rowCount(), 1826);
    }

    // The six rows from the first fill must be gone even though the end comes before the start and
    // nothing is filled.
    void reversedRangeGivesNoRowsAndNoMessage()
    {
        DateRange::FillDateRange(5, QDate(2024, 1, 1));
        QCOMPARE(DateRange::fillRange(QDate(2024, 3, 2), QDate(2024, 3, 1)), DateRange::FillResult::Empty);
        QCOMPARE(DateRange::rowCount(), 0);
    }

    // The second fill of two rows replaces the first fill's ten rows, so only the June days
    // remain.
    void eachFillStartsEmptyAndTheTableOutlivesOtherCharts()
    {
        DateRange::FillDateRange(9, QDate(2024, 1, 1));
        DateRange::FillDateRange(1, QDate(2024, 6, 1));
        QCOMPARE(days(), (QStringList{"2024-06-01", "2024-06-02"}));
        DateRange::DeleteFromDateRange();
        QCOMPARE(DateRange::rowCount(), 0);
        // Another window dropping its table must not break the next chart: the table comes back.
        Db::run(QStringLiteral("DROP TABLE temp.DATERANGE"));
        QCOMPARE(DateRange::fillRange(QDate(2024, 1, 1), QDate(2024, 1, 1)), DateRange::FillResult::Filled);
        QCOMPARE(days(), QStringList{"2024-01-01"});
        DateRange::CreateDateRangeTable();  // an existing table keeps its rows
        QCOMPARE(DateRange::rowCount(), 1);
    }

    // Without SEQUENCE_GENERATOR a fill throws AppError, both with a valid start day and with a
    // null QDate.
    void aMissingDigitsTableIsAnError()
    {
        Db::run(QStringLiteral("DROP TABLE SEQUENCE_GENERATOR"));
        QVERIFY_THROWS_EXCEPTION(AppError, DateRange::FillDateRange(2, QDate(2024, 1, 1)));
        QVERIFY_THROWS_EXCEPTION(AppError, DateRange::FillDateRange(2, QDate()));
    }
};

QTEST_MAIN(TestDateRange)
#include "tst_daterange.moc"
