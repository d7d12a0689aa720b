#include "platform/files.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace platform {

bool readWholeFile(const QString& path, QByteArray& out) {
    QFile f(resolveCase(path));
    if (!f.open(QIODevice::ReadOnly)) return false;
    out = f.readAll();
    return f.error() == QFileDevice::NoError;
}

bool writeFileAtomically(const QString& path, const QByteArray& data) {
    QSaveFile f(resolveCase(path));
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool makeFolders(const QString& path) {
    const QString p = normalizePath(path);
    if (p.isEmpty()) return false;
    return QDir().mkpath(p) && QDir(p).exists();
}

} // namespace platform
