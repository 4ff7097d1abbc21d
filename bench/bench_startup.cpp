// Start-up to the menu shown, with the shipped database: the time from the program's start (the
// application object created) to the menu on screen, then the median of repeated start-ups.
// Run with QT_QPA_PLATFORM=offscreen (or on a display).

#include "shell/frmMenu.h"
#include "shell/modMain.h"
#include "platform/Database.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QElapsedTimer first;
    first.start();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QFile::copy(QStringLiteral(HALVORA_BUILT_DB), dir.filePath(QStringLiteral("ABREV.db")));

    auto startOnce = [&] {
        if (!modMain::Main(dir.path()))
            return false;
        QCoreApplication::processEvents();
        return WindowRegistry::existing<frmMenu>() != nullptr;
    };
    if (!startOnce())
        return 1;
    const double firstMs = first.nsecsElapsed() / 1e6;

    std::vector<double> runs;
    for (int i = 0; i < 30; ++i) {
        WindowRegistry::closeAll();
        Db::release();
        QElapsedTimer t;
        t.start();
        if (!startOnce())
            return 1;
        runs.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(runs.begin(), runs.end());
    std::printf("start-up to menu, first (with application start): %.1f ms\n", firstMs);
    std::printf("start-up to menu, median of %zu: %.2f ms (min %.2f, max %.2f)\n", runs.size(), runs[runs.size() / 2],
                runs.front(), runs.back());
    return 0;
}
