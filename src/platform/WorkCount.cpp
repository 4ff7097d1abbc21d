#include "platform/WorkCount.h"

namespace WorkCount {

namespace {
// One thread runs every statement and model (see the architecture), so plain counters do.
Counts g_counts;
}  // namespace

Counts now() { return g_counts; }

void statementRun() { ++g_counts.statements; }

void rowStepped(qint64 bytes)
{
    ++g_counts.rowsStepped;
    g_counts.bytesRead += bytes;
}

void rowsFetched(qint64 rows) { g_counts.rowsFetched += rows; }

void decoderStarted() { ++g_counts.decoders; }

}  // namespace WorkCount
