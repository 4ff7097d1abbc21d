#pragma once
// What every benchmark program repeats: the database to measure (the first argument, else the built
// one) copied to a scratch folder and opened, the program's hooks installed with modal windows
// refused, repeated timings reduced to their median, and the figures printed one line each.
// Run the benchmarks with QT_QPA_PLATFORM=offscreen (or on a display); HALVORA_BENCH_CLOCK=cpu
// measures processor time instead of wall time (for a machine busy with other work).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "platform/WindowRegistry.h"

class NavigatorBar;
class QDialog;

namespace Bench {

struct Figures {
    double median = 0, min = 0, max = 0;
    double p99 = 0;  // the 99th percentile, printed where the runs are many enough to tell it from max
    int runs = 0;
};

// The database file named on the command line, or the one the build wrote.
QString databaseArgument(int argc, char** argv);
// Copies the database into `dir` (writable) and opens it as the shared connection; false (with a
// message on stderr) when either fails.
bool openCopy(const QTemporaryDir& dir, const QString& source, QString* copyPath = nullptr);
// The same, from the command line's database.
bool openCopy(const QTemporaryDir& dir, int argc, char** argv);
// The program's hooks (error reports counted and printed to stderr, modal windows refused).
void installHooks(const QTemporaryDir& dir);
// What a benchmark starts with: the command line's database opened as a copy in `dir`, and the
// program's hooks installed (nothing modal is expected; whatever asks is refused, not waited for).
bool start(const QTemporaryDir& dir, int argc, char** argv);
// Error reports and refused modal windows since installHooks, each printed to stderr.
int troubles();
// Closes the windows and answers the program's exit code: 0, or 1 after any trouble.
int finish();

// The sample diet (331) current, as start-up leaves it.
bool makeSampleDietCurrent();
// Every food with a portion, with its first portion (NDB_No, Seq), in food order: what the benchmarks
// fill their recipe, set-meal and journal lines with.
QList<QPair<int, int>> foodPortions();
// Presses OK in a message dialog (an answer queued with Modal::pushHandler).
void clickOk(QDialog* dialog);

Figures summarise(std::vector<double> runs);
// Runs `action` `runs` times (after `setup`, which is not timed), each followed by the pending
// events and the deferred deletions, as the program's event loop would, and answers the figures of
// the timed parts.
Figures measure(int runs, const std::function<void()>& setup, const std::function<void()>& action);
// Times one call, in ms: wall time, or with HALVORA_BENCH_CLOCK=cpu in the environment the program's
// processor time, which other work on a busy machine disturbs far less (waits are not counted).
double timeOnce(const std::function<void()>& action);
// Steps `navigator` to the next row and back again, one step a run.
Figures measureSteps(int runs, NavigatorBar* navigator);
// Opens the window afresh each run (the open windows closed first, untimed).
template <class Window>
Figures measureOpening(int runs)
{
    return measure(
        runs, [] { WindowRegistry::closeAll(); }, [] { WindowRegistry::show<Window>(); });
}
void print(const QString& what, const Figures& figures);
void printValue(const QString& what, double value, const char* unit);
// A square PNG of noise, which compresses badly: about 100 kB at the side of 185.
QByteArray noisePicture(quint32 seed, int side = 185);
// The program's resident memory, in MB (0 where the system does not say).
double residentMB();

}  // namespace Bench
