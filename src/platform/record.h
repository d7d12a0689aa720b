#pragma once
// The codec of records written whole: little-endian 16/32-bit integers and
// floats, texts as a 16-bit length and 1252 bytes, dynamic arrays preceded by
// their descriptor. The program reads and the data builder writes through it.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace platform {

// The bytes do not hold what was asked of them.
struct RecordError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Descriptor of one dimension of a dynamic array.
struct ArrayBounds {
    std::int32_t count = 0;
    std::int32_t lower = 0;
    std::int32_t upper() const { return lower + count - 1; }
};

class RecordWriter {
  public:
    void i16(std::int16_t v);
    void i32(std::int32_t v);
    void f32(float v);
    void f64(double v);
    void byte(std::uint8_t v);
    void bytes(const QByteArray& b) { data_.append(b); }
    // A text field: 16-bit length, then its 1252 bytes.
    void text(const QString& s);
    void textBytes(const QByteArray& b);
    // A fixed-length text: exactly n bytes, padded with blanks.
    void fixedText(const QString& s, int n);
    // Descriptor of a dynamic array with the given dimensions.
    void arrayDescriptor(const std::vector<ArrayBounds>& dims);
    void arrayDescriptor(std::int32_t count, std::int32_t lower = 0) {
        arrayDescriptor(std::vector<ArrayBounds>{{count, lower}});
    }
    const QByteArray& data() const { return data_; }

  private:
    QByteArray data_;
};

class RecordReader {
  public:
    explicit RecordReader(QByteArray data) : data_(std::move(data)) {}
    std::int16_t i16();
    std::int32_t i32();
    float f32();
    double f64();
    std::uint8_t byte();
    QByteArray bytes(qint64 n);
    QString text();
    QByteArray textBytes();
    QString fixedText(int n);
    // Reads a descriptor; each dimension's count must be >= 0 and, times the
    // smallest stored size of one element, fit in the bytes left.
    std::vector<ArrayBounds> arrayDescriptor(int minElementSize = 1);
    // Reads a one-dimensional descriptor (throws when it has another rank).
    ArrayBounds array1(int minElementSize = 1);
    // Throws when fewer than n bytes are left.
    void need(qint64 n) const;
    // Throws when count elements of at least minSize bytes cannot fit.
    void needElements(qint64 count, qint64 minSize) const;
    qint64 remaining() const { return data_.size() - pos_; }
    qint64 position() const { return pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }

  private:
    QByteArray data_;
    qint64 pos_ = 0;
};

} // namespace platform
