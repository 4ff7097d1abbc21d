#include "TestPicturesPlainUser.h"

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace TestPictures {

bool passesAsPlainUser(const QString& testFunction, const QList<HardLimit>& limits)
{
    constexpr uid_t kNobody = 65534;
    const bool root = geteuid() == 0;
    QTemporaryDir home;
    if (!home.isValid()) return false;
    if (root && chown(QFile::encodeName(home.path()).constData(), kNobody, kNobody) != 0) return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("TMPDIR"), home.path());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    // In the child before it starts the test program: the limits, then the user (after which no hard
    // limit could be raised again). A step that fails ends the child, and the run fails.
    run.setChildProcessModifier([limits, root] {
        for (const HardLimit& limit : limits) {
            rlimit current{};
            if (getrlimit(limit.resource, &current) != 0) _exit(120);
            const rlimit lowered{qMin<rlim_t>(current.rlim_cur, rlim_t(limit.value)), rlim_t(limit.value)};
            if (setrlimit(limit.resource, &lowered) != 0) _exit(120);
        }
        if (root && (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                     setresuid(kNobody, kNobody, kNobody) != 0))
            _exit(121);
    });
    run.start(QCoreApplication::applicationFilePath(), {testFunction});
    if (!run.waitForFinished(600000)) {
        run.kill();
        run.waitForFinished();
        return false;
    }
    return run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

}  // namespace TestPictures
