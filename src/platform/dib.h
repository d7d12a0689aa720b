#pragma once
// A device-independent bitmap as the JPEG decoder hands it over: a 40-byte
// header and bottom-up rows of blue, green and red bytes, each row padded to
// four bytes. The picture effects change its bits in place.
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cstdint>

namespace platform {

struct Dib_kuva {
    // The pixel bits (biSizeImage bytes).
    QByteArray bitit;
    // The bitmap description: the 40-byte header and 256 zero colour entries.
    QByteArray bitmapinfo;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::int32_t biSizeImage = 0;

    bool tyhjä() const { return biWidth <= 0 || biHeight <= 0 || bitit.isEmpty(); }
    // Whether the bits hold the whole picture (kuvaksi then gives an image),
    // asked without making the image.
    bool kokonainen() const {
        return !tyhjä() && std::min<qint64>(biSizeImage, bitit.size()) >=
                               3 * static_cast<qint64>(biWidth) * biHeight;
    }
    // The picture as an image (null when empty).
    QImage kuvaksi() const;
    // A 24-bit bottom-up bitmap of the picture.
    static Dib_kuva kuvasta(const QImage& kuva);
};

} // namespace platform
