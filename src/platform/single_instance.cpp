#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
SingleInstanceLock* current = nullptr;

// A folder only this user can write in: not a link, owned by us, mode 0700.
// Any other (one another user made under the fall-back's fixed name, say)
// could hold or remove our lock.
bool privateFolder(const QString& folder) {
    struct stat st;
    if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700;
}

} // namespace

QString userRuntimeFolder() {
    // Qt falls back to a folder under a fixed name in /tmp, which another
    // user may have made first.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty() || privateFolder(runtime)) return runtime;
    qWarning("Opsaro: the runtime folder %s is not this user's own with mode 0700; it is not "
             "used for the single-instance lock.",
             qUtf8Printable(runtime));
    return {};
}

QString singleInstanceFolder() {
    const QString runtime = userRuntimeFolder();
    if (!runtime.isEmpty()) return runtime;
    const QString home = QDir::homePath();
    if (home.isEmpty() || home == QStringLiteral("/")) return {};
    // One folder per machine: a home folder shared over the network would
    // otherwise stop the program on every other desktop.
    QString host;
    for (const QChar c : QSysInfo::machineHostName())
        if (c.isLetterOrNumber() || c == u'-' || c == u'.') host += c;
    const QString folder = home + QStringLiteral("/.cache/opsaro-") +
                           (host.isEmpty() ? QStringLiteral("kone") : host.left(64));
    if (!QDir().mkpath(home + QStringLiteral("/.cache"))) return {};
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return privateFolder(folder) ? folder : QString();
}

SingleInstanceLock::SingleInstanceLock() : previous_(current) {
    current = this;
}

SingleInstanceLock::~SingleInstanceLock() {
    release();
    if (current == this) current = previous_;
}

InstanceLock SingleInstanceLock::acquire(const QString& key, const QString& folder,
                                         QString* problem) {
    auto fail = [&](const QString& why) {
        if (problem) *problem = why;
        return InstanceLock::Failed;
    };
    if (folder.isEmpty()) return fail(QStringLiteral("no runtime folder"));
    if (!QFileInfo(folder).isDir()) return fail(QStringLiteral("no folder %1").arg(folder));
    if (!privateFolder(folder))
        return fail(QStringLiteral("%1 is not this user's own folder with mode 0700").arg(folder));
    auto l = std::make_unique<QLockFile>(folder + u'/' + key + QStringLiteral(".lock"));
    // A lock left by a crashed process is taken over: QLockFile checks that
    // its owner is gone.
    l->setStaleLockTime(0);
    if (l->tryLock(0)) {
        lock_ = std::move(l);
        return InstanceLock::Taken;
    }
    if (l->error() == QLockFile::LockFailedError) return InstanceLock::HeldByAnother;
    return fail(QStringLiteral("cannot write a lock file in %1").arg(folder));
}

void SingleInstanceLock::release() {
    lock_.reset();
}

InstanceLock acquireSingleInstance(const QString& key, const QString& folder, QString* problem) {
    if (!current) {
        if (problem) *problem = QStringLiteral("no lock object");
        return InstanceLock::Failed;
    }
    return current->acquire(key, folder, problem);
}

void releaseSingleInstance() {
    if (current) current->release();
}

} // namespace platform
