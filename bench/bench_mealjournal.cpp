// The meal journal with the shipped database: opening the window on a day of 30 entries, switching
// between two such days, and saving a day (the day row, its 30 entries deleted and inserted again).
// Each figure is the median of repeated runs. Run with QT_QPA_PLATFORM=offscreen (or on a display).

#include "shell/ShellHooks.h"
#include "app/GlobalVariables.h"
#include "mealjournal/frmMealJournal.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
struct Figure {
    double median, min, max;
};

Figure measure(int runs, const std::function<void()>& setup, const std::function<void()>& action)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (setup)
            setup();
        QElapsedTimer t;
        t.start();
        action();
        QCoreApplication::processEvents();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

void print(const char* what, const Figure& f)
{
    std::printf("%-44s median %6.2f ms (min %.2f, max %.2f)\n", what, f.median, f.min, f.max);
}

// Two days of 30 entries each, foods with portions taken across the shipped table.
void addDays()
{
    const char* meals[] = {"B", "L", "S", "K"};
    QSqlQuery foods = Db::run(QStringLiteral("SELECT NDB_No, MIN(Seq) FROM WEIGHT GROUP BY NDB_No ORDER BY NDB_No"));
    QList<QPair<int, int>> picks;
    while (foods.next())
        picks << qMakePair(foods.value(0).toInt(), foods.value(1).toInt());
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
    const QString path = dir.filePath(QStringLiteral("ABREV.db"));
    QFile::copy(QStringLiteral(HALVORA_BUILT_DB), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (!Db::open(path))
        return 1;
    ShellHooks::install();
    // Nothing modal is expected; should anything ask, it is refused instead of waiting for a person.
    Modal::setTestMode(true);
    int reports = 0;
    ErrorReport::setSink([&reports](const QString& text) {
        ++reports;
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });

    const QStringList nutrients = {"Protein", "Carbohydrt", "FA_Poly",    "FA_Sat",    "Cholestrl",
                                   "Sodium",  "Fiber_TD",   "Folate_Tot", "Riboflavin"};
    G().gDietCode = 331;
    G().gDietName = QStringLiteral("Sample Diet");
    G().gGender = QStringLiteral("F");
    G().gBirthdate = QDate(1990, 4, 15);
    G().gDietCalories = 1800;
    GetNutrientInfo(nutrients);
    GetNutrientNames(nutrients);
    addDays();

    const int runs = 41;
    print("open the journal on a day of 30 entries", measure(runs, [] { WindowRegistry::closeAll(); },
                                                             [] { WindowRegistry::show<frmMealJournal>(); }));

    frmMealJournal* journal = WindowRegistry::show<frmMealJournal>();
    QCoreApplication::processEvents();
    bool forward = true;
    print("switch to the other day (30 entries)", measure(runs, {}, [&] {
              (forward ? journal->Adodc1->Next : journal->Adodc1->Previous)->click();
              forward = !forward;
          }));
    if (journal->dgrEntries->model()->rowCount() != 30)
        std::fprintf(stderr, "unexpected: %d entries shown\n", journal->dgrEntries->model()->rowCount());

    print("save a day (day row, 30 entries replaced)", measure(runs, [&] { journal->setChanged(true); },
                                                               [&] { journal->cmdUpdate->click(); }));
    const int stored = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_CHILD")).toInt();
    if (stored != 60)
        std::fprintf(stderr, "unexpected: %d stored entries\n", stored);

    WindowRegistry::closeAll();
    const QStringList failures = Modal::takeFailures();
    for (const QString& f : failures)
        std::fprintf(stderr, "%s\n", qPrintable(f));
    return reports == 0 && failures.isEmpty() ? 0 : 1;
}
