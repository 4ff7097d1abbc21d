// The diet analysis without windows: the intake per day and over a range that the three views and the
// recommended-amounts table read, the recommended-amount band by age, the ratio methods, the bar
// chart's pages, and the pyramid's fill levels.

#include <QSqlRecord>
#include <QtTest>

#include "AnalysisTestData.h"
#include "TestSupport.h"
#include "analysis/AnalysisLogic.h"
#include "analysis/AnalysisQueries.h"
#include "dateranges/DateRange.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/RecordCursor.h"
#include "shell/KnownSchema.h"
#include "shell/SchemaSteps.h"

using namespace TestSupport;
using namespace AnalysisTestData;

namespace {
// Runs the statement with its bound values and copies every column of every row, in the order the
// query returns them.
QList<QVariantList> rows(const BoundQuery& st)
{
    QSqlQuery q = Db::run(st.sql, st.values);
    QList<QVariantList> out;
    while (Db::next(q)) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i) row << q.value(i);
        out << row;
    }
    return out;
}
// Daily rows as a cursor reads them, every row in turn.
QList<QVariantList> rows(const RecordCursor::KeyedRows& keyed)
{
    // Reads the keyed rows back through a RecordCursor by row and column index, the same way a
    // view bound to the cursor sees them.
    RecordCursor cursor;
    cursor.setKeyedRows(keyed);
    QList<QVariantList> out;
    for (int r = 0; r < cursor.count(); ++r) {
        QVariantList row;
        for (int c = 0; c < cursor.columns().size(); ++c) row << cursor.valueAt(r, c);
        out << row;
    }
    return out;
}
QStringList columns(const RecordCursor::KeyedRows& keyed) { return keyed.columns; }
// Runs the statement only to read its field names; no row is fetched.
QStringList columns(const BoundQuery& st)
{
    QSqlQuery q = Db::run(st.sql, st.values);
    QStringList out;
    for (int i = 0; i < q.record().count(); ++i) out << q.record().fieldName(i);
    return out;
}
// A row's numbers, Null as "-", rounded to 4 decimals, for compact comparisons.
QString numbers(const QVariantList& row, int from = 1)
{
    QStringList out;
    // The default start of 1 skips the date column of daily rows. Rounding to 4 decimals lets sums
    // such as 67.5 or 0.375 be compared as text.
    for (int i = from; i < row.size(); ++i)
        out << (row[i].isNull() ? QStringLiteral("-") : QString::number(std::round(row[i].toDouble() * 1e4) / 1e4));
    return out.join(QLatin1Char(' '));
}
}  // namespace

