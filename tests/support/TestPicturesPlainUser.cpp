/*
 * Runs one test function again in a child copy of the test program, with lowered hard limits and,
 * when started as root, as an unprivileged user. PlainUserRun::prepare makes a temporary folder
 * that user can enter and copies into it the test program, the given files and any sanitizer
 * suppression files. It also makes a private home, hands folder and home to that user, and builds
 * the child's environment. run starts the copied program with those settings and turns any failure
 * into m_failure text. The child finds the copies through an environment variable, which reachable
 * reads. passesAsPlainUser wraps one run.
 */
#include "TestPicturesPlainUser.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <cstring>

namespace TestPictures {

namespace {
// Names the folder the copies lie in, for the run started there.
const char* const kCopies = "HALVORA_PLAIN_USER_COPIES";
// The sanitizers' options, which may name a file of suppressions the person must read too.
const char* const kSanitizerOptions[] = {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"};
// Of a run's output, the end is kept for the message: a sanitizer's report ends with what matters.
constexpr qsizetype kOutputKept = 20000;

// errno is read at the call, so it must come before anything else that could change it.
QString errnoText() { return QString::fromLocal8Bit(strerror(errno)); }

// Four octal digits: 0755 gives "0755", and 04755 keeps its set-id digit.
QString modeOf(mode_t mode) { return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0')); }

// The first folder on the way to `folder`, itself included, that the person may not pass through;
// empty when there is none.
QString blockedOnTheWay(const QString& folder)
{
    // Walks from the absolute folder through each parent up to "/". For /tmp/a/b it checks
    // /tmp/a/b, /tmp/a, /tmp and /. The search bit used is the owner's when kPlainUser owns the
    // folder, otherwise the others' bit.
    for (QString at = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());; at = QFileInfo(at).path()) {
        struct stat seen {};
        if (::stat(QFile::encodeName(at).constData(), &seen) != 0)
            return QStringLiteral("%1 (%2)").arg(at, errnoText());
        const bool passes = seen.st_uid == uid_t(kPlainUser) ? (seen.st_mode & S_IXUSR) : (seen.st_mode & S_IXOTH);
        if (!passes)
            return QStringLiteral("%1 (mode %2, owner %3)").arg(at, modeOf(seen.st_mode), QString::number(seen.st_uid));
        // QFileInfo("/").path() is "/" again, so without this test the loop would not end.
        if (at == QLatin1String("/")) return QString();
    }
}

bool giveToPlainUser(const QString& path)
{
    // Sets both owner and group to kPlainUser; only root may do this.
    return ::chown(QFile::encodeName(path).constData(), uid_t(kPlainUser), gid_t(kPlainUser)) == 0;
}

// A message in the child between fork and exec, where only such calls are safe.
void sayInChild(const char* text)
{
    const ssize_t ignored = ::write(STDERR_FILENO, text, strlen(text));
    (void)ignored;
}
}  // namespace

// Nothing is made or copied until prepare() or run().
PlainUserRun::PlainUserRun(QStringList files, QList<HardLimit> limits, int seconds)
    : m_files(std::move(files)), m_limits(std::move(limits)), m_seconds(seconds)
{
}

PlainUserRun::~PlainUserRun() = default;

// Empty until prepare() has made the folder.
QString PlainUserRun::home() const { return m_folder ? m_folder->filePath(QStringLiteral("home")) : QString(); }

// A copy keeps its file name, so a second source of the same name is refused rather than written
// over. 0755 or 0644 lets the other user read, and run when needed, a file owned by the caller.
// Needs m_folder to exist.
bool PlainUserRun::copy(const QString& from, bool executable, QString* copied)
{
    const QString to = m_folder->filePath(QFileInfo(from).fileName());
    if (QFileInfo::exists(to)) {
        m_failure = QStringLiteral("copying %1: a file of its name, %2, is there already").arg(from, to);
        return false;
    }
    QFile source(from);
    if (!source.copy(to)) {
        m_failure = QStringLiteral("copying %1 to %2: %3").arg(from, to, source.errorString());
        return false;
    }
    const mode_t mode = executable ? 0755 : 0644;
    if (::chmod(QFile::encodeName(to).constData(), mode) != 0) {
        m_failure = QStringLiteral("making %1 mode %2: %3").arg(to, modeOf(mode), errnoText());
        return false;
    }
    if (copied) *copied = to;
    return true;
}

bool PlainUserRun::prepare()
{
    // A second call returns the first result. m_folder is set before any step can fail, so a
    // failed prepare stays failed.
    if (m_folder) return m_prepared;
    const bool root = ::geteuid() == 0;
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid()) {
        m_failure = QStringLiteral("making a folder in %1: %2").arg(QDir::tempPath(), m_folder->errorString());
        return false;
    }
    const QByteArray folder = QFile::encodeName(m_folder->path());
    // Lets every user enter and read the folder.
    if (::chmod(folder.constData(), 0755) != 0) {
        m_failure = QStringLiteral("making %1 mode 0755: %2").arg(m_folder->path(), errnoText());
        return false;
    }
    // Only root later switches user, so only then must every folder on the way be passable.
    if (root) {
        const QString blocked = blockedOnTheWay(m_folder->path());
        if (!blocked.isEmpty()) {
            m_failure = QStringLiteral(
                            "the folder %1 cannot be reached by uid %2: %3 is in the way (set TMPDIR to "
                            "a folder every user may enter)")
                            .arg(m_folder->path(), QString::number(kPlainUser), blocked);
            return false;
        }
    }
    // The test program is copied first, and its copy's path becomes m_program, the program run()
    // starts.
    if (!copy(QCoreApplication::applicationFilePath(), true, &m_program)) return false;
    for (const QString& file : std::as_const(m_files))
        if (!copy(file, QFileInfo(file).isExecutable(), nullptr)) return false;

