/*
 * Converts between Unicode text and Windows-1252 bytes, and maps case within that code page. Codes
 * 0x80 to 0x9F go through one table, indexed to decode and searched to encode; the rest equal
 * their Unicode values. Case mapping of a character goes to its code, shifts the code and comes
 * back, so text keeps its length.
 */
#include "platform/cp1252.h"

#include <array>

namespace platform {
namespace {

// Unicode values of the 1252 codes 0x80..0x9F.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Lower case letters lie 32 above their capitals, but 0xF7 (÷) would land on 0xD7 (×). ÿ needs its
// own case, as 0xFF - 32 is 0xDF, ß.
int upperCode(int code) {
    if (code >= 'a' && code <= 'z') return code - 32;
    if (code >= 0xE0 && code <= 0xFE && code != 0xF7) return code - 32;
    switch (code) {
    case 0x9A:
        return 0x8A; // š
    case 0x9C:
        return 0x8C; // œ
    case 0x9E:
        return 0x8E; // ž
    case 0xFF:
        return 0x9F; // ÿ
    default:
        return code;
    }
}

int lowerCode(int code) {
    if (code >= 'A' && code <= 'Z') return code + 32;
    // ß (0xDF) stays outside the range: adding 32 would make it ÿ.
    if (code >= 0xC0 && code <= 0xDE && code != 0xD7) return code + 32;
    switch (code) {
    case 0x8A:
        return 0x9A;
    case 0x8C:
        return 0x9C;
    case 0x8E:
        return 0x9E;
    case 0x9F:
        return 0xFF;
    default:
        return code;
    }
}

} // namespace

QChar cp1252Char(int code) {
    code &= 0xFF;
    if (code >= 0x80 && code <= 0x9F) return QChar(kHigh[code - 0x80]);
    return QChar(static_cast<char16_t>(code));
}

int cp1252Code(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    // The euro sign matches at index 0 and gives 0x80; U+0080 itself is not in the table and gives
    // -1.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return 0x80 + i;
    return -1;
}

QString fromCp1252(const QByteArray& bytes) {
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = cp1252Char(static_cast<unsigned char>(bytes[i]));
    return out;
}

QByteArray toCp1252(const QString& text) {
    QByteArray out;
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Works per UTF-16 unit, so a surrogate pair becomes two question marks.
        const int code = cp1252Code(text[i]);
        out[i] = static_cast<char>(code < 0 ? '?' : code);
    }
    return out;
}

QChar upper1252(QChar c) {
    const int code = cp1252Code(c);
    return code < 0 ? c : cp1252Char(upperCode(code));
}

QChar lower1252(QChar c) {
    const int code = cp1252Code(c);
    return code < 0 ? c : cp1252Char(lowerCode(code));
}

QString upper1252(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        c = upper1252(c);
    return out;
}

int lower1252Code(int code) {
    // The mask accepts a sign-extended char: -60 becomes 0xC4 and gives 0xE4. A -1 from cp1252Code
    // would pass as 0xFF, so test for it first.
    return lowerCode(code & 0xFF);
}

QString lower1252(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        c = lower1252(c);
    return out;
}

} // namespace platform
