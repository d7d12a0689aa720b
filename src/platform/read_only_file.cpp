/*
 * Opens a regular file once and reads ranges of it by offset through that descriptor. open()
 * records size and identity together, and both readAt forms check their range against that
 * recorded size, not the current one. Since pread leaves the descriptor's position alone, reads
 * need no order among themselves. close() resets all three, so an object can be reused.
 */
#include "platform/read_only_file.h"

#include "platform/paths.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <time.h>

namespace platform {
namespace {

long long nanoseconds(const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// -1 unless the path names a regular file that opens for reading.
int openRegular(const QString& path, FileIdentity& identity) {
    // O_NONBLOCK lets a FIFO without a writer open at once instead of waiting; fstat below then
    // rejects it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    identity = FileIdentity{static_cast<qint64>(st.st_dev), static_cast<qint64>(st.st_ino),
                            static_cast<qint64>(st.st_size), st.st_mtim, st.st_ctim};
    return fd;
}

} // namespace

bool changedJustNow(const timespec& modified, const timespec& changed) {
    constexpr long long kStepNs = 20'000'000;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The later time counts: a change 5 ms ago gives true, 30 ms ago false, and a time ahead of
    // the clock also true.
    return nanoseconds(now) - std::max(nanoseconds(modified), nanoseconds(changed)) < kStepNs;
}

ReadOnlyFile::~ReadOnlyFile() {
    close();
}

bool ReadOnlyFile::open(const QString& path) {
    close();
    if (path.isEmpty()) return false;
    // The case of the name is looked into only when the name as given fails.
    const QString exact = normalizePath(path);
    m_fd = openRegular(exact, m_identity);
    if (m_fd < 0) {
        const QString resolved = resolveCase(exact);
        if (resolved != exact) m_fd = openRegular(resolved, m_identity);
    }
    if (m_fd < 0) m_identity = FileIdentity{};
    m_size = m_fd < 0 ? 0 : m_identity.size;
    return m_fd >= 0;
}

void ReadOnlyFile::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_size = 0;
    m_identity = FileIdentity{};
}

bool ReadOnlyFile::readAt(qint64 offset, qint64 n, char* out) const {
    // Subtracting avoids the overflow offset + n could have: with size 100 and offset 90, n may be
    // 10 but not 11.
    if (!isOpen() || offset < 0 || n < 0 || offset > m_size || n > m_size - offset) return false;
    while (n > 0) {
        const ssize_t got = ::pread(m_fd, out, static_cast<size_t>(n), offset);
        if (got < 0 && errno == EINTR) continue;
        // Zero here means the file has shrunk since it was opened; out may already be partly
        // filled.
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
