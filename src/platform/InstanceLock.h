#pragma once
// Keeps a second copy of the program off a database that one copy already has open: a lock file
// beside the database ("<database>.lock") holds the owner's process number while the program runs.
// A lock left by a copy that ended without releasing it (a crash, kill -9) is recognised as stale and
// taken over. The lock is released when the object is destroyed.

#include <QString>
#include <memory>

class QLockFile;

class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    enum class Result { Locked, InUse, Failed };
    // Takes the lock for the database file. InUse: another running copy holds it. Failed: the lock
    // file cannot be written (a read-only folder); the caller may go on, unprotected.
    Result acquire(const QString& databasePath);
    void release();

private:
    std::unique_ptr<QLockFile> m_lock;
};
