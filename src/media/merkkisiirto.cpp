/*
 * Shifts bytes up or down by an amount that follows from their position, one helper serving both
 * directions; undoing needs the start used before.
 */
#include "media/merkkisiirto.h"

namespace media {
namespace {

int siirto(std::int64_t kohta) {
    // A small, uneven amount from 1 to 11.
    const std::int64_t k = kohta < 0 ? -kohta : kohta;
    // Position 1 with start 0 gives 10 % 11 + 1 = 11.
    return static_cast<int>((k * 7 + 3) % 11) + 1;
}

void siirrä(char* text, qsizetype n, std::int32_t start, int suunta) {
    for (qsizetype i = 0; i < n; ++i) {
        const int koodi = static_cast<unsigned char>(text[i]);
        // Adding 256 keeps a lowered code from going negative: 3 lowered by 11 becomes 248, and
        // 248 raised by 11 wraps back to 3.
        const int uusi =
            (koodi + suunta * siirto(i + 1 + static_cast<std::int64_t>(start)) + 256) & 0xFF;
        text[i] = static_cast<char>(uusi);
    }
}

QByteArray siirrä(const QByteArray& text, std::int32_t start, int suunta) {
    QByteArray out = text;
    siirrä(out.data(), out.size(), start, suunta);
    return out;
}

} // namespace

QByteArray Tee_merkkisiirto(const QByteArray& text, std::int32_t start) {
    return siirrä(text, start, 1);
}

QByteArray Poista_merkkisiirto(const QByteArray& text, std::int32_t start) {
    return siirrä(text, start, -1);
}

void Tee_merkkisiirto(char* text, qsizetype n, std::int32_t start) {
    siirrä(text, n, start, 1);
}

} // namespace media
