// The food dictionary: the time to open it (and the memory that costs), to move to the next food
// (the navigator's Next: the leave-check, the portions copied into the work table, the grid and the
// values shown) and the time to save a changed food (its portions written back and its row updated
// in one transaction, then shown again). Medians, minima and maxima of repeated runs. The moves are
// timed again with a 100 kB picture in every food group, each drawn once before (the window shows the
// food's group picture, kept by its bytes).
// bench_fooddictionary [database]   (default: the built one)

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "foods/frmFoodDictionary.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/Values.h"
#include "platform/WindowRegistry.h"
#include "shell/ShellHooks.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::start(dir, argc, argv)) return 1;
    if (!Bench::makeSampleDietCurrent()) return 1;

    const double before = Bench::residentMB();
    frmFoodDictionary* window = nullptr;
    const double openMs = Bench::timeOnce([&] {
        window = WindowRegistry::show<frmFoodDictionary>();
        QCoreApplication::processEvents();
    });
    const double added = Bench::residentMB() - before;
    const Bench::Figures openings = Bench::measure(
        15, [] { WindowRegistry::closeAll(); }, [&] { window = WindowRegistry::show<frmFoodDictionary>(); });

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
    const bool stored =
        Db::scalar(QStringLiteral("SELECT Energ_Kcal FROM ABBREV WHERE NDB_No = ?"), {food}).toDouble() == 199.0;

    {
        Db::Transaction transaction;
        QSqlQuery query = Db::run(QStringLiteral("SELECT FdGrp_Cd FROM FD_GROUP"));
        quint32 seed = 1;
        for (const QVariantList& group : Db::rows(query))
            Db::run(QStringLiteral("UPDATE FD_GROUP SET Fd_Picture = ? WHERE FdGrp_Cd = ?"),
                    {Bench::noisePicture(seed++), group.value(0)});
        transaction.commit();
    }
    WindowRegistry::closeAll();
    window = WindowRegistry::show<frmFoodDictionary>();
    const auto nextFoods = [&](std::vector<double>* times, bool untilDrawn) {
        window->Adodc1->First->click();
        for (int i = 0; i < 300; ++i) {
            QElapsedTimer t;
            t.start();
            window->Adodc1->Next->click();
            QCoreApplication::processEvents();
            if (times) times->push_back(t.nsecsElapsed() / 1e6);
            const QDeadlineTimer limit(20000);
            while (untilDrawn && window->pctFoodGroups->pixmap().isNull() && !limit.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
    };
    nextFoods(nullptr, true);
    std::vector<double> pictureMoves;
    nextFoods(&pictureMoves, false);

    std::printf("food dictionary over %d foods\n", window->rsDictionary->count());
    Bench::printValue(QStringLiteral("opening the dictionary, first"), openMs, "ms");
    Bench::print(QStringLiteral("opening the dictionary"), openings);
    Bench::printValue(QStringLiteral("memory added by the first opening"), added, "MB");
    Bench::print(QStringLiteral("moving to the next food"), Bench::summarise(moves));
    Bench::print(QStringLiteral("  with a 100 kB picture in every group"), Bench::summarise(pictureMoves));
    Bench::print(QStringLiteral("saving a food with its portions"), Bench::summarise(saves));
    if (Bench::troubles() > 0 || !stored) {
        std::fprintf(stderr, "the runs did not go through cleanly\n");
        return 1;
    }
    WindowRegistry::closeAll();
    Db::release();
    return 0;
}
