#include "platform/file_finder.h"

#include "platform/paths.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

namespace platform {

namespace {

bool plainFileAt(const QString& path, const QString& name) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           !name.startsWith(u'.');
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

bool PlainFileFinder::exists(const QString& path) {
    const QString p = normalizePath(path);
    if (p.isEmpty() || p.endsWith(u'/')) return false;
    const qsizetype cut = p.lastIndexOf(u'/') + 1;
    const QString name = p.mid(cut);
    if (name.contains(u'*') || name.contains(u'?')) return plainFileExists(p);
    struct stat st {};
    if (::stat(QFile::encodeName(p).constData(), &st) == 0)
        return S_ISREG(st.st_mode) && !name.startsWith(u'.');
    refresh(p.left(cut));
    const auto found = names_.constFind(name.toCaseFolded());
    return found != names_.cend() && plainFileAt(onDisk_ + *found, *found);
}

void PlainFileFinder::refresh(const QString& folder) {
    if (listed_ && folder == folder_ && looked_.isValid() && !looked_.hasExpired(1000)) return;
    if (!listed_ || folder != folder_) {
        folder_ = folder;
        onDisk_ = resolveCase(folder.isEmpty() ? QStringLiteral("./") : folder);
        listed_ = false;
    }
    looked_.start();
    struct stat st {};
    if (::stat(QFile::encodeName(onDisk_).constData(), &st) != 0) {
        names_.clear();
        listed_ = false; // the folder may appear later
        return;
    }
    if (listed_ && sameTime(st.st_mtim, modified_) && sameTime(st.st_ctim, changed_)) return;
    modified_ = st.st_mtim;
    changed_ = st.st_ctim;
    names_.clear();
    if (DIR* d = ::opendir(QFile::encodeName(onDisk_).constData())) {
        while (const dirent* e = ::readdir(d)) {
            const QString n = QFile::decodeName(e->d_name);
            if (n == u"." || n == u"..") continue;
            // Of names that differ in case only, the same one is kept each time.
            QString& kept = names_[n.toCaseFolded()];
            if (kept.isEmpty() || n < kept) kept = n;
        }
        ::closedir(d);
    }
    listed_ = true;
}

} // namespace platform
