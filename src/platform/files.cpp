#include "platform/files.h"

#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

FileFaults* injectedFaults = nullptr;
FileCallWatcher* callWatcher = nullptr;

// Tells the watcher of a system call that has just returned; a negative
// result is a failure. The call's errno stays as it was.
template <class Result> Result told(FileStep step, const QString& path, Result result) {
    if (callWatcher) {
        const int saved = errno;
        callWatcher->made(step, path, result >= 0);
        errno = saved;
    }
    return result;
}

// Learner files are small; anything larger was not written by us.
constexpr qint64 kLargestOwnFile = 64 * 1024 * 1024;

// True (with errno set) when a test made this step fail.
bool injected(FileStep step, const QString& path) {
    if (!injectedFaults) return false;
    const int error = injectedFaults->fault(step, path);
    if (error == 0) return false;
    errno = error;
    return true;
}

// Opens name in an open folder; path names the same file for the fault seam.
int openAt(int folder, const QByteArray& name, const QString& path, int flags, mode_t mode = 0) {
    if (injected(FileStep::Open, path)) return -1;
    int fd;
    do {
        fd =
            told(FileStep::Open, path, ::openat(folder, name.constData(), flags | O_CLOEXEC, mode));
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The register folder every learner shares, without a separator at the end;
// empty when none is set.
QString sharedRoot;

// An open folder, closed when it goes.
class Folder {
  public:
    Folder() = default;
    explicit Folder(int fd) : fd_(fd) {}
    Folder(Folder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Folder& operator=(Folder&& other) noexcept {
        if (this != &other) {
            close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() { close(); }
    int fd() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

  private:
    void close() {
        if (fd_ < 0) return;
        const int saved = errno;
        ::close(fd_);
        errno = saved;
        fd_ = -1;
    }
    int fd_ = -1;
};

QString withoutTrailingSeparators(QString p) {
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

// A folder made in a shared register takes the mode and group of the folder
// it is made in (setgid and sticky included), so the folders the first
// learner makes stay writable for the others. Outside the register a public
// folder (writable by all and sticky, as /tmp) hands down nothing: the usual
// mode stays.
void adoptParent(int parent, int child, bool inRegister) {
    struct stat p;
    if (::fstat(parent, &p) != 0) return;
    const bool publicFolder = (p.st_mode & S_ISVTX) && (p.st_mode & S_IWOTH);
    if (publicFolder && !inRegister) return;
    struct stat c;
    if (::fstat(child, &c) == 0 && c.st_gid != p.st_gid)
        (void)::fchown(child, static_cast<uid_t>(-1), p.st_gid); // only in a group of ours
    const mode_t sticky = inRegister ? S_ISVTX : 0;
    (void)::fchmod(child, p.st_mode & 07777 & ~(S_ISVTX & ~sticky));
}

// Opens a folder to read, write and sync the files in it. Below the shared
// register no part of the path is followed through a symbolic link: a
// learner who replaced a folder there by a link would redirect the others'
// files. With create, missing folders are made on the way.
Folder openFolder(const QString& folder, bool create, bool guard = true) {
    QString p = withoutTrailingSeparators(normalizePath(folder));
    if (p.isEmpty()) p = QStringLiteral(".");
    const bool guarded =
        guard && !sharedRoot.isEmpty() && (p == sharedRoot || p.startsWith(sharedRoot + u'/'));
    // The register itself is made where the path leads, as any other folder.
    if (guarded && create) (void)openFolder(sharedRoot, true, false);
    QString start = p.startsWith(u'/') ? QStringLiteral("/") : QStringLiteral(".");
    QString rest = p;
    if (guarded) {
        start = sharedRoot;
        rest = p.mid(sharedRoot.size());
    }
    const int walk = O_PATH | O_DIRECTORY | O_CLOEXEC | (guarded ? O_NOFOLLOW : 0);
    Folder current(::open(QFile::encodeName(start).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (const QString& part : rest.split(u'/', Qt::SkipEmptyParts)) {
        if (!current.ok()) return current;
        if (part == u'.') continue;
        if (guarded && part == QStringLiteral("..")) {
            errno = EACCES;
            return Folder();
        }
        const QByteArray name = QFile::encodeName(part);
        Folder next(::openat(current.fd(), name.constData(), walk));
        if (!next.ok() && errno == ENOENT && create) {
            if (::mkdirat(current.fd(), name.constData(), 0777) == 0) {
                const Folder made(::openat(current.fd(), name.constData(),
                                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                if (made.ok()) {
                    const Folder parent(
                        ::openat(current.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
                    if (parent.ok()) adoptParent(parent.fd(), made.fd(), guarded);
                }
            } else if (errno != EEXIST) {
                return Folder();
            }
            next = Folder(::openat(current.fd(), name.constData(), walk));
        }
        current = std::move(next);
    }
    if (!current.ok()) return current;
    return Folder(::openat(current.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool writeAll(int fd, const QString& path, const QByteArray& data) {
    const char* p = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        if (injected(FileStep::Write, path)) return false;
        const ssize_t n = told(FileStep::Write, path, ::write(fd, p, static_cast<size_t>(left)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

bool syncFile(int fd, const QString& path) {
    if (injected(FileStep::Sync, path)) return false;
    int r;
    do {
        r = told(FileStep::Sync, path, ::fsync(fd));
    } while (r != 0 && errno == EINTR);
    return r == 0;
}

// A failed close may be the first report of a failed write (on network
// folders), so it counts. The descriptor is gone either way.
bool closeFile(int fd, const QString& path) {
    const bool fault = injected(FileStep::Close, path);
    const int r = told(FileStep::Close, path, ::close(fd));
    return !fault && (r == 0 || errno == EINTR);
}

bool syncFolder(const Folder& folder, const QString& path) {
    if (injected(FileStep::SyncFolder, path)) return false;
    int r;
    do {
        r = told(FileStep::SyncFolder, path, ::fsync(folder.fd()));
    } while (r != 0 && errno == EINTR);
    // Some file systems cannot sync a folder at all; that is no failure of ours.
    return r == 0 || errno == EINVAL || errno == EROFS;
}

// Temporary files are "<name>.tmp~<host>~<process>~<six letters>". The
// writer's machine and process are in the name: a save removes only what an
// earlier save of its own left, never the file a save of the same learner on
// another machine (the register is shared) is still writing.
const QString kTemporaryMark = QStringLiteral(".tmp~");
constexpr qsizetype kLongestHost = 32;
constexpr qint64 kClockSkew = 60; // seconds

bool isLetterOrDigit(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// "<host>~<process>" of this process, asked each time: a forked child is a
// writer of its own.
QString writerTag() {
    char host[256] = {};
    QString tag;
    if (::gethostname(host, sizeof host - 1) == 0) {
        for (const char* c = host; *c && tag.size() < kLongestHost; ++c) {
            const QChar q = QLatin1Char(*c);
            if (isLetterOrDigit(q) || q == u'-') tag += q;
        }
    }
    if (tag.isEmpty()) tag = QStringLiteral("x");
    return tag + u'~' + QString::number(::getpid());
}

QString temporarySuffix() {
    static const char16_t letters[] =
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s = kTemporaryMark + writerTag() + u'~';
    for (int i = 0; i < 6; ++i)
        s += QChar(letters[QRandomGenerator::global()->bounded(62)]);
    return s;
}

struct TemporaryName {
    QString file;   // the file it was to replace
    QString writer; // "<host>~<process>"
};

// The parts of one of our temporary file names; nothing for any other name.
std::optional<TemporaryName> parseTemporary(const QString& entry) {
    const qsizetype mark = entry.lastIndexOf(kTemporaryMark);
    if (mark <= 0) return std::nullopt;
    const QStringList parts = entry.mid(mark + kTemporaryMark.size()).split(u'~');
    if (parts.size() != 3) return std::nullopt;
    const QString& host = parts[0];
    const QString& process = parts[1];
    const QString& letters = parts[2];
    if (host.isEmpty() || host.size() > kLongestHost || process.isEmpty() || process.size() > 10 ||
        letters.size() != 6)
        return std::nullopt;
    for (QChar c : host)
        if (!isLetterOrDigit(c) && c != u'-') return std::nullopt;
    for (QChar c : process)
        if (c < u'0' || c > u'9') return std::nullopt;
    for (QChar c : letters)
        if (!isLetterOrDigit(c)) return std::nullopt;
    return TemporaryName{entry.left(mark), host + u'~' + process};
}

// Removes the temporary files in folder that remove() picks: only plain
// files and links, never a folder.
int removeTemporaries(const Folder& folder,
                      const std::function<bool(const TemporaryName&, const struct stat&)>& remove) {
    if (!folder.ok()) return 0;
    // A listing of its own, so the folder's descriptor stays as it was.
    const int listing = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return 0;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return 0;
    }
    const int fd = ::dirfd(dir);
    // Collected first: a listing need not survive removals made during it.
    QList<QByteArray> chosen;
    while (const dirent* e = ::readdir(dir)) {
        const auto name = parseTemporary(QFile::decodeName(e->d_name));
        if (!name) continue;
        struct stat st;
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if ((S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) && remove(*name, st))
            chosen << QByteArray(e->d_name);
    }
    int removed = 0;
    for (const QByteArray& n : chosen)
        if (::unlinkat(fd, n.constData(), 0) == 0) ++removed;
    ::closedir(dir);
    return removed;
}

// A save of ours whose temporary file could not be removed after a failure
// left a full copy of the record (with the password hash of a user file)
// behind: the next save of the same file removes it.
void removeLeftovers(const Folder& folder, const QString& name) {
    const QString writer = writerTag();
    removeTemporaries(folder, [&](const TemporaryName& t, const struct stat&) {
        return t.file == name && t.writer == writer;
    });
}

} // namespace

void setFileFaults(FileFaults* faults) {
    injectedFaults = faults;
}

void setFileCallWatcher(FileCallWatcher* watcher) {
    callWatcher = watcher;
}

bool readWholeFile(const QString& path, QByteArray& out) {
    QFile f(resolveCase(path));
    if (!f.open(QIODevice::ReadOnly)) return false;
    out = f.readAll();
    return f.error() == QFileDevice::NoError;
}

void setSharedFolder(const QString& root) {
    sharedRoot = root.trimmed().isEmpty()
                     ? QString()
                     : withoutTrailingSeparators(normalizePath(root.trimmed()));
}

ReadResult readOwnFile(const QString& path, QByteArray& out) {
    const QString p = resolveCase(path);
    const QFileInfo info(p);
    const Folder folder = openFolder(info.path(), false);
    if (!folder.ok()) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    const int fd = openAt(folder.fd(), QFile::encodeName(info.fileName()), p,
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kLargestOwnFile) {
        ::close(fd);
        return ReadResult::Failed;
    }
    QByteArray data;
    data.reserve(static_cast<qsizetype>(st.st_size));
    char buffer[16384];
    for (;;) {
        if (injected(FileStep::Read, p)) {
            ::close(fd);
            return ReadResult::Failed;
        }
        const ssize_t n = told(FileStep::Read, p, ::read(fd, buffer, sizeof buffer));
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        if (data.size() + n > kLargestOwnFile) {
            ::close(fd);
            return ReadResult::Failed;
        }
        data.append(buffer, n);
    }
    ::close(fd);
    out = std::move(data);
    return ReadResult::Ok;
}

namespace {

// Puts the written temporary file in place of the target: over it, or only
// where none is. A server that cannot link or rename without replacing is
// asked to link.
bool putInPlace(const Folder& folder, const QByteArray& temporaryLeaf, const QByteArray& leaf,
                bool replace) {
    if (replace)
        return ::renameat(folder.fd(), temporaryLeaf.constData(), folder.fd(), leaf.constData()) ==
               0;
    if (::renameat2(folder.fd(), temporaryLeaf.constData(), folder.fd(), leaf.constData(),
                    RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::linkat(folder.fd(), temporaryLeaf.constData(), folder.fd(), leaf.constData(), 0) != 0)
        return false;
    ::unlinkat(folder.fd(), temporaryLeaf.constData(), 0);
    return true;
}

WriteResult writeAtomically(const QString& path, const QByteArray& data, FileAccess access,
                            bool replace) {
    const QString target = resolveCase(path);
    const QFileInfo info(target);
    const QString folderPath = info.path();
    const QString name = info.fileName();
    if (name.isEmpty()) return WriteResult::Failed;
    const Folder folder = openFolder(folderPath, false);
    if (!folder.ok()) return WriteResult::Failed;
    const QByteArray leaf = QFile::encodeName(name);

    // A public file gets the usual mode, and a replaced one keeps its own. A
    // learner's file (progress, the password hash) is the learner's only, or
    // the register group's where the folder belongs to that group.
    struct stat old;
    const bool existing =
        ::fstatat(folder.fd(), leaf.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(old.st_mode);
    if (existing && !replace) {
        errno = EEXIST;
        return WriteResult::Exists;
    }
    struct stat here;
    const bool groupRegister = ::fstat(folder.fd(), &here) == 0 && (here.st_mode & S_IWGRP) != 0;
    const bool learner = access == FileAccess::Learner;

    QString temporary;
    QByteArray temporaryLeaf;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        const QString suffix = temporarySuffix();
        temporary = target + suffix;
        temporaryLeaf = QFile::encodeName(name + suffix);
        fd = openAt(folder.fd(), temporaryLeaf, temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW,
                    learner ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) return WriteResult::Failed;
    }
    if (fd < 0) return WriteResult::Failed;

    std::optional<mode_t> mode;
    if (learner) {
        // Only a file in the folder's own group is shared with that group: in
        // a register writable by all, the writer's own group is not the class.
        // In a sticky folder only a file's owner may replace it, so nobody
        // else needs to read it either: each learner has an account of his
        // own there, and the password hash stays his.
        struct stat st;
        if (groupRegister && ::fstat(fd, &st) == 0 && st.st_gid != here.st_gid)
            (void)::fchown(fd, static_cast<uid_t>(-1), here.st_gid); // only in a group of ours
        const bool sameGroup = ::fstat(fd, &st) == 0 && st.st_gid == here.st_gid;
        const bool personal = (here.st_mode & S_ISVTX) != 0;
        mode = groupRegister && sameGroup && !personal ? 0660 : 0600;
    } else if (existing) {
        mode = old.st_mode & 07777;
    }
    bool ok = (!mode || ::fchmod(fd, *mode) == 0) && writeAll(fd, temporary, data) &&
              syncFile(fd, temporary);
    ok = closeFile(fd, temporary) && ok;
    if (ok) {
        // rename() replaces a symbolic link at the target, never its target.
        ok = !injected(FileStep::Rename, target) &&
             told(FileStep::Rename, target,
                  putInPlace(folder, temporaryLeaf, leaf, replace) ? 0 : -1) == 0;
    }
    if (!ok) {
        const int error = errno;
        ::unlinkat(folder.fd(), temporaryLeaf.constData(), 0);
        errno = error;
        return !replace && error == EEXIST ? WriteResult::Exists : WriteResult::Failed;
    }
    const bool synced = syncFolder(folder, folderPath);
    const int error = errno;
    removeLeftovers(folder, name);
    errno = error;
    return synced ? WriteResult::Written : WriteResult::Failed;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& data, FileAccess access) {
    return writeAtomically(path, data, access, true) == WriteResult::Written;
}

WriteResult writeNewFileAtomically(const QString& path, const QByteArray& data, FileAccess access) {
    return writeAtomically(path, data, access, false);
}

QString temporaryFileWriter() {
    return writerTag();
}

int removeStaleTemporaries(const QString& root, const QDateTime& before) {
    // A file server whose clock runs behind ours must not make a save in
    // progress on another machine look old.
    const qint64 limit = before.toSecsSinceEpoch() - kClockSkew;
    const auto stale = [limit](const TemporaryName&, const struct stat& st) {
        return static_cast<qint64>(st.st_mtime) < limit;
    };
    const Folder top = openFolder(root, false);
    if (!top.ok()) return 0;
    int removed = removeTemporaries(top, stale);
    const int listing = ::openat(top.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!dir) {
        if (listing >= 0) ::close(listing);
        return removed;
    }
    QList<QByteArray> folders;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray n(e->d_name);
        if (n == "." || n == "..") continue;
        struct stat st;
        // A linked folder is not one of ours.
        if (::fstatat(listing, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
            folders << n;
    }
    for (const QByteArray& n : folders) {
        const Folder sub(
            ::openat(top.fd(), n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        removed += removeTemporaries(sub, stale);
    }
    ::closedir(dir);
    return removed;
}

bool createNewFile(const QString& path) {
    const QString p = resolveCase(path);
    const QFileInfo info(p);
    const Folder folder = openFolder(info.path(), false);
    if (!folder.ok()) return false;
    const int fd = openAt(folder.fd(), QFile::encodeName(info.fileName()), p,
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    return closeFile(fd, p);
}

bool removeFile(const QString& path) {
    const QString p = resolveCase(path);
    const QFileInfo info(p);
    const Folder folder = openFolder(info.path(), false);
    if (!folder.ok()) return false;
    if (injected(FileStep::Remove, p)) return false;
    return told(FileStep::Remove, p,
                ::unlinkat(folder.fd(), QFile::encodeName(info.fileName()).constData(), 0)) == 0;
}

bool appendToFile(const QString& path, const QByteArray& data) {
    const QString p = resolveCase(path);
    const QFileInfo info(p);
    const Folder folder = openFolder(info.path(), false);
    if (!folder.ok()) return false;
    const QByteArray leaf = QFile::encodeName(info.fileName());
    const int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK;
    int fd = openAt(folder.fd(), leaf, p, flags | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
        // A file every learner appends to (the error log) is made writable
        // for all who may write in its folder, whoever makes it first.
        struct stat here;
        struct stat st;
        if (::fstat(folder.fd(), &here) == 0 && ::fstat(fd, &st) == 0) {
            if (here.st_mode & S_IWOTH) {
                (void)::fchmod(fd, 0666);
            } else if (here.st_mode & S_IWGRP) {
                if (st.st_gid != here.st_gid)
                    (void)::fchown(fd, static_cast<uid_t>(-1), here.st_gid);
                if (::fstat(fd, &st) == 0 && st.st_gid == here.st_gid) (void)::fchmod(fd, 0660);
            }
        }
    } else if (errno == EEXIST) {
        fd = openAt(folder.fd(), leaf, p, flags);
    }
    if (fd < 0) return false;
    struct stat st;
    const bool written = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && writeAll(fd, p, data);
    const int error = errno;
    const bool closed = closeFile(fd, p);
    if (!written) errno = error;
    return written && closed;
}

bool writableByOthers(const QString& folder) {
    struct stat st;
    const QByteArray f = QFile::encodeName(resolveCase(withoutTrailingSeparators(folder)));
    return ::stat(f.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

namespace {

QString accountName(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

} // namespace

QString currentUserName() {
    return accountName(::geteuid());
}

QString otherAccountOwning(const QString& path) {
    const QByteArray p = QFile::encodeName(resolveCase(path));
    struct stat st;
    if (::lstat(p.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid == ::geteuid())
        return {};
    if (::faccessat(AT_FDCWD, p.constData(), R_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0 ||
        errno != EACCES)
        return {};
    return accountName(st.st_uid);
}

bool makeFolders(const QString& path) {
    if (normalizePath(path).isEmpty()) return false;
    return openFolder(path, true).ok();
}

} // namespace platform
