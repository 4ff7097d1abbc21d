/*
 * Gives the whole program one shared stream of numbers in [0, 1), where values queued by script
 * are returned first, in order, and only then does the seeded engine draw.
 */
#include "platform/RandomSource.h"

#include <QQueue>
#include <random>

#include "platform/Clock.h"

namespace {
struct Stream {
    // Until seed is called, the engine starts from this fixed seed, so a run that never seeds gets
    // the same sequence every time.
    std::mt19937_64 engine{5489u};
    QQueue<double> scripted;
};

Stream& stream()
{
    static Stream s;
    return s;
}
}  // namespace

double Random::next()
{
    Stream& s = stream();
    // Scripted values win over the engine and do not advance it. If two values are scripted, the
    // third call returns the engine's first draw.
    if (!s.scripted.isEmpty()) return s.scripted.dequeue();
    // The top 53 bits make a double that can never round up to 1.
    return double(s.engine() >> 11) * (1.0 / 9007199254740992.0);
}

void Random::seed(quint64 value) { stream().engine.seed(value); }

void Random::seedFromClock() { seed(quint64(Clock::now().toMSecsSinceEpoch())); }

void Random::script(const QList<double>& values)
{
    for (double v : values) {
        Q_ASSERT(v >= 0 && v < 1);
        stream().scripted.enqueue(v);
    }
}

void Random::clearScript() { stream().scripted.clear(); }

int Random::scriptedLeft() { return int(stream().scripted.size()); }
