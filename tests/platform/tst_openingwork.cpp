// The work each window's opening does, counted without a clock: the statements run, the rows stepped
// through and the rows the record models and grids take in. Each opening is counted on fourteen weeks of
// a person's records over the shipped foods and exercises, then again after the same database was
// grown to ten times the foods, the exercises and the journal days. An opening whose work grows with
// the data would make the program slower for every year of use; where a count grows by design (a
// list of every day or every exercise), the growth it may have per added row is stated beside it.

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QSqlQuery>
#include <QtTest>
#include <functional>
#include <tuple>

#include "SampleJournal.h"
#include "TestSupport.h"
#include "analysis/frmFoodsGraphsA.h"
#include "body/frmBodyMeasurements.h"
#include "editing/frmFindDate.h"
#include "exercisejournal/frmExerciseJournal.h"
#include "exercises/frmExerciseDictionary.h"
#include "exercises/frmFindExercise.h"
#include "foods/frmFoodDictionary.h"
#include "foodsearch/frmFindFoods.h"
#include "mealjournal/frmMealJournal.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/WindowRegistry.h"
#include "platform/WorkCount.h"

using namespace TestSupport;

namespace {
// More days than a grid reads at once and a month besides: the small journal already fills every
// grid's window of rows (the analysis reads the last month apart from it), so a larger one can only
// add rows the grids never read.
constexpr int kWeeks = 14;
constexpr int kDiet = 331;

// What the data holds that an opening might walk.
struct Sizes {
    int foods = 0;
    int exercises = 0;
    int days = 0;  // the meal journal's; the other journals have fewer, never more
};

Sizes sizes()
{
    return {
        Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ABBREV")).toInt(),
        Db::scalar(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY")).toInt(),
        Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ?"), {kDiet}).toInt()};
}

// Adds nine copies of a table's rows (those `where` selects), each column rewritten by the SQL given
// for it over the copy's number `copy` (1 to 9), in one statement.
void addNineCopies(const QString& table, const QHash<QString, QString>& rewritten, const QString& where = {})
{
    QStringList columns, values;
    QSqlQuery info = Db::run(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (Db::next(info)) {
        const QString column = info.value(0).toString();
        columns << column;
        values << rewritten.value(column, column);
    }
    Db::run(QStringLiteral("WITH RECURSIVE copies(copy) AS (SELECT 1 UNION ALL SELECT copy + 1 FROM copies "
                           "WHERE copy < 9) INSERT INTO %1 (%2) SELECT %3 FROM %1, copies %4")
                .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), where));
}

// Ten times the foods (with their portions), the exercises and the days of every journal: the copies
// of a food or an exercise are named after it, the copies of the filled weeks lie before them.
void growTenfold()
{
    Db::Transaction transaction;
    const QString food = QStringLiteral("NDB_No + copy * 10000");
    addNineCopies(QStringLiteral("ABBREV"),
                  {{QStringLiteral("NDB_No"), food},
                   {QStringLiteral("Shrt_Desc"), QStringLiteral("Shrt_Desc || ', COPY ' || copy")}});
    addNineCopies(QStringLiteral("WEIGHT"), {{QStringLiteral("NDB_No"), food}});
    addNineCopies(QStringLiteral("EX_DICTIONARY"),
                  {{QStringLiteral("Exercise_Cd"), QStringLiteral("Exercise_Cd + copy * 1000")},
                   {QStringLiteral("Ex_Desc"), QStringLiteral("Ex_Desc || ' ' || copy")}});
    const QString earlier = QStringLiteral("date(TheDate, '-' || (copy * %1) || ' days')").arg(7 * kWeeks);
    for (const char* table : {"MEAL_JOURNAL_PARENT", "MEAL_JOURNAL_CHILD", "EXERCISE_JOURNAL_PARENT",
                              "EXERCISE_JOURNAL_CHILD", "BODY_MEASUREMENTS", "DIARY"})
        addNineCopies(QString::fromLatin1(table), {{QStringLiteral("TheDate"), earlier}},
                      QStringLiteral("WHERE Diet_Code = %1").arg(kDiet));
    transaction.commit();
}

// The window shown, its events run and every part of it painted, as a person first sees it.
void paint(QWidget* window)
{
    QCoreApplication::processEvents();
    window->grab();
}

void openModeless(QWidget* window) { paint(window); }

// A dialog opened through its Find: painted, then left by its Exit.
void openModal(const std::function<void()>& find)
{
    answerNext([](QDialog* dialog) {
        paint(dialog);
        click(dialog, QStringLiteral("cmdCancel"));
    });
    find();
}

// The analysis window opened, then run on the last month of the journal: each day, then its average.
void openAnalysisOnAMonth()
{
    auto* window = WindowRegistry::show<frmFoodsGraphsA>();
    paint(window);
    const QDate last = SampleJournal::kLastDay;
    window->cmbFrom->setCurrentIndex(window->cmbFrom->findData(QDate(last.year(), last.month(), 1)));
    window->cmbTo->setCurrentIndex(window->cmbTo->findData(last));
    QVERIFY(window->cmbFrom->currentIndex() >= 0 && window->cmbTo->currentIndex() >= 0);
    for (const char* button : {"cmdDailyGraph", "cmdTotalAverage"}) {
        click(window, QString::fromLatin1(button));
        paint(window);
    }
}

const QList<std::function<void()>>& openings()
{
    static const QList<std::function<void()>> list = {
        [] { openModal([] { frmFindFoods::Find(QStringLiteral("Add")); }); },
        [] { openModeless(WindowRegistry::show<frmFoodDictionary>()); },
        [] { openModal([] { frmFindExercise::Find(QStringLiteral("Add")); }); },
        [] { openModeless(WindowRegistry::show<frmExerciseDictionary>()); },
        [] { openModeless(WindowRegistry::show<frmMealJournal>()); },
        [] { openModeless(WindowRegistry::show<frmExerciseJournal>()); },
        [] { openModal([] { frmFindDate::Find(QStringLiteral("MealJournal")); }); },
        [] { openModeless(WindowRegistry::show<frmBodyMeasurements>()); },
        openAnalysisOnAMonth,
    };
    return list;
}

WorkCount::Counts countOpening(int opening)
{
    const WorkCount::Counts before = WorkCount::now();
    openings()[opening]();
    const WorkCount::Counts work = WorkCount::now() - before;
    WindowRegistry::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return work;
}

QString describe(const WorkCount::Counts& c)
{
    return QStringLiteral("%1 statements, %2 rows stepped, %3 rows fetched")
        .arg(c.statements)
        .arg(c.rowsStepped)
        .arg(c.rowsFetched);
}
}  // namespace

class TestOpeningWork : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        fixture.initShipped();
        Clock::setFixed(QDateTime(SampleJournal::kLastDay.addDays(1), QTime(12, 0)));
        SampleJournal::fill(kWeeks);
        // A row so named runs on a file whose exercise tables another tool made without rowids.
        if (QByteArray(QTest::currentDataTag()).contains("WITHOUT ROWID"))
            remakeWithoutRowid({QStringLiteral("EX_DICTIONARY"), QStringLiteral("EX_GROUP")});
        useSampleDiet(true, 1800);
    }
    void cleanup()
    {
        Clock::reset();
        fixture.cleanup();
    }

    void openingWorkDoesNotGrowWithTheData_data();
    void openingWorkDoesNotGrowWithTheData();
};

