// The recipe editor with the shipped database: moving between two recipes of 30 lines each,
// saving a recipe (its row, its 30 lines deleted and inserted again) and adding a recipe to the
// foods (both compositions, the food row and its servings row, with the question and the success
// message answered). Each figure is the median of repeated runs. Run with QT_QPA_PLATFORM=offscreen
// (or on a display).

#include <QApplication>
#include <QDialog>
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

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/WindowRegistry.h"
#include "recipes/frmRecipes.h"
#include "shell/ShellHooks.h"

namespace {
using Bench::measure;
using Bench::print;

// Two recipes of 30 lines, foods with portions taken across the shipped table.
void addRecipes()
{
    QSqlQuery foods = Db::run(QStringLiteral("SELECT NDB_No, MIN(Seq) FROM WEIGHT GROUP BY NDB_No ORDER BY NDB_No"));
    QList<QPair<int, int>> picks;
    while (foods.next()) picks << qMakePair(foods.value(0).toInt(), foods.value(1).toInt());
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

void clickOk(QDialog* dialog)
{
    if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))) ok->click();
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ABREV.db"));
    QFile::copy(QStringLiteral(HALVORA_BUILT_DB), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (!Db::open(path)) return 1;
    ShellHooks::install();
    // Only the answers queued below are expected; anything else is refused instead of waiting.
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
    GetNutrientInfo(nutrients);
    GetNutrientNames(nutrients);
    addRecipes();

    const int runs = 41;
    frmRecipes* recipes = WindowRegistry::show<frmRecipes>();
    QCoreApplication::processEvents();
    bool forward = true;
    print("move to the other recipe (30 lines)", measure(runs, {}, [&] {
              (forward ? recipes->Adodc1->Next : recipes->Adodc1->Previous)->click();
              forward = !forward;
          }));
    if (recipes->dgrWeights->model()->rowCount() != 30)
        std::fprintf(stderr, "unexpected: %d lines shown\n", recipes->dgrWeights->model()->rowCount());

    print("save a recipe (row, 30 lines replaced)",
          measure(
              runs, [&] { recipes->RecipeChanged = true; }, [&] { recipes->cmdUpdate->click(); }));
    const int stored = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM RECIPE_CHILD")).toInt();
    if (stored != 60) std::fprintf(stderr, "unexpected: %d stored lines\n", stored);

    print("add a recipe of 30 lines to the foods", measure(
                                                       runs,
                                                       [] {
                                                           Modal::pushHandler(clickOk);  // the question
                                                           Modal::pushHandler(clickOk);  // the success message
                                                       },
                                                       [&] { recipes->cmdFoodDictionary->click(); }));
    const int made = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ABBREV WHERE Shrt_Desc LIKE 'Recipe %'")).toInt();
    if (made != runs) std::fprintf(stderr, "unexpected: %d foods made\n", made);

    WindowRegistry::closeAll();
    const QStringList failures = Modal::takeFailures();
    for (const QString& f : failures) std::fprintf(stderr, "%s\n", qPrintable(f));
    return reports == 0 && failures.isEmpty() ? 0 : 1;
}