    m_environment = QProcessEnvironment::systemEnvironment();
    // Each suppressions= path is pointed at a copy in the folder:
    // "detect_leaks=1:suppressions=/src/a.supp" becomes
    // "detect_leaks=1:suppressions=<folder>/a.supp". A variable with no options is left as it was.
    for (const char* name : kSanitizerOptions) {
        const QString key = QString::fromLatin1(name);
        QStringList options = m_environment.value(key).split(QLatin1Char(':'), Qt::SkipEmptyParts);
        for (QString& option : options) {
            const QLatin1String prefix("suppressions=");
            if (!option.startsWith(prefix)) continue;
            QString copied;
            if (!copy(option.mid(prefix.size()), false, &copied)) return false;
            option = prefix + copied;
        }
        if (!options.isEmpty()) m_environment.insert(key, options.join(QLatin1Char(':')));
    }

    // Mode 0700 keeps the home private to its owner, which is the person only after the chown
    // below.
    if (!QDir().mkdir(home()) || ::chmod(QFile::encodeName(home()).constData(), 0700) != 0) {
        m_failure = QStringLiteral("making the home folder %1: %2").arg(home(), errnoText());
        return false;
    }
    if (root && (!giveToPlainUser(m_folder->path()) || !giveToPlainUser(home()))) {
        m_failure =
            QStringLiteral("giving %1 to uid %2: %3").arg(m_folder->path(), QString::number(kPlainUser), errnoText());
        return false;
    }
    // Files the run makes under HOME or TMPDIR land in the private home. XDG_RUNTIME_DIR is
    // dropped from the child's environment.
    m_environment.insert(QStringLiteral("HOME"), home());
    m_environment.insert(QStringLiteral("TMPDIR"), home());
    m_environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // Tells the child where the copies are; reachable() reads it there.
    m_environment.insert(QString::fromLatin1(kCopies), m_folder->path());
    m_prepared = true;
    return true;
}

bool PlainUserRun::run(const QStringList& arguments, const QProcessEnvironment& added)
{
    if (!prepare()) return false;
    m_failure.clear();
    // Each run starts from the prepared environment, with `added` laid over it; on a clash `added`
    // wins.
    QProcessEnvironment environment = m_environment;
    environment.insert(added);
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setWorkingDirectory(home());
    run.setProcessChannelMode(QProcess::MergedChannels);
    // In the child before it starts the program: the limits, then the user (after which no hard limit
    // could be raised again). A step that fails says so and ends the child.
    const bool root = ::geteuid() == 0;
    // Runs in the child after fork. The soft limit is lowered to at most the new hard one: soft 8
    // MiB with hard 1 MiB wanted gives {1 MiB, 1 MiB}, while soft 1 MiB with hard 4 MiB wanted
    // gives {1 MiB, 4 MiB}.
    run.setChildProcessModifier([limits = m_limits, root] {
        for (const HardLimit& limit : limits) {
            rlimit current{};
            if (::getrlimit(limit.resource, &current) != 0) {
                sayInChild("the run as the person: its limits cannot be read\n");
                ::_exit(120);
            }
            const rlimit lowered{qMin<rlim_t>(current.rlim_cur, rlim_t(limit.value)), rlim_t(limit.value)};
            if (::setrlimit(limit.resource, &lowered) != 0) {
                sayInChild("the run as the person: a hard limit cannot be lowered\n");
                ::_exit(120);
            }
        }
        // Groups and gid are changed while still root, before setresuid, after which they could
        // not be. Exit code 120 marks a limit step and 121 the change of user.
        if (root && (::setgroups(0, nullptr) != 0 || ::setresgid(kPlainUser, kPlainUser, kPlainUser) != 0 ||
                     ::setresuid(kPlainUser, kPlainUser, kPlainUser) != 0)) {
            sayInChild("the run as the person: it cannot become uid and gid 65534\n");
            ::_exit(121);
        }
    });
    const QString what = QStringLiteral("%1 %2").arg(m_program, arguments.join(QLatin1Char(' ')));
    // Reads the merged output once. More than kOutputKept bytes are cut to the last kOutputKept,
    // behind an ellipsis.
    const auto said = [&run] {
        const QByteArray output = run.readAll();
        const QByteArray kept = output.size() > kOutputKept ? "…" + output.right(kOutputKept) : output;
        return kept.isEmpty() ? QStringLiteral(" (it wrote nothing)")
                              : QStringLiteral("; it wrote:\n") + QString::fromLocal8Bit(kept);
    };
    run.start(m_program, arguments);
    if (!run.waitForStarted(60000)) {
        m_failure = QStringLiteral("starting %1%2: %3")
                        .arg(what, root ? QStringLiteral(" as uid 65534") : QString(), run.errorString());
        return false;
    }
    // After the timeout the child is killed and waited for again before its output is read.
    if (!run.waitForFinished(m_seconds * 1000)) {
        run.kill();
        run.waitForFinished(60000);
        m_failure = QStringLiteral("%1 had not ended after %2 s and was killed%3")
                        .arg(what, QString::number(m_seconds), said());
        return false;
    }
    // A crash is reported apart from a normal exit with a nonzero code.
    if (run.exitStatus() != QProcess::NormalExit) {
        m_failure = QStringLiteral("%1 crashed%2").arg(what, said());
        return false;
    }
    if (run.exitCode() != 0) {
        m_failure = QStringLiteral("%1 ended with exit code %2%3").arg(what, QString::number(run.exitCode()), said());
        return false;
    }
    return true;
}

// In the child, a path is replaced by the copy of the same file name when there is one. Where the
// variable is unset, as in the parent run, the path comes back unchanged.
QString reachable(const QString& path)
{
    const QString folder = qEnvironmentVariable(kCopies);
    if (folder.isEmpty()) return path;
    const QString copy = QDir(folder).filePath(QFileInfo(path).fileName());
    return QFileInfo::exists(copy) ? copy : path;
}

bool passesAsPlainUser(const QString& testFunction, const QList<HardLimit>& limits, const QStringList& files,
                       QString* why)
{
    PlainUserRun run(files, limits);
    // The test function's name is the copy's only argument. `why` is filled only on failure and
    // may be null.
    if (run.run({testFunction})) return true;
    if (why) *why = QStringLiteral("%1 as the person: %2").arg(testFunction, run.failure());
    return false;
}

}  // namespace TestPictures
