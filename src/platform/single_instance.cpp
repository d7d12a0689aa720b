#include "platform/single_instance.h"

#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

namespace platform {
namespace {
std::unique_ptr<QLockFile> lock;
}

QString userRuntimeFolder() {
    // Qt checks that the folder belongs to this user and is private to it,
    // and gives none rather than one another user owns.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

InstanceLock acquireSingleInstance(const QString& key, const QString& folder, QString* problem) {
    auto fail = [&](const QString& why) {
        if (problem) *problem = why;
        return InstanceLock::Failed;
    };
    if (folder.isEmpty()) return fail(QStringLiteral("no runtime folder"));
    if (!QFileInfo(folder).isDir()) return fail(QStringLiteral("no folder %1").arg(folder));
    auto l = std::make_unique<QLockFile>(folder + u'/' + key + QStringLiteral(".lock"));
    // A lock left by a crashed process is taken over: QLockFile checks that
    // its owner is gone.
    l->setStaleLockTime(0);
    if (l->tryLock(0)) {
        lock = std::move(l);
        return InstanceLock::Taken;
    }
    if (l->error() == QLockFile::LockFailedError) return InstanceLock::HeldByAnother;
    return fail(QStringLiteral("cannot write a lock file in %1").arg(folder));
}

void releaseSingleInstance() {
    lock.reset();
}

} // namespace platform