void TestOpeningWork::openingWorkDoesNotGrowWithTheData_data()
{
    // The rows an opening may read more per added day or exercise, where it lists every one of them.
    QTest::addColumn<int>("opening");
    QTest::addColumn<int>("rowsPerDay");
    QTest::addColumn<int>("rowsPerExercise");
    QTest::newRow("food chooser") << 0 << 0 << 0;
    QTest::newRow("food dictionary") << 1 << 0 << 0;
    // The chooser and the dictionary list every exercise: one row each, stepped and held.
    QTest::newRow("exercise chooser") << 2 << 0 << 1;
    QTest::newRow("exercise dictionary") << 3 << 0 << 1;
    // Tables without rowids are read sorted whole: still one row an exercise.
    QTest::newRow("exercise chooser, WITHOUT ROWID") << 2 << 0 << 1;
    QTest::newRow("exercise dictionary, WITHOUT ROWID") << 3 << 0 << 1;
    // A journal browses its days: one row a day, stepped and held.
    QTest::newRow("meal journal day") << 4 << 1 << 0;
    // The exercise journal also draws its trend chart over the journal's span: one point a day.
    QTest::newRow("exercise journal day") << 5 << 2 << 0;
    // The date finder lists the journal's days: one row a day, stepped and held.
    QTest::newRow("date finder") << 6 << 1 << 0;
    // The body journal holds its records, one a measured day.
    QTest::newRow("body journal") << 7 << 1 << 0;
    // The From and To lists hold the journal's days, and the opening's daily rows list each of them
    // (reading the totals only of the days shown).
    QTest::newRow("analysis on a month") << 8 << 3 << 0;
}

void TestOpeningWork::openingWorkDoesNotGrowWithTheData()
{
    QFETCH(int, opening);
    QFETCH(int, rowsPerDay);
    QFETCH(int, rowsPerExercise);
    // The first opening of a run also fills what the run keeps between openings (caches checked
    // against the data); a second one is what every later opening costs. Both are compared.
    const WorkCount::Counts firstSmall = countOpening(opening);
    const WorkCount::Counts againSmall = countOpening(opening);
    const Sizes before = sizes();
    growTenfold();
    // Opened again, as the program finds the file at its next start: nothing kept from the small
    // data, and no note of the rows added, is left for the first opening to read.
    Db::release();
    QVERIFY(Db::open(fixture.databasePath()));
    const Sizes after = sizes();
    QCOMPARE(after.foods, 10 * before.foods);
    QCOMPARE(after.exercises, 10 * before.exercises);
    QCOMPARE(after.days, 10 * before.days);
    const WorkCount::Counts firstLarge = countOpening(opening);
    const WorkCount::Counts againLarge = countOpening(opening);

    const qint64 allowed = qint64(rowsPerDay) * (after.days - before.days) +
                           qint64(rowsPerExercise) * (after.exercises - before.exercises);
    for (const auto& [which, small, large] :
         {std::tuple{"first", firstSmall, firstLarge}, std::tuple{"again", againSmall, againLarge}}) {
        qInfo("%s, %s opening: %s; with ten times the data %s", QTest::currentDataTag(), which,
              qPrintable(describe(small)), qPrintable(describe(large)));
        QVERIFY(small.statements > 0 && small.rowsStepped > 0);
        const QString grown =
            QStringLiteral("%1 opening: %2, then %3").arg(QLatin1String(which), describe(small), describe(large));
        QVERIFY2(large.statements <= small.statements, qPrintable(grown));
        QVERIFY2(large.rowsStepped <= small.rowsStepped + allowed, qPrintable(grown));
        QVERIFY2(large.rowsFetched <= small.rowsFetched + allowed, qPrintable(grown));
    }
}

QTEST_MAIN(TestOpeningWork)
#include "tst_openingwork.moc"
