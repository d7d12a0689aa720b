/*
 * Converts between a QImage and a bottom-up 24-bit bitmap with its header. Both directions copy
 * row by row, because the vertical order is reversed and the two sides may pad their rows
 * differently.
 */
#include "platform/dib.h"

#include <cstring>

namespace platform {

namespace {

// Writes the low byte first whatever the host's byte order: 1064 (0x428) becomes 28 04 00 00.
void put32(QByteArray& b, int at, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}
void put16(QByteArray& b, int at, std::int16_t v) {
    for (int i = 0; i < 2; ++i)
        b[at + i] = static_cast<char>((static_cast<std::uint16_t>(v) >> (8 * i)) & 0xFF);
}

} // namespace

Dib_kuva Dib_kuva::kuvasta(const QImage& kuva) {
    Dib_kuva d;
    if (kuva.isNull()) return d;
    const QImage bgr = kuva.convertToFormat(QImage::Format_BGR888);
    const int w = bgr.width();
    const int h = bgr.height();
    // Rounds the row up to a multiple of four: 5 pixels take 15 bytes, stored as 16.
    const qsizetype rivi = ((static_cast<qsizetype>(w) * 3 + 3) / 4) * 4;
    d.biWidth = w;
    d.biHeight = h;
    d.biSizeImage = static_cast<std::int32_t>(rivi * h);
    d.bitit = QByteArray(d.biSizeImage, '\0');
    for (int r = 0; r < h; ++r) {
        // Picture row r from the top is bitmap row h - 1 - r from the bottom.
        std::memcpy(d.bitit.data() + static_cast<qsizetype>(h - 1 - r) * rivi, bgr.constScanLine(r),
                    static_cast<std::size_t>(w) * 3);
    }
    // 40 header bytes plus 256 entries of 4 bytes. Fields not written below stay zero, which for
    // the compression field means uncompressed.
    d.bitmapinfo = QByteArray(1064, '\0');
    put32(d.bitmapinfo, 0, 40);
    put32(d.bitmapinfo, 4, w);
    put32(d.bitmapinfo, 8, h);
    put16(d.bitmapinfo, 12, 1);
    put16(d.bitmapinfo, 14, 24);
    put32(d.bitmapinfo, 20, d.biSizeImage);
    return d;
}

QImage Dib_kuva::kuvaksi() const {
    if (tyhjä()) return QImage();
    const qint64 w = biWidth;
    const qint64 h = biHeight;
    // Rows as the effects address them: 3W bytes plus the padding the size leaves.
    const qint64 koko = std::min<qint64>(biSizeImage, bitit.size());
    if (koko < 3 * w * h) return QImage();
    // The row length is derived from the size: 5 by 2 pixels in 32 bytes leave 2 spare, 1 per row,
    // so rows are 16 bytes apart. The emptiness check above keeps h from being zero.
    const qint64 rivi = 3 * w + (koko - 3 * w * h) / h;
    QImage kuva(static_cast<int>(w), static_cast<int>(h), QImage::Format_BGR888);
    if (kuva.isNull()) return kuva;
    for (qint64 r = 0; r < h; ++r)
        std::memcpy(kuva.scanLine(static_cast<int>(r)), bitit.constData() + (h - 1 - r) * rivi,
                    static_cast<std::size_t>(3 * w));
    return kuva;
}

} // namespace platform
