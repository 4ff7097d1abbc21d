// The meal journal: opening the window on a day of 30 entries, switching between two such days,
// saving a day (the day row, its 30 entries deleted and inserted again) and opening the date finder
// over all the diet's days. Each figure is the median of repeated runs.
// bench_mealjournal [database]   (default: the built one)

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "editing/frmFindDate.h"
#include "mealjournal/frmMealJournal.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/WindowRegistry.h"

namespace {
// Two days of 30 entries each, foods with portions taken across the shipped table.
void addDays()
{
    const char* meals[] = {"B", "L", "S", "K"};
    const QList<QPair<int, int>> picks = Bench::foodPortions();
    Db::Transaction transaction;
    for (int day = 1; day <= 2; ++day) {
        const QString date = QStringLiteral("2024-03-0%1").arg(day);
        Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (331, ?)"), {date});
        for (int i = 0; i < 30; ++i) {
            const auto& pick = picks[(day * 97 + i * 211) % picks.size()];
            Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, "
                                   "Unit_Seq_No, Unit_Amount, Calories_F, Nutrient1, Nutrient2, Nutrient3) "
                                   "VALUES (331, ?, ?, ?, ?, ?, ?, 1.5, 2.5, 3.5)"),
                    {date, pick.first, QString::fromLatin1(meals[i % 4]), i % 3 == 0 ? 0 : pick.second, 1 + i % 3,
                     100 + i});
        }
    }
    transaction.commit();
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::start(dir, argc, argv)) return 1;
    if (!Bench::makeSampleDietCurrent()) return 1;
    G().gDietCalories = 1800;
    addDays();

    const int runs = 41;
    Bench::print(QStringLiteral("open the journal on a day of 30 entries"),
                 Bench::measureOpening<frmMealJournal>(runs));

    frmMealJournal* journal = WindowRegistry::show<frmMealJournal>();
    QCoreApplication::processEvents();
    Bench::print(QStringLiteral("switch to the other day (30 entries)"), Bench::measureSteps(runs, journal->Adodc1));
    if (journal->dgrEntries->model()->rowCount() != 30)
        std::fprintf(stderr, "unexpected: %d entries shown\n", journal->dgrEntries->model()->rowCount());

    Bench::print(QStringLiteral("save a day (day row, 30 entries replaced)"),
                 Bench::measure(
                     runs, [&] { journal->setChanged(true); }, [&] { journal->cmdUpdate->click(); }));
    const int stored = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_CHILD WHERE Diet_Code = 331 AND "
                                                 "TheDate >= '2024-03-01' AND TheDate <= '2024-03-02'"))
                           .toInt();
    if (stored != 60) std::fprintf(stderr, "unexpected: %d stored entries\n", stored);

    WindowRegistry::closeAll();

    const int days =
        Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = 331")).toInt();
    Bench::print(QStringLiteral("open the date finder (%1 days)").arg(days), Bench::measure(runs, {}, [] {
                     auto* finder = new frmFindDate;
                     finder->Form_Load(QStringLiteral("MealJournal"));
                     finder->show();
                     QCoreApplication::processEvents();
                     delete finder;
                 }));
    return Bench::troubles() == 0 ? 0 : 1;
}
