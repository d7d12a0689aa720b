#pragma once
#include <QString>

namespace platform {

enum class InstanceLock {
    Taken,         // this process now holds the lock
    HeldByAnother, // another running copy holds it
    Failed,        // no lock could be taken at all (no folder, no access, ...)
};

// The user's own runtime folder for the lock, or empty when there is none.
// Never a shared folder under a fixed name, where another user could block us.
QString userRuntimeFolder();

// The folder for the single-instance lock: the runtime folder, or without a
// private one a folder of this user's own for this machine in the home
// folder (made with mode 0700). Empty when neither can be had.
QString singleInstanceFolder();

// Takes the program's single-instance lock: a lock file named after key in
// folder (an empty folder counts as none). On failure, problem says why. The
// lock is kept until releaseSingleInstance or the end of the process.
InstanceLock acquireSingleInstance(const QString& key, const QString& folder,
                                   QString* problem = nullptr);
// Releases the lock, removing its file; endProcess calls it.
void releaseSingleInstance();

} // namespace platform
