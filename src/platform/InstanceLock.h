#pragma once
// Keeps a second copy of the program off a database that one copy already has open: the running copy
// holds an advisory lock on the database file itself while it runs. The lock belongs to the file, not
// to the path it was reached by, so the same file opened through a symbolic link or a hard link in
// another folder is refused too. The system drops the lock when its holder ends in any way (a crash,
// kill -9), so there is never a stale lock to clear and no lock file that could block a start.

#include <QString>

class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    enum class Result { Locked, InUse, Failed };
    // Takes the lock on the database file. InUse: another running copy holds it. Failed: the file
    // cannot be opened or its file system keeps no locks; the caller may go on, unprotected.
    Result acquire(const QString& databasePath);
    void release();

private:
    int m_fd = -1;
};
