// The set-meal editor with the shipped database: moving between two set meals of 30 lines each
// (buffer reload, grid and the sixteen totals), and copying a set meal of 30 lines into a journal
// day the diet already has (the overwrite question answered, the day replaced in one transaction,
// the success message answered). Each figure is the median of repeated runs.
// bench_templates [database]   (default: the built one)

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/WindowRegistry.h"
#include "templates/JournalCopy.h"
#include "templates/frmCopyTo.h"
#include "templates/frmSetMeals.h"

namespace {
using Bench::measure;
using Bench::print;

// Two set meals of 30 lines, foods with portions taken across the shipped table.
void addMeals()
{
    const QList<QPair<int, int>> picks = Bench::foodPortions();
    const char* types[] = {"B", "L", "S", "K"};
    Db::Transaction transaction;
    for (int meal = 1; meal <= 2; ++meal) {
        Db::run(QStringLiteral("INSERT INTO SET_MEALS_PARENT (MealName, DietCode) VALUES (?, 331)"),
                {QStringLiteral("Meal %1").arg(meal)});
        const QVariant code = Db::scalar(QStringLiteral("SELECT MAX(ID) FROM SET_MEALS_PARENT"));
        for (int i = 0; i < 30; ++i) {
            const auto& pick = picks[(meal * 97 + i * 211) % picks.size()];
            Db::run(QStringLiteral("INSERT INTO SET_MEALS_CHILD (ID, NDB_No, Portion, Amount, MealType) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {code, pick.first, i % 3 == 0 ? 0 : pick.second, 1 + i % 3, QString::fromLatin1(types[i % 4])});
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
    G().gDietCalories = 2000;
    addMeals();

    const int runs = 41;
    frmSetMeals* meals = WindowRegistry::show<frmSetMeals>();
    QCoreApplication::processEvents();
    print("move to the other set meal (30 lines)", Bench::measureSteps(runs, meals->Adodc1));
    if (meals->dgrItems->model()->rowCount() != 30)
        std::fprintf(stderr, "unexpected: %d lines shown\n", meals->dgrItems->model()->rowCount());

    // The first copy makes the day; every measured one overwrites it.
    const auto copy = [&](bool taken) {
        Modal::pushHandler([taken](QDialog* dialog) {
            if (taken) Modal::pushHandler(Bench::clickOk);  // the overwrite question
            Modal::pushHandler(Bench::clickOk);             // the success message
            Bench::clickOk(dialog);
        });
        meals->cmdToJournal->click();
    };
    copy(false);
    print("copy 30 lines into a taken journal day", measure(runs, {}, [&] { copy(true); }));
    JournalCopy::Request request;
    request.source = JournalCopy::Source::SetMeals;
    request.diet = 331;
    request.day = Clock::today();
    request.code = meals->TheSetCode;
    request.nutrientCodes = QStringList(G().gNutrient.begin() + 1, G().gNutrient.end());
    request.overwrite = true;
    print("  of which the copy window's making", measure(runs, {}, [&] { delete new frmCopyTo; }));
    print("  of which the copy's transaction", measure(runs, {}, [&] { JournalCopy::CopyToJournal(request); }));
    const int entries = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_CHILD WHERE Diet_Code = 331 "
                                                  "AND TheDate = ?"),
                                   {Dates::toText(Clock::today())})
                            .toInt();
    if (entries != 30) std::fprintf(stderr, "unexpected: %d entries in the day\n", entries);

    return Bench::finish();
}
