/*
 * Turns numbers, texts and array descriptors into little-endian bytes and back. The writer only
 * appends; the reader keeps one position that moves forward past each value, so fields must be
 * read in the order they were written. Each read checks the bytes left first and throws
 * RecordError on a shortfall. Descriptors are also checked against the file's size, before a
 * caller sizes anything by them.
 */
#include "platform/record.h"

#include "platform/cp1252.h"

#include <QtEndian>

#include <cstring>

namespace platform {

void RecordWriter::i16(std::int16_t v) {
    char b[2];
    qToLittleEndian(v, b);
    data_.append(b, 2);
}

void RecordWriter::i32(std::int32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    data_.append(b, 4);
}

// memcpy takes the float's bits as they are, where a cast would convert the value: 1.0 is stored
// as 0x3F800000.
void RecordWriter::f32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    i32(static_cast<std::int32_t>(u));
}

void RecordWriter::f64(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    char b[8];
    qToLittleEndian(u, b);
    data_.append(b, 8);
}

void RecordWriter::byte(std::uint8_t v) {
    data_.append(static_cast<char>(v));
}

void RecordWriter::text(const QString& s) {
    textBytes(toCp1252(s));
}

void RecordWriter::textBytes(const QByteArray& b) {
    if (b.size() > 0xFFFF) throw RecordError("text too long for a record field");
    // The length uses all 16 bits: 40000 goes out as -25536, and textBytes in the reader casts it
    // back to unsigned.
    i16(static_cast<std::int16_t>(static_cast<std::uint16_t>(b.size())));
    data_.append(b);
}

void RecordWriter::fixedText(const QString& s, int n) {
    // Cutting after the conversion makes n count stored bytes: "abc" gets two blanks with n = 5
    // and becomes "ab" with n = 2.
    QByteArray b = toCp1252(s).left(n);
    b.append(QByteArray(n - b.size(), ' '));
    data_.append(b);
}

void RecordWriter::arrayDescriptor(const std::vector<ArrayBounds>& dims) {
    i16(static_cast<std::int16_t>(dims.size()));
    for (const ArrayBounds& d : dims) {
        i32(d.count);
        i32(d.lower);
    }
}

namespace {

// True when an array's bounds lie no further from 0 than the file has bytes.
bool boundsFit(std::int32_t lower, std::int32_t count, qint64 fileSize) {
    // Sums in 64 bits cannot overflow here; lower 1 and count 10 give upper 10, which a file of 8
    // bytes refuses.
    const qint64 upper = qint64(lower) + qint64(count) - 1;
    return qint64(lower) >= -fileSize && qint64(lower) <= fileSize && upper <= fileSize;
}

} // namespace

void RecordReader::need(qint64 n) const {
    if (n < 0 || n > remaining()) throw RecordError("record ends early");
}

void RecordReader::needElements(qint64 count, qint64 minSize) const {
    if (count < 0) throw RecordError("negative element count");
    // Dividing avoids an overflowing product: 10 bytes left and a minSize of 4 allow 2 elements.
    if (minSize > 0 && count > remaining() / minSize) throw RecordError("element count too large");
}

std::int16_t RecordReader::i16() {
    need(2);
    const auto v = qFromLittleEndian<std::int16_t>(data_.constData() + pos_);
    pos_ += 2;
    return v;
}

std::int32_t RecordReader::i32() {
    need(4);
    const auto v = qFromLittleEndian<std::int32_t>(data_.constData() + pos_);
    pos_ += 4;
    return v;
}

float RecordReader::f32() {
    const auto u = static_cast<std::uint32_t>(i32());
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}

double RecordReader::f64() {
    need(8);
    const auto u = qFromLittleEndian<std::uint64_t>(data_.constData() + pos_);
    pos_ += 8;
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

std::uint8_t RecordReader::byte() {
    need(1);
    return static_cast<std::uint8_t>(data_[pos_++]);
}

QByteArray RecordReader::bytes(qint64 n) {
    need(n);
    QByteArray b = data_.mid(pos_, n);
    pos_ += n;
    return b;
}

QByteArray RecordReader::textBytes() {
    const auto len = static_cast<std::uint16_t>(i16());
    return bytes(len);
}

QString RecordReader::text() {
    return fromCp1252(textBytes());
}

QString RecordReader::fixedText(int n) {
    return fromCp1252(bytes(n));
}

std::vector<ArrayBounds> RecordReader::arrayDescriptor(int minElementSize) {
    const std::int16_t rank = i16();
    if (rank < 0 || rank > 8) throw RecordError("bad array descriptor");
    std::vector<ArrayBounds> dims(static_cast<size_t>(rank));
    // Rank 0 holds no elements, so its product starts at 0 instead of 1.
    qint64 total = rank == 0 ? 0 : 1;
    for (ArrayBounds& d : dims) {
        d.count = i32();
        d.lower = i32();
        if (d.count < 0) throw RecordError("negative array size");
        // Loops run from a bound to the other or from 1 to the upper one: no
        // bound may lie further out than the file has bytes.
        if (!boundsFit(d.lower, d.count, data_.size()))
            throw RecordError("array bounds larger than the file");
        total *= d.count;
        // Checked after each dimension at one byte per element, so the product stays small before
        // the next multiplication; needElements below applies the caller's element size.
        if (total > remaining()) throw RecordError("array larger than the file");
    }
    needElements(total, minElementSize);
    return dims;
}

ArrayBounds RecordReader::array1(int minElementSize) {
    const auto dims = arrayDescriptor(minElementSize);
    // Refusing rank 0 here also guarantees that dims[0] exists.
    if (dims.size() != 1) throw RecordError("array of unexpected rank");
    return dims[0];
}

} // namespace platform
