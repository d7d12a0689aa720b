#include "media/ui/kuvaefektit.h"

#include "media/ui/kuvapalvelu.h"
#include "media/ui/nappikuvat.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QPainter>
#include <QPalette>

#include <array>
#include <cmath>

namespace media {
namespace {

void muuta(platform::Dib_kuva& kuva, float f, std::int32_t x1, std::int32_t ylä, std::int32_t x2,
           std::int32_t ala, bool vaalenna) {
    if (std::isnan(f)) return;
    if (f > 1) {
        if (f > 100) return;
        f = f / 100;
    }
    if (f < 0.001f) return;
    if (kuva.tyhjä()) return;
    const qint64 w = kuva.biWidth;
    const qint64 h = kuva.biHeight;
    const qint64 koko = std::min<qint64>(kuva.biSizeImage, kuva.bitit.size());
    if (koko < 3 * w * h) return;
    const qint64 rivi = 3 * w + (koko - 3 * w * h) / h;
    const qint64 ekaSarake = std::max<qint64>(x1, 0);
    const qint64 vikaSarake = std::min<qint64>(x2, w - 1);
    const qint64 ekaRivi = std::max<qint64>(static_cast<qint64>(ylä) + 1, 1);
    const qint64 vikaRivi = std::min<qint64>(ala, h);
    if (ekaSarake > vikaSarake || ekaRivi > vikaRivi) return;
    // Each new value depends on the old one alone: work out all 256 once
    // and run the scan lines through the table.
    std::array<unsigned char, 256> taulu{};
    for (int arvo_i = 0; arvo_i < 256; ++arvo_i) {
        const float arvo = static_cast<float>(arvo_i);
        const float uusi = vaalenna ? arvo + f * (255.0f - arvo) : arvo - f * arvo;
        const double pyöristetty = platform::roundHalfEven(static_cast<double>(uusi));
        taulu[static_cast<size_t>(arvo_i)] =
            static_cast<unsigned char>(std::clamp(pyöristetty, 0.0, 255.0));
    }
    auto* bitit = reinterpret_cast<unsigned char*>(kuva.bitit.data());
    for (qint64 r = ekaRivi; r <= vikaRivi; ++r) {
        unsigned char* c = bitit + (h - r) * rivi + 3 * ekaSarake;
        unsigned char* const loppu = bitit + (h - r) * rivi + 3 * (vikaSarake + 1);
        for (; c != loppu; ++c)
            *c = taulu[*c];
    }
}

} // namespace

void Vaalenna_alue(platform::Dib_kuva& kuva, float kerroin, std::int32_t x1, std::int32_t ylä,
                   std::int32_t x2, std::int32_t ala) {
    muuta(kuva, kerroin, x1, ylä, x2, ala, true);
}

void Tummenna_alue(platform::Dib_kuva& kuva, float kerroin, std::int32_t x1, std::int32_t ylä,
                   std::int32_t x2, std::int32_t ala) {
    muuta(kuva, kerroin, x1, ylä, x2, ala, false);
}

void Vaalenna_alue(float kerroin, std::int32_t x1, std::int32_t ylä, std::int32_t x2,
                   std::int32_t ala) {
    Vaalenna_alue(Viimeisin_jpg, kerroin, x1, ylä, x2, ala);
}

void Tummenna_alue(float kerroin, std::int32_t x1, std::int32_t ylä, std::int32_t x2,
                   std::int32_t ala) {
    Tummenna_alue(Viimeisin_jpg, kerroin, x1, ylä, x2, ala);
}

void Korosta_paneeli(platform::Dib_kuva& kuva, float vasen, float leveys, float voimakkuus) {
    if (kuva.tyhjä()) return;
    const double w = kuva.biWidth;
    const double a = platform::roundHalfEven(static_cast<double>(vasen) * w);
    const double b = platform::roundHalfEven(static_cast<double>(vasen) * w +
                                             static_cast<double>(leveys) * w - 1);
    if (!std::isfinite(a) || !std::isfinite(b)) return;
    const auto x1 = static_cast<std::int32_t>(std::clamp(a, -1.0, w));
    const auto x2 = static_cast<std::int32_t>(std::clamp(b, -1.0, w));
    // The rectangle's rows are ylä + 1 .. ala, so 0 .. H covers every row.
    if (voimakkuus < 0 || std::isnan(voimakkuus))
        Tummenna_alue(kuva, -voimakkuus, x1, 0, x2, kuva.biHeight);
    else
        Vaalenna_alue(kuva, voimakkuus, x1, 0, x2, kuva.biHeight);
}

void Korosta_paneeli(float vasen, float leveys, float voimakkuus) {
    Korosta_paneeli(Viimeisin_jpg, vasen, leveys, voimakkuus);
}

void Piirrä_kuvadata(const platform::Dib_kuva& kuva, Kuvadatan_kohde kohde) {
    const QImage kuvana = kuva.kuvaksi();
    if (kuvana.isNull()) return;
    const auto venytä = [&](QImage& pinta, int w, int h) {
        if (pinta.isNull() || w <= 0 || h <= 0) return;
        QPainter p(&pinta);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRect(0, 0, w, h), kuvana);
    };
    if (auto* b = std::get_if<platform::PictureBox*>(&kohde); b && *b) {
        venytä((*b)->Image(), platform::twipsToPixels((*b)->Width()),
               platform::twipsToPixels((*b)->Height()));
        (*b)->update();
    } else if (auto* c = std::get_if<platform::ImageBox*>(&kohde); c && *c) {
        platform::PictureBox& tmp = *frmNappikuvat().PictureTMP;
        tmp.resize(kuvana.size());
        venytä(tmp.Image(), kuvana.width(), kuvana.height());
        (*c)->setPicture(tmp.Image().copy());
    } else if (auto* m = std::get_if<cMemoryPic*>(&kohde); m && *m) {
        venytä((*m)->hdc(), (*m)->Width(), (*m)->Height());
    } else if (auto* ikkuna = std::get_if<QWidget*>(&kohde); ikkuna && *ikkuna) {
        // A window shows the picture as its background.
        QWidget* i = *ikkuna;
        QPalette pal = i->palette();
        pal.setBrush(QPalette::Window, QBrush(kuvana.scaled(i->size(), Qt::IgnoreAspectRatio,
                                                            Qt::FastTransformation)));
        i->setPalette(pal);
        i->setAutoFillBackground(true);
        i->update();
    }
}

void Piirrä_kuvadata(Kuvadatan_kohde kohde) {
    Piirrä_kuvadata(Viimeisin_jpg, kohde);
}

} // namespace media
