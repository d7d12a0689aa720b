#pragma once
#include <QString>

namespace platform {

// Takes the program's single-instance lock (a lock file in the user's runtime
// folder, or in folder when given). False when another running process holds
// it. The lock is kept until the process ends.
bool acquireSingleInstance(const QString& key, const QString& folder = QString());
// Releases the lock taken by acquireSingleInstance (for tests).
void releaseSingleInstance();

} // namespace platform
