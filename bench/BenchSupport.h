#pragma once
// What every benchmark program repeats: the database to measure (the first argument, else the built
// one) copied to a scratch folder and opened, the program's hooks installed with modal windows
// refused, repeated timings reduced to their median, and the figures printed one line each.
// Run the benchmarks with QT_QPA_PLATFORM=offscreen (or on a display).

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace Bench {

struct Figures {
    double median = 0, min = 0, max = 0;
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
// Error reports and refused modal windows since installHooks, each printed to stderr.
int troubles();

// The sample diet (331) current, as start-up leaves it.
bool makeSampleDietCurrent();

Figures summarise(std::vector<double> runs);
// Runs `action` `runs` times (after `setup`, which is not timed), each followed by the pending
// events, and answers the figures of the timed parts.
Figures measure(int runs, const std::function<void()>& setup, const std::function<void()>& action);
// Times one call, in ms.
double timeOnce(const std::function<void()>& action);
void print(const QString& what, const Figures& figures);
void printValue(const QString& what, double value, const char* unit);
// The program's resident memory, in MB (0 where the system does not say).
double residentMB();

}  // namespace Bench
