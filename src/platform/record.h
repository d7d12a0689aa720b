#pragma once
// The codec of records written whole: little-endian 16/32-bit integers and
// floats, texts as a 16-bit length and 1252 bytes, dynamic arrays preceded by
// their descriptor. The program reads and the data builder writes through it.
#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>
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

// ---- One field list per record ----
//
// Each record type R names its stored fields once, in stored order, in a
// function template found by argument-dependent lookup:
//
//   template <class F, platform::RecordOf<R> T> void kentät(F& f, T& r) {
//       f(r.Luku); f(r.Teksti); f.ciphered(r.Nimi); f(r.Taulukko);
//   }
//
// f(x) stores x by its type: 16- and 32-bit integers, bytes, 32- and 64-bit
// floats, texts, fixed arrays inline, nested records by their own list, and
// dynamic arrays (std::vector) behind a one-dimensional descriptor whose lower
// bound is 0. f.ciphered(text) is a text the course cipher covers;
// f.writtenEmpty(text) is kept in the form but always written empty;
// f.itemsFromZeroOrOne(v, lower) is an array stored from element 0 or 1 whose
// element 0 is a placeholder when it starts at 1, and whose texts the cipher
// covers from element 1. f.ciphered(bytes) is a ciphered text kept as its
// 1252 bytes. f.boundedArray(v, lower, allocated, rank) is a dynamic array
// kept with the bounds it was stored with: `allocated` false is an array never
// dimensioned, stored as the rank 0 alone where the rank allows it; its upper
// bound fits 32 bits, and the cipher covers its elements from index 1 on, as
// the program's loops start there. The reader, the writer, the cipher walk
// and the smallest stored size all walk that one list.

// How a bounded array may be stored: always with one dimension, or also as
// an array never dimensioned.
enum class StoredRank { One, OneOrNone };

template <class T, class R>
concept RecordOf = std::same_as<std::remove_const_t<T>, R>;

namespace record_detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
constexpr bool isScalar =
    std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t> ||
    std::is_same_v<T, std::uint8_t> || std::is_same_v<T, float> || std::is_same_v<T, double>;
} // namespace record_detail

// The fewest bytes a stored T takes (texts empty, dynamic arrays without
// elements): what a count read from a file is checked against.
class MinimumSize {
  public:
    template <class T> void operator()(const T& v) {
        using U = std::remove_cv_t<T>;
        if constexpr (record_detail::isScalar<U>) {
            size_ += sizeof(U);
        } else if constexpr (std::is_same_v<U, QString>) {
            size_ += 2;
        } else if constexpr (record_detail::IsArray<U>::value) {
            for (const auto& x : v)
                (*this)(x);
        } else if constexpr (record_detail::IsVector<U>::value) {
            size_ += 10;
        } else {
            kentät(*this, v);
        }
    }
    void ciphered(const QString&) { size_ += 2; }
    void writtenEmpty(const QString&) { size_ += 2; }
    void ciphered(const QByteArray&) { size_ += 2; }
    template <class T> void itemsFromZeroOrOne(const std::vector<T>&, std::int32_t) { size_ += 10; }
    template <class T>
    void boundedArray(const std::vector<T>&, std::int32_t, bool, StoredRank rank) {
        size_ += rank == StoredRank::One ? 10 : 2;
    }
    qint64 size() const { return size_; }

  private:
    qint64 size_ = 0;
};

template <class T> qint64 minimumStoredSize() {
    if constexpr (record_detail::isScalar<T>) {
        return sizeof(T);
    } else {
        MinimumSize m;
        m(T{});
        return m.size();
    }
}

class FieldReader {
  public:
    explicit FieldReader(RecordReader& r) : r_(r) {}
    template <class T> void operator()(T& v) {
        if constexpr (std::is_same_v<T, std::int16_t>) {
            v = r_.i16();
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            v = r_.i32();
        } else if constexpr (std::is_same_v<T, std::uint8_t>) {
            v = r_.byte();
        } else if constexpr (std::is_same_v<T, float>) {
            v = r_.f32();
        } else if constexpr (std::is_same_v<T, double>) {
            v = r_.f64();
        } else if constexpr (std::is_same_v<T, QString>) {
            v = r_.text();
        } else if constexpr (record_detail::IsArray<T>::value) {
            for (auto& x : v)
                (*this)(x);
        } else if constexpr (record_detail::IsVector<T>::value) {
            using E = typename T::value_type;
            const ArrayBounds b = array(minimumStoredSize<E>());
            if (b.count > 0 && b.lower != 0) throw RecordError("array does not start at element 0");
            v.clear();
            v.resize(static_cast<std::size_t>(b.count));
            for (E& x : v)
                (*this)(x);
        } else {
            kentät(*this, v);
        }
    }
    void ciphered(QString& s) { s = r_.text(); }
    void ciphered(QByteArray& b) { b = r_.textBytes(); }
    void writtenEmpty(QString& s) { s = r_.text(); }
    template <class T>
    void boundedArray(std::vector<T>& v, std::int32_t& lower, bool& allocated, StoredRank rank) {
        const auto dims =
            r_.arrayDescriptor(static_cast<int>(std::max<qint64>(1, minimumStoredSize<T>())));
        if (dims.size() > 1 || (dims.empty() && rank == StoredRank::One))
            throw RecordError("array of unexpected rank");
        v.clear();
        allocated = !dims.empty();
        lower = allocated ? dims[0].lower : 0;
        if (!allocated) return;
        if (qint64(lower) + dims[0].count - 1 > std::numeric_limits<std::int32_t>::max())
            throw RecordError("array bounds out of range");
        v.resize(static_cast<std::size_t>(dims[0].count));
        for (T& x : v)
            (*this)(x);
    }
    template <class T> void itemsFromZeroOrOne(std::vector<T>& v, std::int32_t& lower) {
        const ArrayBounds b = array(minimumStoredSize<T>());
        if (b.count > 0 && b.lower != 0 && b.lower != 1)
            throw RecordError("items do not start at element 0 or 1");
        lower = b.count > 0 ? b.lower : 0;
        v.clear();
        v.resize(static_cast<std::size_t>(b.count) + (lower == 1 ? 1 : 0));
        for (std::size_t i = lower == 1 ? 1 : 0; i < v.size(); ++i)
            (*this)(v[i]);
    }