class TestAnalysisQueries : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // Each test starts from the shipped database with the journal added and the date-range table
    // holding kDay1 to kDay3, the range the undated Get statements read.
    void init()
    {
        fixture.initShipped();
        addJournal();
        DateRange::fillRange(kDay1, kDay3);
    }
    void cleanup() { fixture.cleanup(); }

    void pyramidCountsGramsByTheJournalsRule()
    {
        const auto daily = rows(Analysis::GetDailyPyramidData(kDiet));
        // There are three rows, one for each range day, including kDay2, which has no entries.
        QCOMPARE(daily.size(), 3);
        QCOMPARE(daily[0][0].toString(), QStringLiteral("2024-03-01"));
        // 200 g of the food, and a food without servings counting 0; meat is M_MPF alone.
        QCOMPARE(numbers(daily[0]), QStringLiteral("2 1 0.5 4 0.2 6"));
        QCOMPARE(numbers(daily[1]), QStringLiteral("- - - - - -"));
        // 4 slices of 25 g, and an entry whose portion is gone counting 0.
        QCOMPARE(numbers(daily[2]), QStringLiteral("1 0.5 0.25 2 0.1 3"));
        // The total averages only the two days with entries, so the first sum is (2 + 1) / 2 =
        // 1.5.
        const auto total = rows(Analysis::GetTotalPyramidData(kDiet));
        QCOMPARE(total.size(), 1);
        QCOMPARE(total[0][0].toString(), QString());
        QCOMPARE(numbers(total[0]), QStringLiteral("1.5 0.75 0.375 3 0.15 4.5"));  // the empty day does not count
        // The daily statement names its columns SumOf plus the field. The total statement names
        // them AvgOf plus the field, after a Thedates column that stays empty in its single row.
        QCOMPARE(columns(Analysis::GetDailyPyramidData(kDiet)).mid(1, 2), (QStringList{"SumOfG_Total", "SumOfV_Tot"}));
        QCOMPARE(columns(Analysis::GetTotalPyramidData(kDiet)).mid(0, 2), (QStringList{"Thedates", "AvgOfG_Total"}));
    }

    void carbFatProtAreEnergy()
    {
        const auto daily = rows(Analysis::GetDailyCarbFatProtData(kDiet));
        // carb 4 x (20 + 20) g, fat 9 x 10 g (no fat value counts 0), protein 4 x 40 g
        QCOMPARE(numbers(daily[0]), QStringLiteral("160 90 160"));
        // Day 3 holds 100 g of kFood: 10 g carb × 4 = 40, 5 g fat × 9 = 45, 20 g protein × 4 = 80.
        QCOMPARE(numbers(daily[1]), QStringLiteral("- - -"));
        QCOMPARE(numbers(daily[2]), QStringLiteral("40 45 80"));
        // Each value is averaged over the two days with entries: (160 + 40) / 2 = 100, (90 + 45) /
        // 2 = 67.5 and (160 + 80) / 2 = 120.
        QCOMPARE(numbers(rows(Analysis::GetTotalCarbFatProtData(kDiet))[0]), QStringLiteral("100 67.5 120"));
        // The per-day sum statement gives one row for each range day, three here.
        QCOMPARE(rows(Analysis::ReqCarbFatProtSumPerDay(kDiet)).size(), 3);
    }

    void rdaGivesAllNutrientsWithZeroForUnrecordedValues()
    {
        const auto daily = Analysis::GetDailyRDAData(kDiet);
        const QStringList names = columns(daily);
        // There are 43 columns: the date and 42 nutrients.
        QCOMPARE(names.size(), 43);
        QCOMPARE(names.mid(9, 2), (QStringList{"Cryptoxan", "EKcal"}));
        const auto d = rows(daily);
        const int calcium = names.indexOf(QStringLiteral("Calcium"));
        // Calcium is 100 per 100 g × 200 g = 200, and the bare food's Null calcium adds nothing.
        // EKcal is 200 × 2 + 80 × 1 = 480.
        QCOMPARE(d[0][calcium].toDouble(), 200.0);
        QCOMPARE(d[0][names.indexOf(QStringLiteral("EKcal"))].toDouble(), 480.0);
        QVERIFY(!d[0][1].isNull());  // no food records alcohol: 0 on a day with entries
        QCOMPARE(d[0][1].toDouble(), 0.0);
        // The day without entries keeps Null, not 0.
        QVERIFY(d[1][calcium].isNull());
        const BoundQuery total = Analysis::GetTotalRDAData(kDiet);
        QCOMPARE(columns(total).mid(0, 2), (QStringList{"DEMMY", "Alcohol"}));
        // Column 5 comes after DEMMY and four nutrient columns. Calcium averages (200 + 100) / 2 =
        // 150.
        QCOMPARE(rows(total)[0][5].toDouble(), 150.0);  // Calcium, over the two days with entries
    }

    void dailyRowsAreReadByDayAfterTheRangeIsEmptied()
    {
        // Over a hundred days the cursor reads more than one stretch; the table is empty by then.
        DateRange::fillRange(kDay1.addDays(-98), kDay3);
        const auto keyed = Analysis::GetDailyCarbFatProtData(kDiet);
        DateRange::DeleteFromDateRange();
        const auto daily = rows(keyed);
        // kDay1 minus 98 days through kDay3 makes 101 days. Index 98 is kDay1, and index 97, the
        // day before it, has no entries.
        QCOMPARE(daily.size(), 101);
        QCOMPARE(daily[0][0].toString(), QStringLiteral("2023-11-24"));
        QCOMPARE(numbers(daily[97]), QStringLiteral("- - -"));
        QCOMPARE(daily[98][0].toString(), QStringLiteral("2024-03-01"));
        QCOMPARE(numbers(daily[98]), QStringLiteral("160 90 160"));
        QCOMPARE(numbers(daily[100]), QStringLiteral("40 45 80"));
    }

    void rangesWithoutEntriesAverageToNull()
    {
        // With kDay2 alone in the range there is a journal day but no entries, so every average is
        // Null.
        DateRange::fillRange(kDay2, kDay2);
        QCOMPARE(numbers(rows(Analysis::GetTotalPyramidData(kDiet))[0]), QStringLiteral("- - - - - -"));
        DateRange::DeleteFromDateRange();
        // With the range table emptied, the daily statement returns no rows, while the total still
        // returns one row, all Nulls.
        QVERIFY(rows(Analysis::GetDailyRDAData(kDiet)).isEmpty());
        QCOMPARE(numbers(rows(Analysis::GetTotalCarbFatProtData(kDiet))[0]), QStringLiteral("- - -"));
    }

    void otherDietsAndDaysOutsideTheRangeDoNotCount()
    {
        // On kDay1, kOtherDiet's entry of 50 (5000 g) gives 50 times kFood's values. kDiet's day 1
        // still shows only its own 200 g, so the diets are kept apart.
        DateRange::fillRange(kDay1, kDay1);
        QCOMPARE(numbers(rows(Analysis::GetTotalPyramidData(kOtherDiet))[0]), QStringLiteral("50 25 12.5 100 5 150"));
        QCOMPARE(numbers(rows(Analysis::GetTotalPyramidData(kDiet))[0]), QStringLiteral("2 1 0.5 4 0.2 6"));
    }

    void averagesOfTheJournalDaysBetweenTwoDates()
    {
        // This statement averages the journal days between the two dates without the range table.
        // It gives 42 columns with no date column, each named AvgOfS plus the nutrient.
        const BoundQuery avg = Analysis::GetAverageRDAData(kDay1, kDay3, kDiet);
        const QStringList names = columns(avg);
        QCOMPARE(names.size(), 42);
        QCOMPARE(names.first(), QStringLiteral("AvgOfSAlcohol"));
        const auto r = rows(avg);
        QCOMPARE(r[0][names.indexOf(QStringLiteral("AvgOfSCalcium"))].toDouble(), 150.0);
        // reqRDA2s gives one row for each of the three journal days.
        QCOMPARE(rows(Analysis::reqRDA2s(kDay1, kDay3, kDiet)).size(), 3);
        // Column 4 is calcium here: day 3 alone gives 100, and kDay2 alone, which has no entries,
        // gives Null.
        QCOMPARE(rows(Analysis::GetAverageRDAData(kDay3, kDay3, kDiet))[0][4].toDouble(), 100.0);
        QVERIFY(rows(Analysis::GetAverageRDAData(kDay2, kDay2, kDiet))[0][4].isNull());
    }

    void rangeTotalsFollowEveryChange()
    {
        // Looks calcium up by column name. If the name were missing, value() would return an
        // invalid QVariant, and isNull() would be true.
        const auto calcium = [](const QDate& from, const QDate& to) {
            const Analysis::RangeRow row = Analysis::rangeTotal(Analysis::RangeTotal::RDA, kDiet, from, to);
            return row.values.value(int(row.columns.indexOf(QStringLiteral("Calcium"))));
        };
        // The same averages as over the date-range table, kept while nothing changes.
        QCOMPARE(calcium(kDay1, kDay3).toDouble(), 150.0);
        // A second read of the same range, with nothing changed, must match the first.
        QCOMPARE(calcium(kDay1, kDay3).toDouble(), 150.0);
        QCOMPARE(calcium(kDay3, kDay3).toDouble(), 100.0);
        QVERIFY(calcium(kDay2, kDay2).isNull());
        // A from-date after the to-date covers no days and gives Null.
        QVERIFY(calcium(kDay3, kDay2).isNull());  // a range without days
        // An entry changed in the journal, a food's value changed in the dictionary, a day deleted:
        // each read afresh.
        Db::run(QStringLiteral("UPDATE MEAL_JOURNAL_CHILD SET Unit_Amount = 8 WHERE Diet_Code = ? AND Unit_Seq_No = 1"),
                {kDiet});
        // The slice entry of 8 is now 8 × 25 = 200 g on day 3, so calcium averages (200 + 200) / 2
        // = 200.
        QCOMPARE(calcium(kDay1, kDay3).toDouble(), 200.0);
        Db::run(QStringLiteral("UPDATE ABBREV SET Calcium = 50 WHERE NDB_No = ?"), {kFood});
        // At 50 per 100 g, each day's 200 g gives 100, so the average is 100.
        QCOMPARE(calcium(kDay1, kDay3).toDouble(), 100.0);
        Db::run(QStringLiteral("DELETE FROM MEAL_JOURNAL_CHILD WHERE Diet_Code = ? AND TheDate = ?"),
                {kDiet, Dates::toText(kDay1)});
        QCOMPARE(calcium(kDay1, kDay3).toDouble(), 100.0);  // day 3 alone: 200 g
        // Each kind keeps its own row, as the table's statement over the journal days gives it.
        const Analysis::RangeRow table = Analysis::rangeTotal(Analysis::RangeTotal::Table, kDiet, kDay1, kDay3);
        // The Table kind must match GetAverageRDAData column for column and value for value.
        QCOMPARE(table.columns, columns(Analysis::GetAverageRDAData(kDay1, kDay3, kDiet)));
        QCOMPARE(table.values, rows(Analysis::GetAverageRDAData(kDay1, kDay3, kDiet))[0]);
    }

    // A read that fails keeps none of the days it was to read: once the table is back, the same range
    // shows what its days hold, not empty days.
    void aFailedReadKeepsNoDay()
    {
        using Analysis::RangeTotal;
        // A range of other days first: the days' changes are being noted when the table goes.
        Analysis::rangeTotal(RangeTotal::RDA, kDiet, kDay1.addDays(-5), kDay1.addDays(-5));
        // The earlier read of a day five days before kDay1 is made before the table breaks. While
        // it is broken, every kind must throw AppError for the full range.
        breakTable(QStringLiteral("MEAL_JOURNAL_CHILD"));
        for (RangeTotal kind : {RangeTotal::Pyramid, RangeTotal::CarbFatProt, RangeTotal::RDA})
            QVERIFY_THROWS_EXCEPTION(AppError, Analysis::rangeTotal(kind, kDiet, kDay1, kDay3));
        mendTable(QStringLiteral("MEAL_JOURNAL_CHILD"));
        // After mending, each kind, Table included, must equal its statement read afresh, compared
        // from column 0. The daily statement must still give day 1's 160 90 160.
        for (RangeTotal kind : {RangeTotal::Pyramid, RangeTotal::CarbFatProt, RangeTotal::RDA, RangeTotal::Table})
            QCOMPARE(numbers(Analysis::rangeTotal(kind, kDiet, kDay1, kDay3).values, 0),
                     numbers(rows(Analysis::rangeTotalStatement(kind, kDiet, kDay1, kDay3))[0], 0));
        QCOMPARE(numbers(rows(Analysis::GetDailyCarbFatProtData(kDiet))[0]), QStringLiteral("160 90 160"));
    }

    // The kept day totals give what the statements give, over every range of the three days, after
    // each kind of write that may change a day: the writes the program makes, one rolled back, and
    // another connection's.
    void keptDayTotalsFollowEachWrite_data()
    {
        // Each data row is one write to make between two full comparisons. The sql values
        // "rollback" and "other" are markers the test handles itself, not statements.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        const auto add = [](const char* name, const QString& sql, const QVariantList& values = {}) {
            QTest::newRow(name) << sql << values;
        };
        add("an entry on a day without entries",
            QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Seq_No, "
                           "Unit_Amount) VALUES (?, ?, ?, 'L', 0, 3)"),
            {kDiet, Dates::toText(kDay2), kFood});
        add("an entry moved to another day",
            QStringLiteral("UPDATE MEAL_JOURNAL_CHILD SET TheDate = ? WHERE "
                           "Diet_Code = ? AND TheDate = ? AND Food_Code = ?"),
            {Dates::toText(kDay2), kDiet, Dates::toText(kDay1), kBareFood});
        add("a journal day taken out of the journal",
            QStringLiteral("DELETE FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ? AND TheDate = ?"),
            {kDiet, Dates::toText(kDay1)});
        // Raising Gm_Wgt to 80 makes a slice 40 g instead of 25 g. The added sequence 7 portion
        // gives the entry that had no portion a weight of 30 g.
        add("a portion's weight", QStringLiteral("UPDATE WEIGHT SET Gm_Wgt = 80 WHERE NDB_No = ?"), {kFood});
        add("a portion added",
            QStringLiteral("INSERT INTO WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt) "
                           "VALUES (?, 7, 1, 'bowl', 30)"),
            {kFood});
        add("a food's servings", QStringLiteral("UPDATE PYRAMID_DATA SET G_Total = 3 WHERE NDB_No = ?"), {kFood});
        add("a food's values", QStringLiteral("UPDATE ABBREV SET Protein = 1, Vit_C = 7 WHERE NDB_No = ?"),
            {kBareFood});
        add("a food deleted", QStringLiteral("DELETE FROM ABBREV WHERE NDB_No = ?"), {kBareFood});
        add("a write rolled back", QStringLiteral("rollback"));
        add("another connection's commit", QStringLiteral("other"));
    }
    void keptDayTotalsFollowEachWrite()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        using Analysis::RangeTotal;
        const QList<RangeTotal> kinds{RangeTotal::Pyramid, RangeTotal::CarbFatProt, RangeTotal::RDA, RangeTotal::Table};
        // Every range over the three days, compared by its numbers.
        const auto compareAll = [&] {
            // Checks all nine ordered pairs of the three days, backward ranges included, for all
            // four kinds. Both the column names and the values from column 0 are compared.
            for (const QDate& from : {kDay1, kDay2, kDay3})
                for (const QDate& to : {kDay1, kDay2, kDay3})
                    for (RangeTotal kind : kinds) {
                        const Analysis::RangeRow kept = Analysis::rangeTotal(kind, kDiet, from, to);
                        const QVariantList expected = rows(Analysis::rangeTotalStatement(kind, kDiet, from, to))[0];
                        const QString where = QStringLiteral("kind %1, %2 to %3")
                                                  .arg(int(kind))
                                                  .arg(Dates::toText(from), Dates::toText(to));
                        QVERIFY2(kept.columns == columns(Analysis::rangeTotalStatement(kind, kDiet, from, to)),
                                 qPrintable(where));
                        QVERIFY2(numbers(kept.values, 0) == numbers(expected, 0), qPrintable(where));
                    }
        };
        // The daily rows over the three days, as the day statements give them (in no order).
        const auto dayNumbers = [](const QList<QVariantList>& days) {
            QStringList out;
            for (const QVariantList& day : days) out << day[0].toString() + QLatin1Char(' ') + numbers(day);
            // Each row's text starts with its date. Sorting lets the cursor's rows and the per-day
            // statements' rows match whatever order each returns.
            out.sort();
            return out;
        };
        const auto compareDaily = [&] {
            // Sets the range table to the three days, which the daily statements read.
            DateRange::fillRange(kDay1, kDay3);
            QCOMPARE(dayNumbers(rows(Analysis::GetDailyPyramidData(kDiet))),
                     dayNumbers(rows(Analysis::ReqPyramidSumPerDay(kDiet))));
            QCOMPARE(dayNumbers(rows(Analysis::GetDailyCarbFatProtData(kDiet))),
                     dayNumbers(rows(Analysis::ReqCarbFatProtSumPerDay(kDiet))));
            QCOMPARE(dayNumbers(rows(Analysis::GetDailyRDAData(kDiet))),
                     dayNumbers(rows(Analysis::ReqRDASumPerDay(kDiet))));
        };
        // The comparison before the write makes the kept totals hold a state, so the comparison
        // after it shows whether they follow the write.
        compareAll();
        compareDaily();
        if (sql == QLatin1String("rollback")) {
            // Inside the uncommitted transaction the deletion is already visible: skipping its
            // first column, the RDA total reads 42 Nulls. The transaction then leaves scope with
            // no commit call, and the later comparisons check the totals against the journal as it
            // then stands.
            Db::Transaction transaction;
            Db::run(QStringLiteral("DELETE FROM MEAL_JOURNAL_CHILD WHERE Diet_Code = ?"), {kDiet});
            QCOMPARE(numbers(Analysis::rangeTotal(RangeTotal::RDA, kDiet, kDay1, kDay3).values),
                     QStringList(42, QStringLiteral("-")).join(QLatin1Char(' ')));
        } else if (sql == QLatin1String("other")) {
            // A second named connection to the same file writes calcium 10 outside the program's
            // own connection.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(fixture.databasePath());
            QVERIFY(other.open());
            Db::runOn(other, QStringLiteral("UPDATE ABBREV SET Calcium = 10 WHERE NDB_No = ?"), {kFood});
            // The handle is closed and cleared before removeDatabase, because Qt warns when it
            // removes a connection that a QSqlDatabase still refers to.
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        } else {
            // Any other row runs its statement, with its bound values, on the program's
            // connection.
            Db::run(sql, values);
        }
        compareAll();
        compareDaily();
    }

    // Each range statement reads the diet's entries through the journal's day index and the foods'
    // values by their keys: no table is read whole, whatever the journal's size.
    void rangeTotalsUseTheJournalsDayIndex_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("index");
        const QString childIndex = QStringLiteral("MEAL_JOURNAL_CHILD_(Day|Entries)");
        // By default a row expects the journal child's day or entries index. The journal-days read
        // names the parent table's automatic unique index instead.
        const auto add = [&childIndex](const QString& name, const BoundQuery& st, const QString& index = QString()) {
            QTest::newRow(qPrintable(name)) << st.sql << st.values << (index.isEmpty() ? childIndex : index);
        };
        using Analysis::RangeTotal;
        add(QStringLiteral("pyramid over the table"), Analysis::GetTotalPyramidData(kDiet));
        add(QStringLiteral("bars over the table"), Analysis::GetTotalRDAData(kDiet));
        add(QStringLiteral("pies over the table"), Analysis::GetTotalCarbFatProtData(kDiet));
        add(QStringLiteral("recommended-amounts table"), Analysis::GetAverageRDAData(kDay1, kDay3, kDiet));
        for (const auto& [kind, name] : {std::pair{RangeTotal::Pyramid, "pyramid"}, std::pair{RangeTotal::RDA, "bars"},
                                         std::pair{RangeTotal::CarbFatProt, "pies"}}) {
            const QString what = QLatin1String(name);
            add(what, Analysis::rangeTotalStatement(kind, kDiet, kDay1, kDay3));
            const Analysis::DayTotalReads reads = Analysis::dayTotalReads(kind, kDiet, kDay1, kDay3);
            add(what + QStringLiteral(": the days' entries"), reads.entries);
            add(what + QStringLiteral(": the days' foods"), reads.foods);
            add(what + QStringLiteral(": the journal's days"), reads.journalDays,
                QStringLiteral("sqlite_autoindex_MEAL_JOURNAL_PARENT_1"));
        }
    }
    void rangeTotalsUseTheJournalsDayIndex()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, index);
        // EXPLAIN QUERY PLAN returns SQLite's plan steps, and column 3 holds each step's
        // description.
        QSqlQuery plan = Db::run(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
        QStringList steps;
        while (Db::next(plan)) steps << plan.value(3).toString();
        const QString shown = steps.join(QStringLiteral(" | "));
        // At least one step must search the expected index with Diet_Code bound and TheDate
        // constrained, so entries are found by diet and day.
        const QRegularExpression dayIndex(QStringLiteral("INDEX %1 \\(Diet_Code=\\? AND TheDate").arg(index));
        QVERIFY2(dayIndex.match(shown).hasMatch(), qPrintable(shown));
        // Neither a table read whole nor the entries sorted: they come in the index's order.
        static const QRegularExpression wholeTable(
            QStringLiteral("^SCAN (c|a|p|w|MEAL_JOURNAL_CHILD|MEAL_JOURNAL_PARENT|ABBREV|PYRAMID_DATA|WEIGHT)\\b"));
        // A step starting with SCAN of any listed table, or of the aliases c, a, p or w, reads
        // that table whole. A step naming FOR ORDER BY means SQLite sorts the rows itself.
        for (const QString& step : steps) {
            QVERIFY2(!wholeTable.match(step).hasMatch(), qPrintable(shown));
            QVERIFY2(!step.contains(QLatin1String("FOR ORDER BY")), qPrintable(shown));
        }
    }

    // A file made before the journal's entries index (by an earlier version, with no version number)
    // gets it when start-up brings it up; a read-only one is viewed without it, and reads alike.
    void entriesIndexIsAddedToAnOlderFileAtOpening()
    {
        const QString path = fixture.databasePath();
        // Makes the file look older: it drops the entries index, sets user_version to 0, then
        // closes the file and reopens it with the known tables and version.
        const auto reopenAsEarlier = [&path] {
            Db::run(QStringLiteral("DROP INDEX MEAL_JOURNAL_CHILD_Entries"));
            Db::run(QStringLiteral("PRAGMA user_version = 0"));
            Db::release();
            return Db::openFile(path, KnownSchema::tables(), nullptr, KnownSchema::version());
        };
        const auto hasIndex = [] {
            return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                             "name = 'MEAL_JOURNAL_CHILD_Entries'"))
                       .toInt() == 1;
        };
        QVERIFY(hasIndex());
        QCOMPARE(reopenAsEarlier(), Db::OpenResult::Opened);
        // bringUp returns an empty message on success and, on a writable file, adds the index
        // back.
        QCOMPARE(SchemaSteps::bringUp(path, false), QString());
        QVERIFY(hasIndex());

        // Puts the file back in the same older state, this time to be opened unwritable.
        Db::run(QStringLiteral("DROP INDEX MEAL_JOURNAL_CHILD_Entries"));
        Db::run(QStringLiteral("PRAGMA user_version = 0"));
        Db::release();
        const UnwritableFile frozen(path);
        // The rest of the test is skipped wherever the file cannot be made unwritable.
        if (!frozen.made()) QSKIP("neither its attributes nor its permissions can stop a write to the file here");
        // Opened read-only, bringUp with true still returns no message but leaves the index out.
        // The Table total still gives all 42 values without it.
        QCOMPARE(Db::openFile(path, KnownSchema::tables(), nullptr, KnownSchema::version()), Db::OpenResult::ReadOnly);
        QCOMPARE(SchemaSteps::bringUp(path, true), QString());
        QVERIFY(!hasIndex());
        QCOMPARE(Analysis::rangeTotal(Analysis::RangeTotal::Table, kDiet, kDay1, kDay3).values.size(), 42);
        Db::release();
    }

    void ageBands_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("male");
        QTest::addColumn<QString>("female");
        // Checks the ages on each side of each band edge: 18 stays in 1418, 19 starts 1930, and so
        // on up to 71. A negative age falls in the lowest band, 1418.
        for (auto [age, band] : std::initializer_list<std::pair<int, const char*>>{{-3, "1418"},
                                                                                   {18, "1418"},
                                                                                   {19, "1930"},
                                                                                   {30, "1930"},
                                                                                   {31, "3150"},
                                                                                   {50, "3150"},
                                                                                   {51, "5170"},
                                                                                   {70, "5170"},
                                                                                   {71, "71"}})
            QTest::addRow("%d", age) << age << QStringLiteral("RDAM") + band << QStringLiteral("RDAF") + band;
    }
    void ageBands()
    {
        QFETCH(int, age);
        QFETCH(QString, male);
        QFETCH(QString, female);
        // The same age gives the RDAM column for "M" and the RDAF column for "F".
        QCOMPARE(Analysis::recommendationColumn(QStringLiteral("M"), age), male);
        QCOMPARE(Analysis::recommendationColumn(QStringLiteral("F"), age), female);
    }

    void agesAreWholeYearsOf365Days()
    {
        const QDate birth(2000, 6, 15);
        // 19 x 365 days fall a few days before the 19th birthday (leap days).
        QCOMPARE(Analysis::ageInYears(birth, QDateTime(birth.addDays(19 * 365), QTime(0, 0))), 19);
        QCOMPARE(Analysis::ageInYears(birth, QDateTime(birth.addDays(19 * 365 - 1), QTime(23, 0))), 18);
        // 1999-01-01 is 531 days before the birth. −531 / 365 is about −1.45, and the result −2
        // shows the age is floored, not truncated toward zero.
        QCOMPARE(Analysis::ageInYears(birth, QDateTime(QDate(1999, 1, 1), QTime(0, 0))), -2);
        // On 2024-01-01 the birth is 23 whole years back, which falls in the 1930 band, so index
        // 4, calcium, holds RDAF1930.
        const auto recs = Analysis::GetActualRecRDA(QStringLiteral("F"), birth, QDateTime(QDate(2024, 1, 1), QTime()));
        QCOMPARE(recs.size(), 42);
        QCOMPARE(recs[4], Db::scalar(QStringLiteral("SELECT RDAF1930 FROM NUTRIENTS WHERE Nut_Name = 'Calcium'")));
    }

    // The recommended-amounts table lists the nutrients the band recommends an amount of, by user
    // name: one stored at or below 0 (none recommended) is left out.
    void recommendedNutrientsOfABand()
    {
        // Calcium's amount in the band is set to 0, so the list must leave it out.
        Db::run(QStringLiteral("UPDATE NUTRIENTS SET RDAF1930 = 0 WHERE Nut_Name = 'Calcium'"));
        const QList<Analysis::Recommended> listed = Analysis::recommendedNutrients(QStringLiteral("RDAF1930"));
        QStringList names;
        for (const Analysis::Recommended& nutrient : listed) {
            QVERIFY(nutrient.amount > 0);
            names << nutrient.nutName;
        }
        // The expected list is read straight from NUTRIENTS with the same rule, an amount above 0,
        // ordered by User_Name, while the list itself holds Nut_Name values.
        QSqlQuery q = Db::run(QStringLiteral("SELECT Nut_Name FROM NUTRIENTS WHERE RDAF1930 > 0 ORDER BY User_Name"));
        QStringList expected;
        while (Db::next(q)) expected << q.value(0).toString();
        QCOMPARE(names, expected);
        QVERIFY(!names.contains(QStringLiteral("Calcium")) && !names.contains(QStringLiteral("Alcohol")));
        // Protein's entry must carry its stored user name, units, description and amount.
        const Analysis::Recommended& protein = listed[int(names.indexOf(QStringLiteral("Protein")))];
        QSqlQuery stored = Db::run(QStringLiteral(
            "SELECT User_Name, Units, Nutrient_Desc, RDAF1930 FROM NUTRIENTS WHERE Nut_Name = 'Protein'"));
        QVERIFY(Db::next(stored));
        QCOMPARE(protein.userName, stored.value(0).toString());
        QCOMPARE(protein.units, stored.value(1).toString());
        QCOMPARE(protein.description, stored.value(2).toString());
        QCOMPARE(protein.amount, stored.value(3).toDouble());
    }

    void ratioMethods()
    {
        QCOMPARE(Analysis::GetMethodName(3), QStringLiteral("Body builders"));
        // Indexes 6 and −1 give an empty name.
        QCOMPARE(Analysis::GetMethodName(6), QString());
        QCOMPARE(Analysis::GetMethodName(-1), QString());
        // Method 0 splits 400 by 54 %, 28 % and 18 %, giving 216, 112 and 72.
        const auto usda = Analysis::recommendedSplit(0, 400);
        QCOMPARE(usda[0], 216.0);
        QCOMPARE(usda[1], 112.0);
        QCOMPARE(usda[2], 72.0);
        // An unknown method, 9, gives 0.
        QCOMPARE(Analysis::recommendedSplit(9, 400)[0], 0.0);
        // Each method's three percentages add up to 100.
        for (const auto& m : Analysis::ratioMethods()) QCOMPARE(m.carb + m.fat + m.protein, 100);
    }

    void rdaPages()
    {
        QStringList names{"TheDates"};
        QVariantList day{"2024-03-01"};
        QList<QVariant> recs;
        // Builds a day of 42 nutrients: nutrient 2 at 500, nutrient 3 at 499, nutrient 4 Null and
        // each other at its own number. Recommendations are 100 + i, except nutrient 5 at −1.
        for (int i = 1; i <= 42; ++i) {
            names << QStringLiteral("Nutrient%1LongName").arg(i);
            day << (i == 2 ? 500.0 : i == 3 ? 499.0 : i == 4 ? QVariant() : QVariant(double(i)));
            recs << (i == 5 ? -1.0 : 100.0 + i);
        }
        Analysis::RdaPage one = Analysis::rdaPage(1, day, names, recs);
        QVERIFY(one.hasData);
        QCOMPARE(one.rows[1].recommendation, 10.2);  // beside 500: the recommendation over 10
        QCOMPARE(one.rows[1].from500, 500.0);
        // Just below 500 the amount goes into below500, and the recommendation, 103, is not
        // scaled.
        QCOMPARE(one.rows[2].below500, 499.0);
        QCOMPARE(one.rows[2].recommendation, 103.0);
        QCOMPARE(one.rows[3].below500, 0.0);         // a Null amount is drawn as 0
        QCOMPARE(one.rows[4].recommendation, -1.0);  // charted as stored
        // A label is the first 10 characters of its column name.
        QCOMPARE(one.labels[0], QStringLiteral("Nutrient1L"));
        Analysis::RdaPage two = Analysis::rdaPage(2, day, names, recs);
        // Page 2 starts with nutrient 22, so page 1 holds 21 nutrients.
        QCOMPARE(two.labels[0], QStringLiteral("Nutrient22"));
        QCOMPARE(two.rows[0].below500, 22.0);
        // With the first nutrient's amount Null, the page reports no data, although other amounts
        // are set; nutrient 4's Null alone did not do this.
        day[1] = QVariant();
        Analysis::RdaPage empty = Analysis::rdaPage(1, day, names, recs);
        QVERIFY(!empty.hasData);
        QCOMPARE(empty.rows[1].recommendation, 102.0);  // never divided on an empty day
        QCOMPARE(empty.rows[1].from500, 0.0);
    }

    void pyramidLevels_data()
    {
        QTest::addColumn<float>("ratio");
        QTest::addColumn<float>("level");
        // Ratios run from nothing eaten to twice the recommendation, each with the level every
        // band must give, within 0.2.
        QTest::newRow("nothing eaten") << 0.0f << 200.0f;
        QTest::newRow("half") << 0.5f << 147.28f;
        QTest::newRow("exactly the recommendation") << 1.0f << 20.0f;
        QTest::newRow("one and a half") << 1.5f << 258.69f;
        QTest::newRow("twice") << 2.0f << 291.73f;
    }
    void pyramidLevels()
    {
        QFETCH(float, ratio);
        QFETCH(float, level);
        using namespace Analysis::PyramidGeometry;
        // Each band's two edge lines come from GetAB with the same apex and height, so a given
        // ratio must give the same level in every band.
        for (const Band& band : bands()) {
            const Line left = GetAB(kApexY, kHeight, band.left, kApexX);
            const Line right = GetAB(kApexY, kHeight, band.right, kApexX);
            const float got = GetActualArea(left, right, band.width, kHeight, ratio);
            QVERIFY2(std::isfinite(got) && std::abs(got - level) < 0.2f, qPrintable(QString::number(got)));
        }
        QCOMPARE(bands()[3].left, 167.3f);
        QCOMPARE(bands()[5].right, 279.3f);
    }

    void discriminantJustBelowZeroCountsZero()
    {
        // b² − 4ac = 1600 − 1600.0004 is slightly negative. It counts as 0, which gives the single
        // root 40 / 2 = 20.
        QCOMPARE(Analysis::PyramidGeometry::SolveQuadratic(1.0f, -40.0f, 400.0001f), 20.0f);
    }
};

QTEST_MAIN(TestAnalysisQueries)
#include "tst_analysisqueries.moc"
