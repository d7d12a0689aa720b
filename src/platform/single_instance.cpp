#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

namespace platform {
namespace {
std::unique_ptr<QLockFile> lock;
}

bool acquireSingleInstance(const QString& key, const QString& folder) {
    QString dir = folder;
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    QDir().mkpath(dir);
    auto l = std::make_unique<QLockFile>(dir + u'/' + key + QStringLiteral(".lock"));
    // A lock left by a crashed process is taken over: QLockFile checks that
    // its owner is gone.
    l->setStaleLockTime(0);
    if (!l->tryLock(0)) return false;
    lock = std::move(l);
    return true;
}

void releaseSingleInstance() {
    lock.reset();
}

} // namespace platform
