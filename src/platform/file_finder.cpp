#include "platform/file_finder.h"

#include "platform/paths.h"
#include "platform/read_only_file.h"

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

// The folder part of a path as exists() takes it, with its trailing separator.
QString folderOf(const QString& path) {
    const QString p = normalizePath(path);
    return p.left(p.lastIndexOf(u'/') + 1);
}

QString onDiskFolder(const QString& folder) {
    return resolveCase(folder.isEmpty() ? QStringLiteral("./") : folder);
}

} // namespace

PlainFileFinder::~PlainFileFinder() {
    if (worker_.joinable()) worker_.join();
}

void PlainFileFinder::prepare(const QString& folder) {
    const QString f = folderOf(withTrailingSeparator(folder) + u'x');
    if (f.isEmpty() || (listed_ && f == folder_) || (pending_ && f == pendingFolder_)) return;
    if (worker_.joinable()) worker_.join();
    pendingFolder_ = f;
    pendingOnDisk_ = onDiskFolder(f);
    pendingOnDiskName_ = QFile::encodeName(pendingOnDisk_);
    pending_ = std::make_unique<Pending>();
    worker_ = std::thread([d = pendingOnDisk_, p = pending_.get()] {
        p->listing = list(d);
        p->done.store(true, std::memory_order_release);
    });
}

bool PlainFileFinder::exists(const QString& path) {
    // Asked on every key: the parts are views of the path, not copies.
    const QString p = path.contains(u'\\') ? normalizePath(path) : path;
    if (p.isEmpty() || p.endsWith(u'/')) return false;
    const qsizetype cut = p.lastIndexOf(u'/') + 1;
    const QStringView name = QStringView(p).mid(cut);
    if (name.contains(u'*') || name.contains(u'?')) return plainFileExists(p);
    const QStringView folder = QStringView(p).left(cut);
    // The first name asked after a listing made ahead: when the folder's
    // times are those of the listing, nothing has been made, removed or
    // renamed in it since, and the listing answers after one stat.
    if (takeListing(folder) && listed_) {
        struct stat st {};
        looked_.start();
        if (::stat(onDiskName_.constData(), &st) == 0 && !racy_ &&
            sameTime(st.st_mtim, modified_) && sameTime(st.st_ctim, changed_))
            return listed(name);
        looked_.invalidate();
    }
    struct stat st {};
    if (::stat(QFile::encodeName(p).constData(), &st) == 0)
        return S_ISREG(st.st_mode) && !name.startsWith(u'.');
    refresh(folder.toString());
    return listed(name);
}

bool PlainFileFinder::listed(QStringView name) const {
    const auto found = names_.constFind(name.toString().toCaseFolded());
    return found != names_.cend() && plainFileAt(onDisk_ + *found, *found);
}

PlainFileFinder::Listing PlainFileFinder::list(const QString& onDisk) {
    Listing l;
    struct stat st {};
    const QByteArray path = QFile::encodeName(onDisk);
    // A folder that is not there yet may appear later: nothing is kept.
    if (::stat(path.constData(), &st) != 0) return l;
    l.modified = st.st_mtim;
    l.changed = st.st_ctim;
    l.racy = changedJustNow(l.modified, l.changed);
    if (DIR* d = ::opendir(path.constData())) {
        while (const dirent* e = ::readdir(d)) {
            const QString n = QFile::decodeName(e->d_name);
            if (n == u"." || n == u"..") continue;
            // Of names that differ in case only, the same one is kept each time.
            QString& kept = l.names[n.toCaseFolded()];
            if (kept.isEmpty() || n < kept) kept = n;
        }
        ::closedir(d);
    }
    l.listed = true;
    return l;
}

void PlainFileFinder::take(Listing l) {
    names_ = std::move(l.names);
    modified_ = l.modified;
    changed_ = l.changed;
    listed_ = l.listed;
    racy_ = l.racy;
}

bool PlainFileFinder::takeListing(QStringView folder) {
    if (!pending_ || folder != pendingFolder_) return false;
    // Made ahead: waited for only when a name is asked while it is made.
    if (!pending_->done.load(std::memory_order_acquire)) worker_.join();
    folder_ = pendingFolder_;
    onDisk_ = pendingOnDisk_;
    onDiskName_ = pendingOnDiskName_;
    take(std::move(pending_->listing));
    pending_.reset();
    // The folder's times are looked at once, so that a change made since
    // the listing is seen.
    looked_.invalidate();
    return true;
}

void PlainFileFinder::refresh(const QString& folder) {
    takeListing(folder);
    if (listed_ && folder == folder_ && looked_.isValid() && !looked_.hasExpired(1000)) return;
    if (!listed_ || folder != folder_) {
        folder_ = folder;
        onDisk_ = onDiskFolder(folder);
        onDiskName_ = QFile::encodeName(onDisk_);
        listed_ = false;
    }
    looked_.start();
    struct stat st {};
    if (::stat(onDiskName_.constData(), &st) != 0) {
        names_.clear();
        listed_ = false; // the folder may appear later
        return;
    }
    if (listed_ && !racy_ && sameTime(st.st_mtim, modified_) && sameTime(st.st_ctim, changed_))
        return;
    take(list(onDisk_));
}

} // namespace platform
