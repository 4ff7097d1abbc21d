/*
 * Sets up and runs the benchmark programs: the chosen database is copied into a scratch folder and
 * opened, the program's hooks are installed so error reports are counted and modal windows
 * refused, and actions are timed by wall or processor clock, with repeated times reduced to
 * median, min, max and 99th percentile. start runs openCopy and then installHooks, and both must
 * come before any measuring. The error sink raises a shared count that troubles adds to the
 * refused modal windows, and finish turns that total into the exit code. The clock choice is read
 * from the environment once and kept for the whole process.
 */
#include "BenchSupport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/GlobalVariables.h"
#include "pictures/PictureDecoder.h"
#include "platform/AppError.h"
#include "platform/AppFont.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/Values.h"
#include "shell/ShellHooks.h"

namespace Bench {

namespace {
// Raised by the sink installed in installHooks and never reset, so troubles counts every report
// since then.
int g_reports = 0;

bool cpuClock()
{
    // A function-local static is read on the first call only, so later changes to the environment
    // have no effect.
    static const bool cpu = qgetenv("HALVORA_BENCH_CLOCK") == "cpu";
    return cpu;
}
}  // namespace

QString databaseArgument(int argc, char** argv)
{
    // A first argument starting with '-' is taken as an option, not a database, so the built
    // database is used instead.
    if (argc > 1 && argv[1][0] != '-') return QString::fromLocal8Bit(argv[1]);
    return QStringLiteral(HALVORA_BUILT_DB);
}

bool openCopy(const QTemporaryDir& dir, const QString& source, QString* copyPath)
{
    const QString path = dir.filePath(QStringLiteral("ABREV.db"));
    // QFile::copy refuses to overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(path);
    if (!QFile::copy(source, path)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
        return false;
    }
    // The copy may keep the source's read-only mode; making it owner-writable lets the benchmarks
    // insert and update rows.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // The path is handed back before opening, so the caller has it even when the open fails.
    if (copyPath) *copyPath = path;
    if (!Db::open(path)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return false;
    }
    if (cpuClock()) std::printf("clock: the program's processor time (HALVORA_BENCH_CLOCK=cpu)\n");
    // The size is taken from the source and shown in MB: 52,428,800 bytes prints 50.0 MB.
    std::printf("database: %s (%.1f MB)\n", qPrintable(QFileInfo(source).absoluteFilePath()),
                QFileInfo(source).size() / 1048576.0);
    return true;
}

bool openCopy(const QTemporaryDir& dir, int argc, char** argv) { return openCopy(dir, databaseArgument(argc, argv)); }

void installHooks(const QTemporaryDir& dir)
{
    ErrorReport::setProgramFolder(dir.path());
    AppFont::install();
    // Benchmarks run from their own folder: the picture slot starts the decoder the build made.
    PictureDecoder::setProgram(QStringLiteral(HALVORA_BUILT_DECODER));
    // Nothing here should ask anything: a modal window is a failure, not a wait.
    Modal::setTestMode(true);
    ErrorReport::setSink([](const QString& text) {
        ++g_reports;
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    ShellHooks::install();
}

bool start(const QTemporaryDir& dir, int argc, char** argv)
{
    if (!openCopy(dir, argc, argv)) return false;
    installHooks(dir);
    return true;
}

int troubles()
{
    const QStringList failures = Modal::takeFailures();
    for (const QString& f : failures) std::fprintf(stderr, "%s\n", qPrintable(f));
    // Each refused modal window counts as one trouble, alongside each error report.
    return g_reports + int(failures.size());
}

int finish()
{
    WindowRegistry::closeAll();
    return troubles() == 0 ? 0 : 1;
}

bool makeSampleDietCurrent()
{
    QSqlQuery diet = Db::run(QStringLiteral(
        "SELECT Diet_Name, Gender, Birthdate, Nutrient1, Nutrient2, Nutrient3, Nutrient4, Nutrient5, Nutrient6, "
        "Nutrient7, Nutrient8, Nutrient9 FROM DIETS WHERE Diet_Code = 331"));
    // When diet 331 has no row, false is returned and the globals are left unchanged.
    if (!Db::next(diet)) return false;
    G().gDietCode = 331;
    G().gDietName = diet.value(0).toString();
    G().gGender = diet.value(1).toString();
    G().gBirthdate = Values::date(diet.value(2));
    QStringList codes;
    // Columns 3 to 11 hold the diet's nine nutrient codes, passed in order to both lookups.
    for (int i = 3; i < 12; ++i) codes << diet.value(i).toString();
    GetNutrientInfo(codes);
    GetNutrientNames(codes);
    return true;
}

QList<QPair<int, int>> foodPortions()
{
    QSqlQuery foods = Db::run(QStringLiteral("SELECT NDB_No, MIN(Seq) FROM WEIGHT GROUP BY NDB_No ORDER BY NDB_No"));
    QList<QPair<int, int>> picks;
    while (Db::next(foods)) picks << qMakePair(foods.value(0).toInt(), foods.value(1).toInt());
    return picks;
}

void clickOk(QDialog* dialog)
{
    if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))) ok->click();
}

