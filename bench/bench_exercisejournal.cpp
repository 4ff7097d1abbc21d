// The exercise journal with the shipped database: opening the window on a day of 30 entries,
// switching between two such days, saving a day (the day row, its 30 entries replaced, the chart
// redrawn), and drawing the trend chart over five years of days (1826 categories).
// Each figure is the median of repeated runs.
// bench_exercisejournal [database]   (default: the built one)

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "exercisejournal/frmExerciseJournal.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/WindowRegistry.h"

namespace {
using Bench::measure;
using Bench::print;

// Two days of 30 entries each, exercises taken across the shipped dictionary.
void addDays()
{
    Db::Transaction transaction;
    for (int day = 1; day <= 2; ++day) {
        const QString date = QStringLiteral("2024-03-0%1").arg(day);
        Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (331, ?)"), {date});
        for (int i = 0; i < 30; ++i)
            Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, "
                                   "Unit_Amount, Calories_F) VALUES (331, ?, ?, ?, ?)"),
                    {date, 1 + (day * 97 + i * 211) % 600, 10 + i, 50 + 7 * i});
    }
    transaction.commit();
}

// Five years of days from 2019-01-01, every other day with three entries.
void addFiveYears()
{
    Db::Transaction transaction;
    const QDate first(2019, 1, 1);
    for (int n = 0; n <= 1825; n += 2) {
        const QString date = first.addDays(n).toString(Qt::ISODate);
        Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (331, ?)"), {date});
        for (int i = 0; i < 3; ++i)
            Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, "
                                   "Unit_Amount, Calories_F) VALUES (331, ?, ?, ?, ?)"),
                    {date, 1 + (n + i) % 600, 20 + i, 150 + n % 100});
    }
    transaction.commit();
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::start(dir, argc, argv)) return 1;

    G().gDietCode = 331;
    G().gDietName = QStringLiteral("Sample Diet");
    G().gMeasurementSys = QStringLiteral("M");
    G().gStartingWeight = 72;
    G().gDietCalories = 1800;
    G().gNoFoodMsg = false;
    addDays();

    const int runs = 41;
    print("open the journal on a day of 30 entries", Bench::measureOpening<frmExerciseJournal>(runs));

    frmExerciseJournal* journal = WindowRegistry::show<frmExerciseJournal>();
    QCoreApplication::processEvents();
    print("switch to the other day (30 entries)", Bench::measureSteps(runs, journal->Adodc1));
    if (journal->dgrEntries->model()->rowCount() != 30)
        std::fprintf(stderr, "unexpected: %d entries shown\n", journal->dgrEntries->model()->rowCount());

    print("save a day (day row, 30 entries, chart)",
          measure(
              runs, [&] { journal->setChanged(true); }, [&] { journal->cmdUpdate->click(); }));
    const int stored = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM EXERCISE_JOURNAL_CHILD")).toInt();
    if (stored != 60) std::fprintf(stderr, "unexpected: %d stored entries\n", stored);

    WindowRegistry::closeAll();
    Db::run(QStringLiteral("DELETE FROM EXERCISE_JOURNAL_CHILD"));
    Db::run(QStringLiteral("DELETE FROM EXERCISE_JOURNAL_PARENT"));
    addFiveYears();
    journal = WindowRegistry::show<frmExerciseJournal>();
    QCoreApplication::processEvents();
    const QStringList measures = {QStringLiteral("Time"), QStringLiteral("Calories"), QStringLiteral("Rate")};
    int next = 0;
    print("draw the chart over five years (1826 days)", measure(runs, {}, [&] {
              journal->cmbGraphType->setCurrentText(measures[next % 3]);
              ++next;
          }));
    if (journal->chartRows().size() < 900)
        std::fprintf(stderr, "unexpected: %d chart rows\n", int(journal->chartRows().size()));

    return Bench::finish();
}
