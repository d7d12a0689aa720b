/*
 * Makes and replaces the off-screen bitmap in three ways: blank, taken from a picture or loaded
 * from a file. The stored width and height are set apart from the image, so a refused size is
 * still reported while the image is null.
 */
#include "media/muistikuva.h"

#include "platform/paths.h"

#include <QPainter>

namespace media {
namespace {
// Larger sizes are refused rather than allocated.
constexpr std::int32_t kSuurinSivu = 16384;
} // namespace

void cMemoryPic::korvaa_bittikartta(std::int32_t w, std::int32_t h) {
    kuva_ = QImage();
    kuvauksen_koko_ = 0;
    if (w < 0 || h < 0 || w > kSuurinSivu || h > kSuurinSivu) return;
    if (w > 0 && h > 0) {
        kuva_ = QImage(w, h, QImage::Format_RGB32);
        if (kuva_.isNull()) return;
        // A fresh screen bitmap is black.
        kuva_.fill(Qt::black);
    }
    // A zero width or height also ends here: the image stays null, yet the description counts as
    // made.
    kuvauksen_koko_ = 24;
}

void cMemoryPic::EraseToSize(std::int32_t pWidth, std::int32_t pHeight) {
    leveys_ = pWidth;
    korkeus_ = pHeight;
    korvaa_bittikartta(pWidth, pHeight);
}

void cMemoryPic::Ota_kuva(const QImage& kuva) {
    if (kuva.isNull() || kuva.width() > kSuurinSivu || kuva.height() > kSuurinSivu) {
        EraseToSize(kuva.width(), kuva.height());
        return;
    }
    leveys_ = kuva.width();
    korkeus_ = kuva.height();
    // A picture already in this format is shared; another format is converted into new pixels.
    kuva_ = kuva.convertToFormat(QImage::Format_RGB32);
    kuvauksen_koko_ = 24;
}

void cMemoryPic::LoadPicture(const QString& pFile, bool /*pvMono*/) {
    QImage ladattu;
    if (!pFile.isEmpty())
        ladattu.load(platform::resolveCase(platform::normalizePath(pFile)), "BMP");
    leveys_ = ladattu.isNull() ? 0 : ladattu.width();
    korkeus_ = ladattu.isNull() ? 0 : ladattu.height();
    // A failed load asks for 0 x 0, which drops the former picture.
    korvaa_bittikartta(leveys_, korkeus_);
    if (!ladattu.isNull() && !kuva_.isNull()) {
        QPainter p(&kuva_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, ladattu);
    }
}

} // namespace media
