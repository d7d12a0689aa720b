#pragma once
// A regular file read with plain descriptor reads, the cheapest way to read
// a whole small file or parts of a large one. Only a regular file opens: a
// FIFO, a device or a folder named in its place neither blocks nor streams.
#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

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

    // Exactly n bytes from the offset; false (or nullopt) on any shortfall or
    // a range outside the file.
    bool readAt(qint64 offset, qint64 n, char* out) const;
    std::optional<QByteArray> readAt(qint64 offset, qint64 n) const;

  private:
    int m_fd = -1;
    qint64 m_size = 0;
};

// The whole of a regular file; nullopt when it cannot be read.
std::optional<QByteArray> readRegularFile(const QString& path);

} // namespace platform
