// The recipe editor with the shipped database: moving between two recipes of 30 lines each,
// saving a recipe (its row, its 30 lines deleted and inserted again) and adding a recipe to the
// foods (both compositions, the food row and its servings row, with the question and the success
// message answered). Each figure is the median of repeated runs.
// bench_recipes [database]   (default: the built one)

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/WindowRegistry.h"
#include "recipes/frmRecipes.h"

namespace {
using Bench::measure;
using Bench::print;

// Two recipes of 30 lines, foods with portions taken across the shipped table.
void addRecipes()
{
    const QList<QPair<int, int>> picks = Bench::foodPortions();
    Db::Transaction transaction;
    for (int recipe = 1; recipe <= 2; ++recipe) {
        Db::run(QStringLiteral("INSERT INTO RECIPE_PARENT (RecipeName, FoodGroup) VALUES (?, '0100')"),
                {QStringLiteral("Recipe %1").arg(recipe)});
        const QVariant code = Db::scalar(QStringLiteral("SELECT MAX(RecipeCode) FROM RECIPE_PARENT"));
        for (int i = 0; i < 30; ++i) {
            const auto& pick = picks[(recipe * 97 + i * 211) % picks.size()];
            Db::run(QStringLiteral("INSERT INTO RECIPE_CHILD (RecipeCode, BasicFoodCode, Amount, WeightSeq, "
                                   "Instructions) VALUES (?, ?, ?, ?, 'stir')"),
                    {code, pick.first, 1 + i % 3, i % 3 == 0 ? 0 : pick.second});
        }
    }
    transaction.commit();
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Only the answers queued below are expected; anything else is refused instead of waiting.
    if (!Bench::start(dir, argc, argv)) return 1;
    if (!Bench::makeSampleDietCurrent()) return 1;
    addRecipes();

    const int runs = 41;
    frmRecipes* recipes = WindowRegistry::show<frmRecipes>();
    QCoreApplication::processEvents();
    print(QStringLiteral("move to the other recipe (30 lines)"), Bench::measureSteps(runs, recipes->Adodc1));
    if (recipes->dgrWeights->model()->rowCount() != 30)
        std::fprintf(stderr, "unexpected: %d lines shown\n", recipes->dgrWeights->model()->rowCount());

    print(QStringLiteral("save a recipe (row, 30 lines replaced)"),
          measure(
              runs, [&] { recipes->setChanged(true); }, [&] { recipes->cmdUpdate->click(); }));
    const int stored = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM RECIPE_CHILD")).toInt();
    if (stored != 60) std::fprintf(stderr, "unexpected: %d stored lines\n", stored);

    print(QStringLiteral("add a recipe of 30 lines to the foods"),
          measure(
              runs,
              [] {
                  Modal::pushHandler(Bench::clickOk);  // the question
                  Modal::pushHandler(Bench::clickOk);  // the success message
              },
              [&] { recipes->cmdFoodDictionary->click(); }));
    const int made = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ABBREV WHERE Shrt_Desc LIKE 'Recipe %'")).toInt();
    if (made != runs) std::fprintf(stderr, "unexpected: %d foods made\n", made);

    return Bench::finish();
}
