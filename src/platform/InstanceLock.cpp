#include "platform/InstanceLock.h"

#include <QLockFile>

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock() { release(); }

InstanceLock::Result InstanceLock::acquire(const QString& databasePath)
{
    release();
    auto lock = std::make_unique<QLockFile>(databasePath + QStringLiteral(".lock"));
    // Never wait: the other copy is not going to let go while its user works.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return Result::Locked;
    }
    return lock->error() == QLockFile::LockFailedError ? Result::InUse : Result::Failed;
}

void InstanceLock::release()
{
    if (m_lock) m_lock->unlock();
    m_lock.reset();
}
