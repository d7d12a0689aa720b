#include "platform/read_only_file.h"

#include "platform/paths.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// -1 unless the path names a regular file that opens for reading.
int openRegular(const QString& path, qint64& size) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = static_cast<qint64>(st.st_size);
    return fd;
}

} // namespace

ReadOnlyFile::~ReadOnlyFile() {
    close();
}

bool ReadOnlyFile::open(const QString& path) {
    close();
    if (path.isEmpty()) return false;
    // The case of the name is looked into only when the name as given fails.
    const QString exact = normalizePath(path);
    m_fd = openRegular(exact, m_size);
    if (m_fd < 0) {
        const QString resolved = resolveCase(exact);
        if (resolved != exact) m_fd = openRegular(resolved, m_size);
    }
    if (m_fd < 0) m_size = 0;
    return m_fd >= 0;
}

void ReadOnlyFile::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_size = 0;
}

bool ReadOnlyFile::readAt(qint64 offset, qint64 n, char* out) const {
    if (!isOpen() || offset < 0 || n < 0 || offset > m_size || n > m_size - offset) return false;
    while (n > 0) {
        const ssize_t got = ::pread(m_fd, out, static_cast<size_t>(n), offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        offset += got;
        n -= got;
    }
    return true;
}

std::optional<QByteArray> ReadOnlyFile::readAt(qint64 offset, qint64 n) const {
    if (!isOpen() || offset < 0 || n < 0 || offset > m_size || n > m_size - offset)
        return std::nullopt;
    QByteArray out(static_cast<qsizetype>(n), Qt::Uninitialized);
    if (!readAt(offset, n, out.data())) return std::nullopt;
    return out;
}

std::optional<QByteArray> readRegularFile(const QString& path) {
    ReadOnlyFile f;
    if (!f.open(path)) return std::nullopt;
    return f.readAt(0, f.size());
}

} // namespace platform
