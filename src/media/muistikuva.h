#pragma once
// An off-screen bitmap that picture drawers and the bars draw into and copy
// from. Its scale mode -100, which no control uses, tells it from a control.
#include <QImage>
#include <QString>

#include <cstdint>

namespace media {

class cMemoryPic {
  public:
    cMemoryPic() { korvaa_bittikartta(0, 0); }

    std::int32_t Width() const { return leveys_; }
    std::int32_t Height() const { return korkeus_; }
    // The drawing surface; a null image when the size could not be made.
    QImage& hdc() { return kuva_; }
    const QImage& hdc() const { return kuva_; }
    std::int16_t ScaleMode() const { return -100; }
    // The byte count of the bitmap description: 24 after a successful resize, else 0.
    std::int32_t hBitmap() const { return kuvauksen_koko_; }

    // Becomes a copy of the bitmap file at its size; 0 x 0 when it does not load.
    void LoadPicture(const QString& pFile, bool pvMono);
    // A new blank bitmap of the size.
    void EraseToSize(std::int32_t pWidth, std::int32_t pHeight);
    // Becomes the picture at its size, as EraseToSize to its size and the
    // picture copied over it would make it; shared, not copied (a drawing
    // into the bitmap then copies it first).
    void Ota_kuva(const QImage& kuva);

  private:
    void korvaa_bittikartta(std::int32_t w, std::int32_t h);

    QImage kuva_;
    std::int32_t leveys_ = 0;
    std::int32_t korkeus_ = 0;
    std::int32_t kuvauksen_koko_ = 0;
};

} // namespace media
