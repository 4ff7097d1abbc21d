#pragma once
// A test run again as a person runs the program: not as root, and from a folder that person can reach
// (a checkout may lie in a folder only its owner may enter). Root may raise its limits, start threads
// whatever its limit on processes says and write a file whatever its mode says; a person may not.
// Qt Core only.

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace TestPictures {

// A hard limit the run starts under, lowered before the test function runs (setrlimit's resource).
struct HardLimit {
    int resource;
    quint64 value;
};

// The uid and gid a run as the person runs as when this run is root.
constexpr int kPlainUser = 65534;

// One run of this test program as the person: the program and `files` are copied into a fresh folder
// the person can reach (mode 0755, theirs when this run is root), with a home and temporary folder of
// their own inside it, and the program started from there: as uid and gid kPlainUser with no further
// groups when this run is root, as this user otherwise, under `limits`. A run that has not ended after
// `seconds` is killed.
class PlainUserRun {
public:
    explicit PlainUserRun(QStringList files = {}, QList<HardLimit> limits = {}, int seconds = 300);
    ~PlainUserRun();
    PlainUserRun(const PlainUserRun&) = delete;
    PlainUserRun& operator=(const PlainUserRun&) = delete;

    // Makes the folder, its copies and the home folder; run() does so when it was not done. False when
    // it could not, with failure() saying why.
    bool prepare();
    // Runs the program with `arguments` (a test function: "name", or "name:row" for one row of its
    // table) and `added` in its environment. True when it ended by itself with exit code 0; otherwise
    // failure() says which step failed and why, with what the run wrote.
    bool run(const QStringList& arguments, const QProcessEnvironment& added = {});
    QString failure() const { return m_failure; }
    // The person's home folder once prepared, where the run may leave files; it lasts as long as this object.
    QString home() const;

private:
    bool copy(const QString& from, bool executable, QString* copied);
    QStringList m_files;
    QList<HardLimit> m_limits;
    int m_seconds;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_program;
    QProcessEnvironment m_environment;
    QString m_failure;
    bool m_prepared = false;
};

// In a run PlainUserRun started: its copy of `path`, when it was given that file; `path` otherwise.
QString reachable(const QString& path);

// Runs `testFunction` of this test program ("name", or "name:row") as a PlainUserRun under `limits`,
// with `files` beside it; true when it passed, otherwise `why` says which step failed and why.
bool passesAsPlainUser(const QString& testFunction, const QList<HardLimit>& limits, const QStringList& files,
                       QString* why);

}  // namespace TestPictures
