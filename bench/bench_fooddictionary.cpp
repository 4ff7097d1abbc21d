// The food dictionary with the shipped database (7,234 foods): the time to move to the next food
// (the navigator's Next: the leave-check, the portions copied into the work table, the grid and the
// values shown) and the time to save a changed food (its portions written back and its row updated
// in one transaction, then shown again). Medians, minima and maxima of repeated runs.
// Run with QT_QPA_PLATFORM=offscreen (or on a display).

#include "shell/ShellHooks.h"
#include "app/GlobalVariables.h"
#include "foods/frmFoodDictionary.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/Values.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
void summary(const char* what, std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    std::printf("%s, median of %zu: %.2f ms (min %.2f, max %.2f)\n", what, runs.size(), runs[runs.size() / 2],
                runs.front(), runs.back());
}

// The sample diet current, as start-up leaves it.
bool makeSampleDietCurrent()
{
    QSqlQuery diet = Db::run(QStringLiteral(
        "SELECT Diet_Name, Gender, Birthdate, Nutrient1, Nutrient2, Nutrient3, Nutrient4, Nutrient5, Nutrient6, "
        "Nutrient7, Nutrient8, Nutrient9 FROM DIETS WHERE Diet_Code = 331"));
    if (!diet.next())
        return false;
    G().gDietName = diet.value(0).toString();
    G().gGender = diet.value(1).toString();
    G().gBirthdate = Values::date(diet.value(2));
    QStringList codes;
    for (int i = 3; i < 12; ++i)
        codes << diet.value(i).toString();
    GetNutrientInfo(codes);
    GetNutrientNames(codes);
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ABREV.db"));
    QFile::copy(QStringLiteral(HALVORA_BUILT_DB), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ErrorReport::setProgramFolder(dir.path());
    // Nothing here should ask anything: a modal window would be a failure, not a wait.
    Modal::setTestMode(true);
    int errors = 0;
    ErrorReport::setSink([&errors](const QString& text) {
        ++errors;
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    ShellHooks::install();
    if (!Db::open(path) || !makeSampleDietCurrent())
        return 1;

    QElapsedTimer opening;
    opening.start();
    auto* window = WindowRegistry::show<frmFoodDictionary>();
    QCoreApplication::processEvents();
    const double openMs = opening.nsecsElapsed() / 1e6;

    // Next through the first 300 foods.
    std::vector<double> moves;
    for (int i = 0; i < 300; ++i) {
        QElapsedTimer t;
        t.start();
        window->Adodc1->Next->click();
        QCoreApplication::processEvents();
        moves.push_back(t.nsecsElapsed() / 1e6);
    }

    // Save a food with its portions, its calories changed in the row each time (the row is changed
    // directly: the window locks a shipped food's boxes against typing, not against its own Save).
    const qint32 food = FoodStore::kLastShippedFood;
    window->MoveToFood(food);
    std::vector<double> saves;
    for (int i = 0; i < 100; ++i) {
        window->rsDictionary->setValue(3, 100.0 + i);
        window->setChanged(true);
        QElapsedTimer t;
        t.start();
        window->cmdUpdate->click();
        QCoreApplication::processEvents();
        saves.push_back(t.nsecsElapsed() / 1e6);
    }
    const bool stored = Db::scalar(QStringLiteral("SELECT Energ_Kcal FROM ABBREV WHERE NDB_No = ?"), {food}).toDouble() == 199.0;

    std::printf("opening the dictionary (7,234 foods): %.1f ms\n", openMs);
    summary("moving to the next food", moves);
    summary("saving a food with its portions", saves);
    const QStringList failures = Modal::takeFailures();
    if (errors > 0 || !failures.isEmpty() || !stored) {
        std::fprintf(stderr, "the runs did not go through cleanly (%d error reports, %d modal windows)\n", errors,
                     int(failures.size()));
        return 1;
    }
    WindowRegistry::closeAll();
    Db::release();
    return 0;
}
