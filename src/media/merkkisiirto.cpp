#include "media/merkkisiirto.h"

namespace media {
namespace {

int siirto(std::int64_t kohta) {
    // A small, uneven amount from 1 to 11.
    const std::int64_t k = kohta < 0 ? -kohta : kohta;
    return static_cast<int>((k * 7 + 3) % 11) + 1;
}

QByteArray siirrä(const QByteArray& text, std::int32_t start, int suunta) {
    QByteArray out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const int koodi = static_cast<unsigned char>(out[i]);
        const int uusi =
            (koodi + suunta * siirto(i + 1 + static_cast<std::int64_t>(start)) + 256) & 0xFF;
        out[i] = static_cast<char>(uusi);
    }
    return out;
}

} // namespace

QByteArray Tee_merkkisiirto(const QByteArray& text, std::int32_t start) {
    return siirrä(text, start, 1);
}

QByteArray Poista_merkkisiirto(const QByteArray& text, std::int32_t start) {
    return siirrä(text, start, -1);
}

} // namespace media
