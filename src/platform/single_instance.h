#pragma once
#include <QString>

#include <memory>

class QLockFile;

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

// The program's single-instance lock: a lock file, held from acquire to
// release or the object's end. The program's context owns the one the
// program uses; the functions below act on the latest one made.
class SingleInstanceLock {
  public:
    SingleInstanceLock();
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Takes the lock: a lock file named after key in folder (an empty folder
    // counts as none). On failure, problem says why.
    InstanceLock acquire(const QString& key, const QString& folder, QString* problem = nullptr);
    // Releases the lock, removing its file.
    void release();

  private:
    std::unique_ptr<QLockFile> lock_;
    SingleInstanceLock* previous_;
};

// Takes the lock of the program's lock object; Failed when there is none.
InstanceLock acquireSingleInstance(const QString& key, const QString& folder,
                                   QString* problem = nullptr);
// Releases the lock of the program's lock object, if any.
void releaseSingleInstance();

} // namespace platform
