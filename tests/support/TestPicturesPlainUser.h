#pragma once
// A test of the picture decoder run again as a person runs the program: not as root. Root may raise its
// limits and start threads whatever its limit on processes says; a person may not. Qt Core only.

#include <QList>
#include <QString>

namespace TestPictures {

// A hard limit the run starts under, lowered before the test function runs (setrlimit's resource).
struct HardLimit {
    int resource;
    quint64 value;
};

// Runs `testFunction` of this test program ("name", or "name:row" for one row of its table) in a
// process of its own: as uid and gid 65534 with no further groups when this run is root, as this user
// otherwise; under `limits`, and with a home and temporary folder of its own. Its output joins this
// run's; true when it passed.
bool passesAsPlainUser(const QString& testFunction, const QList<HardLimit>& limits = {});

}  // namespace TestPictures
