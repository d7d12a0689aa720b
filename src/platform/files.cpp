#include "platform/files.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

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

QString temporarySuffix() {
    static const char16_t letters[] =
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s(1, u'.');
    for (int i = 0; i < 6; ++i)
        s += QChar(letters[QRandomGenerator::global()->bounded(62)]);
    return s;
}

// "<name>." followed by six letters or digits: a temporary file of a save of
// that file (ours, or one an earlier save through QSaveFile left).
bool isTemporaryOf(const QString& entry, const QString& name) {
    if (entry.size() != name.size() + 7 || !entry.startsWith(name) || entry[name.size()] != u'.')
        return false;
    for (qsizetype i = name.size() + 1; i < entry.size(); ++i) {
        const QChar c = entry[i];
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// A crash between writing and renaming leaves a full copy of the record
// (with the password hash of a user file) behind: the next save removes it.
void removeLeftovers(const QString& folder, const QString& name) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return;
    QStringList leftovers;
    while (const dirent* e = ::readdir(dir)) {
        const QString entry = QFile::decodeName(e->d_name);
        if (isTemporaryOf(entry, name)) leftovers << entry;
    }
    ::closedir(dir);
    for (const QString& entry : leftovers) {
        const QByteArray p = QFile::encodeName(folder + u'/' + entry);
        struct stat st;
        if (::lstat(p.constData(), &st) != 0) continue;
        if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) ::unlink(p.constData());
    }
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