  private:
    ArrayBounds array(qint64 minElementSize) {
        return r_.array1(static_cast<int>(std::max<qint64>(1, minElementSize)));
    }
    RecordReader& r_;
};

class FieldWriter {
  public:
    explicit FieldWriter(RecordWriter& w) : w_(w) {}
    template <class T> void operator()(const T& v) {
        if constexpr (std::is_same_v<T, std::int16_t>) {
            w_.i16(v);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            w_.i32(v);
        } else if constexpr (std::is_same_v<T, std::uint8_t>) {
            w_.byte(v);
        } else if constexpr (std::is_same_v<T, float>) {
            w_.f32(v);
        } else if constexpr (std::is_same_v<T, double>) {
            w_.f64(v);
        } else if constexpr (std::is_same_v<T, QString>) {
            w_.text(v);
        } else if constexpr (record_detail::IsArray<T>::value) {
            for (const auto& x : v)
                (*this)(x);
        } else if constexpr (record_detail::IsVector<T>::value) {
            w_.arrayDescriptor(static_cast<std::int32_t>(v.size()), 0);
            for (const auto& x : v)
                (*this)(x);
        } else {
            kentät(*this, v);
        }
    }
    void ciphered(const QString& s) { w_.text(s); }
    void ciphered(const QByteArray& b) { w_.textBytes(b); }
    void writtenEmpty(const QString&) { w_.text(QString()); }
    template <class T>
    void boundedArray(const std::vector<T>& v, std::int32_t lower, bool allocated,
                      StoredRank rank) {
        // Elements make an array dimensioned, whatever its flag says.
        if (rank == StoredRank::OneOrNone && !allocated && v.empty()) {
            w_.i16(0);
            return;
        }
        w_.arrayDescriptor(static_cast<std::int32_t>(v.size()), lower);
        for (const T& x : v)
            (*this)(x);
    }
    template <class T> void itemsFromZeroOrOne(const std::vector<T>& v, std::int32_t lower) {
        // Element 0 is a placeholder when the items start at 1; it is not stored.
        const std::size_t first = lower == 1 ? 1 : 0;
        const std::size_t count = v.size() > first ? v.size() - first : 0;
        w_.arrayDescriptor(static_cast<std::int32_t>(count), count == 0 ? 0 : lower);
        for (std::size_t i = first; i < v.size(); ++i)
            (*this)(v[i]);
    }

  private:
    RecordWriter& w_;
};

// Applies the cipher function (QString&) to every ciphered text.
template <class Fn> class CipherWalk {
  public:
    explicit CipherWalk(Fn fn) : fn_(std::move(fn)) {}
    template <class T> void operator()(T& v) {
        if constexpr (record_detail::isScalar<T> || std::is_same_v<T, QString>) {
            // Plain fields stay as they are.
        } else if constexpr (record_detail::IsArray<T>::value ||
                             record_detail::IsVector<T>::value) {
            if constexpr (!record_detail::isScalar<typename T::value_type>)
                for (auto& x : v)
                    (*this)(x);
        } else {
            kentät(*this, v);
        }
    }
    void ciphered(QString& s) { fn_(s); }
    void ciphered(QByteArray& b) { fn_(b); }
    void writtenEmpty(QString&) {}
    template <class T> void itemsFromZeroOrOne(std::vector<T>& v, std::int32_t) {
        for (std::size_t i = 1; i < v.size(); ++i)
            (*this)(v[i]);
    }
    // One step per element the array holds, from index 1 on.
    template <class T> void boundedArray(std::vector<T>& v, std::int32_t lower, bool, StoredRank) {
        if constexpr (!record_detail::isScalar<T>)
            for (std::size_t i = static_cast<std::size_t>(std::max<qint64>(0, 1 - qint64(lower)));
                 i < v.size(); ++i)
                (*this)(v[i]);
    }

  private:
    Fn fn_;
};

// The stored bytes of a record.
template <class R> QByteArray writeRecord(const R& r) {
    RecordWriter w;
    FieldWriter f(w);
    f(r);
    return w.data();
}
// One record from the first byte (bytes after it are ignored). Throws
// RecordError when the bytes do not hold it.
template <class R> R readRecord(const QByteArray& bytes) {
    RecordReader r(bytes);
    FieldReader f(r);
    R record;
    f(record);
    return record;
}
// Applies fn to every ciphered text of the record in place.
template <class R, class Fn> void cipherTexts(R& r, Fn fn) {
    CipherWalk<Fn> walk(std::move(fn));
    walk(r);
}

} // namespace platform