Figures summarise(std::vector<double> runs)
{
    Figures f;
    if (runs.empty()) return f;
    std::sort(runs.begin(), runs.end());
    // For an even count this picks the upper middle value: 4 sorted runs give index 2, the third.
    f.median = runs[runs.size() / 2];
    f.min = runs.front();
    f.max = runs.back();
    // The index truncates, so 15 runs give index 14, the max itself, while 200 runs give index
    // 198, just below the max; for this reason print shows it only from 200 runs.
    f.p99 = runs[runs.size() * 99 / 100];
    f.runs = int(runs.size());
    return f;
}

double timeOnce(const std::function<void()>& action)
{
    if (cpuClock()) {
        const std::clock_t start = std::clock();
        action();
        // std::clock counts the process's processor time in ticks; dividing by CLOCKS_PER_SEC and
        // multiplying by 1000 gives ms.
        return double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC;
    }
    QElapsedTimer t;
    t.start();
    action();
    return t.nsecsElapsed() / 1e6;
}

Figures measure(int runs, const std::function<void()>& setup, const std::function<void()>& action)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // setup runs outside timeOnce, so its cost never enters the figures.
        if (setup) setup();
        times.push_back(timeOnce([&] {
            action();
            QCoreApplication::processEvents();
            // What the program's event loop does after each event and processEvents() leaves out:
            // objects given up with deleteLater (a chart's replaced axes and their drawn items) go.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }));
    }
    return summarise(times);
}

Figures measureSteps(int runs, NavigatorBar* navigator)
{
    // Steps alternate forward and back so the cursor stays near its row; an odd run count leaves
    // it one row ahead.
    bool forward = true;
    return measure(runs, {}, [&] {
        (forward ? navigator->Next : navigator->Previous)->click();
        forward = !forward;
    });
}

void print(const QString& what, const Figures& f)
{
    // Steps well under a millisecond need the third decimal to be told apart.
    const int decimals = f.median < 1 ? 3 : 2;
    std::printf("%-58s median %7.*f ms  (min %.*f, max %.*f", qPrintable(what), decimals, f.median, decimals, f.min,
                decimals, f.max);
    if (f.runs >= 200) std::printf(", 99th %.*f", decimals, f.p99);
    std::printf("; %d runs)\n", f.runs);
    std::fflush(stdout);
}

void printValue(const QString& what, double value, const char* unit)
{
    std::printf("%-58s %7.2f %s\n", qPrintable(what), value, unit);
    std::fflush(stdout);
}

QByteArray noisePicture(quint32 seed, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, random.generate() | 0xff000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

double residentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    // Where /proc is absent, such as off Linux, 0 is answered rather than an error.
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

}  // namespace Bench
