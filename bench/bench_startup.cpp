// Start-up to the menu shown: the time from the program's start (the application object created) to
// the menu on screen, then the median of repeated start-ups, and the memory the program then holds.
// bench_startup [database]   (default: the built one)

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "platform/AppFont.h"
#include "platform/Database.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"
#include "shell/modMain.h"

int main(int argc, char** argv)
{
    QElapsedTimer first;
    first.start();
    QApplication app(argc, argv);
    AppFont::install();
    // Static, so that it outlives the program's lock on the database in it.
    static QTemporaryDir dir;
    // The program opens ABREV.db in its folder itself: copy it there, then let start-up open it.
    if (!Bench::openCopy(dir, argc, argv)) return 1;
    Db::release();

    auto startOnce = [&] {
        if (!modMain::Main(dir.path())) return false;
        QCoreApplication::processEvents();
        return WindowRegistry::existing<frmMenu>() != nullptr;
    };
    if (!startOnce()) return 1;
    const double firstMs = first.nsecsElapsed() / 1e6;

    std::vector<double> runs;
    for (int i = 0; i < 30; ++i) {
        WindowRegistry::closeAll();
        Db::release();
        bool started = false;
        runs.push_back(Bench::timeOnce([&] { started = startOnce(); }));
        if (!started) return 1;
    }
    Bench::printValue(QStringLiteral("start-up to menu, first (with application start)"), firstMs, "ms");
    Bench::print(QStringLiteral("start-up to menu"), Bench::summarise(runs));
    Bench::printValue(QStringLiteral("memory with the menu shown"), Bench::residentMB(), "MB");
    return 0;
}
