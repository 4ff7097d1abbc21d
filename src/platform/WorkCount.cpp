#include "platform/WorkCount.h"

#include <QCoreApplication>
#include <QThread>
#include <mutex>

namespace WorkCount {

namespace {
// The window's thread runs every statement and model (see the architecture) and counts without a lock;
// the few reads on workers count under one.
Counts g_window;
Counts g_workers;
std::mutex g_workersLock;

// Runs `count` on the counts of the thread it is called on.
template <class Count>
void onThisThread(Count count)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        count(g_window);
        return;
    }
    const std::lock_guard<std::mutex> guard(g_workersLock);
    count(g_workers);
}
}  // namespace

Counts now() { return g_window; }

Counts offWindow()
{
    const std::lock_guard<std::mutex> guard(g_workersLock);
    return g_workers;
}

void statementRun()
{
    onThisThread([](Counts& c) { ++c.statements; });
}

void rowStepped(qint64 bytes)
{
    onThisThread([bytes](Counts& c) {
        ++c.rowsStepped;
        c.bytesRead += bytes;
    });
}

void rowsFetched(qint64 rows)
{
    onThisThread([rows](Counts& c) { c.rowsFetched += rows; });
}

void decoderStarted()
{
    onThisThread([](Counts& c) { ++c.decoders; });
}

}  // namespace WorkCount
