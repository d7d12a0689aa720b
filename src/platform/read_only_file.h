#pragma once
// A regular file read with plain descriptor reads, the cheapest way to read
// a whole small file or parts of a large one. Only a regular file opens: a
// FIFO, a device or a folder named in its place neither blocks nor streams.
#include <QByteArray>
#include <QString>

#include <ctime>
#include <optional>

namespace platform {

// Whether a file or folder with these times may still change without its
// times changing: file times come from a clock that moves in steps of a few
// milliseconds, so a change within the same step keeps them.
bool changedJustNow(const timespec& modified, const timespec& changed);

// Which file an open descriptor is, as it stood when opened: equal
// identities mean the same file unchanged, unless changedJustNow held then.
struct FileIdentity {
    qint64 device = -1;
    qint64 inode = -1;
    qint64 size = -1;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

class ReadOnlyFile {
  public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // The path as given (either separator), then one differing only in case.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    qint64 size() const { return m_size; }
    const FileIdentity& identity() const { return m_identity; }

    // Exactly n bytes from the offset; false (or nullopt) on any shortfall or
    // a range outside the file.
    bool readAt(qint64 offset, qint64 n, char* out) const;
    std::optional<QByteArray> readAt(qint64 offset, qint64 n) const;

  private:
    int m_fd = -1;
    qint64 m_size = 0;
    FileIdentity m_identity;
};

// The whole of a regular file; nullopt when it cannot be read.
std::optional<QByteArray> readRegularFile(const QString& path);

} // namespace platform
