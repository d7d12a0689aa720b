#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

#include <dirent.h>

namespace platform {
namespace {
QString programFolderOverride;

// The entry of the folder whose name is the part but for case; empty when
// there is none. The folder is read once, unsorted and without a look at
// each entry: a name missing from a folder of thousands of sounds costs one
// pass over the names, read straight from the folder. Of names that differ
// only in case the first in plain name order is taken, whatever order the
// folder keeps them in.
QString entryIgnoringCase(const QString& folder, const QString& part) {
    DIR* d =
        ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!d) return {};
    QString found;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        const QString name = QFile::decodeName(e->d_name);
        if (name.compare(part, Qt::CaseInsensitive) == 0 && (found.isEmpty() || name < found))
            found = name;
    }
    ::closedir(d);
    return found;
}
} // namespace

QString normalizePath(const QString& path) {
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

bool endsWithSeparator(const QString& path) {
    return path.endsWith(u'\\') || path.endsWith(u'/');
}

QString withTrailingSeparator(const QString& path) {
    const QString t = path.trimmed();
    if (endsWithSeparator(path)) return t;
    return t + kSep;
}

bool hasSeparator(const QString& path) {
    return path.contains(u'\\') || path.contains(u'/');
}

QString resolveCase(const QString& path) {
    const QString p = normalizePath(path);
    if (p.isEmpty() || QFileInfo::exists(p)) return p;
    const bool absolute = p.startsWith(u'/');
    const bool trailing = p.endsWith(u'/');
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString exact = current + part;
        QString next;
        if (QFileInfo::exists(exact)) {
            next = exact;
        } else {
            const QString entry = entryIgnoringCase(current, part);
            if (!entry.isEmpty()) next = current + entry;
            if (next.isEmpty()) {
                // The rest does not exist: keep the found part and the rest as asked.
                QString rest = parts.mid(i).join(u'/');
                if (trailing) rest += u'/';
                return current + rest;
            }
        }
        current = next;
        if (i + 1 < parts.size() || trailing) current += u'/';
    }
    return current;
}

bool plainFileExists(const QString& path) {
    const QString p = normalizePath(path);
    if (p.isEmpty() || p.endsWith(u'/')) return false;
    const QString name = p.section(u'/', -1);
    if (name.contains(u'*') || name.contains(u'?')) {
        const QString folder = p.left(p.size() - name.size());
        QDir dir(resolveCase(folder.isEmpty() ? QStringLiteral("./") : folder));
        return !dir.entryList({name}, QDir::Files).isEmpty();
    }
    const QFileInfo info(resolveCase(p));
    return info.exists() && info.isFile() && !info.isHidden();
}

bool folderExists(const QString& path) {
    const QString p = normalizePath(path);
    if (p.isEmpty()) return false;
    return QFileInfo(resolveCase(p)).isDir();
}

QString programFolder() {
    if (!programFolderOverride.isEmpty()) return programFolderOverride;
    if (QCoreApplication::instance())
        return withTrailingSeparator(QCoreApplication::applicationDirPath());
    return withTrailingSeparator(QDir::currentPath());
}

void setProgramFolder(const QString& folder) {
    programFolderOverride =
        folder.isEmpty() ? QString() : withTrailingSeparator(normalizePath(folder));
}

} // namespace platform
