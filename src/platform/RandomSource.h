#pragma once
// The program's one source of chance: a single uniform stream of numbers in [0, 1).
//
// The program seeds it from the clock once a window that draws from it loads; tests either seed it
// with a fixed number (a repeatable stream) or script the exact values the next draws return, so a
// "random" choice can be checked like any other. Scripted values are used up in order; after the
// last one the seeded stream continues.

#include <QList>
#include <QtGlobal>

namespace Random {

// The next number of the stream, 0 <= r < 1.
double next();
// Restarts the stream from a seed.
void seed(quint64 value);
// Restarts the stream from the injectable clock's current moment.
void seedFromClock();
// The next draws return these values, in order (tests only; each must lie in [0, 1)).
void script(const QList<double>& values);
// Forgets any values still scripted.
void clearScript();
// How many scripted values are still waiting.
int scriptedLeft();

}  // namespace Random
