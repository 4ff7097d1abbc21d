#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock() { release(); }

InstanceLock::Result InstanceLock::acquire(const QString& databasePath)
{
    release();
    // A whole-file lock of its own kind: it neither meets nor disturbs the byte-range locks SQLite
    // takes on the same file, and closing SQLite's handles does not drop it. Read access is enough,
    // so a read-only file is locked too. Not inherited by programs the desktop starts (a browser
    // outliving the program must not keep the database locked).
    const QByteArray path = QFile::encodeName(databasePath);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result::Failed;
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        m_fd = fd;
        return Result::Locked;
    }
    const bool inUse = errno == EWOULDBLOCK;
    ::close(fd);
    return inUse ? Result::InUse : Result::Failed;
}

void InstanceLock::release()
{
    if (m_fd < 0) return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}
