// The menu generator with the shipped database: one generation run (plan, meal filling, food choice,
// trimming) for 1000, 2000 and 3500 kcal, without and with the window's refresh of its lists and
// panels. Each figure is the median of repeated runs.
// bench_generator [database]   (default: the built one)

#include <QApplication>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "generator/MenuEngine.h"
#include "generator/frmGenerate.h"
#include "platform/RandomSource.h"
#include "platform/WindowRegistry.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::start(dir, argc, argv)) return 1;
    if (!Bench::makeSampleDietCurrent()) return 1;

    Generator::MenuEngine::CreateGrpTemp();
    Generator::MenuEngine engine;
    for (int calories : {1000, 2000, 3500}) {
        Random::seed(static_cast<quint64>(calories));
        Bench::print(QStringLiteral("generation run, %1 kcal").arg(calories),
                     Bench::measure(31, {}, [&] { engine.run(static_cast<qint16>(calories)); }));
    }
    frmGenerate* window = WindowRegistry::show<frmGenerate>();
    for (int calories : {1000, 2000, 3500}) {
        G().gDietCalories = static_cast<qint16>(calories);
        Random::seed(static_cast<quint64>(calories));
        Bench::print(QStringLiteral("Generate button with refresh, %1 kcal").arg(calories),
                     Bench::measure(31, {}, [&] { window->cmdGenerate_Click(); }));
    }
    return Bench::finish();
}
