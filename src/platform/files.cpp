#include "platform/files.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <functional>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

FileFaults* injectedFaults = nullptr;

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

int openFile(const QString& path, int flags, mode_t mode = 0) {
    if (injected(FileStep::Open, path)) return -1;
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const QString& path, const QByteArray& data) {
    const char* p = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        if (injected(FileStep::Write, path)) return false;
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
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
        r = ::fsync(fd);
    } while (r != 0 && errno == EINTR);
    return r == 0;
}

// A failed close may be the first report of a failed write (on network
// folders), so it counts. The descriptor is gone either way.
bool closeFile(int fd, const QString& path) {
    const bool fault = injected(FileStep::Close, path);
    const int r = ::close(fd);
    return !fault && (r == 0 || errno == EINTR);
}

bool syncFolder(const QString& folder) {
    if (injected(FileStep::SyncFolder, folder)) return false;
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int r;
    do {
        r = ::fsync(fd);
    } while (r != 0 && errno == EINTR);
    // Some file systems cannot sync a folder at all; that is no failure of ours.
    const bool ok = r == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return ok;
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
int removeTemporaries(const QString& folder,
                      const std::function<bool(const TemporaryName&, const struct stat&)>& remove) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return 0;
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
void removeLeftovers(const QString& folder, const QString& name) {
    const QString writer = writerTag();
    removeTemporaries(folder, [&](const TemporaryName& t, const struct stat&) {
        return t.file == name && t.writer == writer;
    });
}

} // namespace

void setFileFaults(FileFaults* faults) {
    injectedFaults = faults;
}

bool readWholeFile(const QString& path, QByteArray& out) {
    QFile f(resolveCase(path));
    if (!f.open(QIODevice::ReadOnly)) return false;
    out = f.readAll();
    return f.error() == QFileDevice::NoError;
}

ReadResult readOwnFile(const QString& path, QByteArray& out) {
    const QString p = resolveCase(path);
    const int fd = openFile(p, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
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
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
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

bool writeFileAtomically(const QString& path, const QByteArray& data) {
    const QString target = resolveCase(path);
    const QFileInfo info(target);
    const QString folder = info.path();
    const QString name = info.fileName();
    if (name.isEmpty()) return false;

    // A new file gets the usual mode; a replaced one keeps its own.
    mode_t mode = 0666;
    struct stat old;
    const bool keepMode =
        ::lstat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode);

    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + temporarySuffix();
        fd = openFile(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    const QByteArray temporaryName = QFile::encodeName(temporary);

    bool ok = (!keepMode || ::fchmod(fd, old.st_mode & 07777) == 0) &&
              writeAll(fd, temporary, data) && syncFile(fd, temporary);
    ok = closeFile(fd, temporary) && ok;
    if (ok) {
        // rename() replaces a symbolic link at the target, never its target.
        ok = !injected(FileStep::Rename, target) &&
             ::rename(temporaryName.constData(), QFile::encodeName(target).constData()) == 0;
    }
    if (!ok) {
        ::unlink(temporaryName.constData());
        return false;
    }
    const bool synced = syncFolder(folder);
    removeLeftovers(folder, name);
    return synced;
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
    const QString top = normalizePath(root);
    int removed = removeTemporaries(top, stale);
    DIR* dir = ::opendir(QFile::encodeName(top).constData());
    if (!dir) return removed;
    QStringList folders;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray n(e->d_name);
        if (n == "." || n == "..") continue;
        struct stat st;
        // A linked folder is not one of ours.
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(st.st_mode))
            folders << QFile::decodeName(n);
    }
    ::closedir(dir);
    for (const QString& f : folders)
        removed += removeTemporaries(top + u'/' + f, stale);
    return removed;
}

bool appendToFile(const QString& path, const QByteArray& data) {
    const QString p = resolveCase(path);
    const int fd = openFile(p, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && writeAll(fd, p, data);
    ok = closeFile(fd, p) && ok;
    return ok;
}

bool makeFolders(const QString& path) {
    const QString p = normalizePath(path);
    if (p.isEmpty()) return false;
    return QDir().mkpath(p) && QDir(p).exists();
}

} // namespace platform
