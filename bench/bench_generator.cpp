// The menu generator with the shipped database: one generation run (plan, meal filling, food choice,
// trimming) for 1000, 2000 and 3500 kcal, without and with the window's refresh of its lists and
// panels. Each figure is the median of repeated runs. Run with QT_QPA_PLATFORM=offscreen (or on a
// display).

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/GlobalVariables.h"
#include "generator/MenuEngine.h"
#include "generator/frmGenerate.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/RandomSource.h"
#include "platform/WindowRegistry.h"
#include "shell/ShellHooks.h"

namespace {
double median(int runs, const std::function<void()>& action)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        action();
        QCoreApplication::processEvents();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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

    Generator::MenuEngine::CreateGrpTemp();
    Generator::MenuEngine engine;
    for (int calories : {1000, 2000, 3500}) {
        Random::seed(static_cast<quint64>(calories));
        const double run = median(31, [&] { engine.run(static_cast<qint16>(calories)); });
        std::printf("generation run, %4d kcal            median %7.2f ms\n", calories, run);
    }
    frmGenerate* window = WindowRegistry::show<frmGenerate>();
    for (int calories : {1000, 2000, 3500}) {
        G().gDietCalories = static_cast<qint16>(calories);
        Random::seed(static_cast<quint64>(calories));
        const double click = median(31, [&] { window->cmdGenerate_Click(); });
        std::printf("Generate button with refresh, %4d kcal median %7.2f ms\n", calories, click);
    }
    window->close();
    Db::release();
    return reports == 0 ? 0 : 2;
}
