#pragma once
// Pixel effects on a decoded JPEG picture: lightening or darkening a vertical
// band or a rectangle, and drawing the changed picture onto a target. Each
// effect has a form that works on the caller's own picture and a form that
// works on Viimeisin_jpg.
#include "media/muistikuva.h"
#include "platform/dib.h"
#include "platform/kuvakontrollit.h"

#include <QWidget>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace media {

// Lightens (strength above 0) or darkens (below 0) the band that starts at
// the fraction `vasen` of the width and is the fraction `leveys` of it wide;
// every row of the picture is included.
void Korosta_paneeli(platform::Dib_kuva& kuva, float vasen, float leveys, float voimakkuus);
void Korosta_paneeli(float vasen, float leveys, float voimakkuus);

// Lightens or darkens picture rows ylä + 1 .. ala (rows from 1 at the top),
// columns x1..x2 from 0. A factor above 1 is a percentage (above 100 does
// nothing); a factor below 0.001 does nothing. Parts outside the picture are
// left out.
void Vaalenna_alue(platform::Dib_kuva& kuva, float kerroin, std::int32_t x1, std::int32_t ylä,
                   std::int32_t x2, std::int32_t ala);
void Tummenna_alue(platform::Dib_kuva& kuva, float kerroin, std::int32_t x1, std::int32_t ylä,
                   std::int32_t x2, std::int32_t ala);
void Vaalenna_alue(float kerroin, std::int32_t x1, std::int32_t ylä, std::int32_t x2,
                   std::int32_t ala);
void Tummenna_alue(float kerroin, std::int32_t x1, std::int32_t ylä, std::int32_t x2,
                   std::int32_t ala);

// What the picture can be drawn onto; a plain widget stands for a window.
using Kuvadatan_kohde =
    std::variant<std::monostate, platform::PictureBox*, platform::ImageBox*, cMemoryPic*, QWidget*>;

// Draws the picture stretched over the target (an image control gets it at
// its own size through the work picture box). An empty picture draws nothing.
void Piirrä_kuvadata(const platform::Dib_kuva& kuva, Kuvadatan_kohde kohde);
void Piirrä_kuvadata(Kuvadatan_kohde kohde);

// The picture stretched to `koko` as Piirrä_kuvadata stretches it for a
// window (nearest pixel), lightened (voimakkuus > 0) or darkened (< 0) over
// its whole width as Korosta_paneeli changes a bitmap: the pixels of the
// bitmap changed first and stretched after, without the work at the
// picture's full size. RGB32; null when there is nothing to show.
QImage Venytetty_korostus(const QImage& kuva, QSize koko, float voimakkuus);
// Shows a picture of the window's size as its background, as Piirrä_kuvadata
// shows one in a window.
void Näytä_ikkunan_taustana(QWidget& ikkuna, const QImage& kuva);

// Draws the picture stretched over `kohde`, nearest pixel, within `alue` (both
// in the painter's coordinates): what QPainter::drawImage(kohde, kuva) clipped
// to `alue` draws. An opaque RGB32 picture drawn by a painter that writes
// straight into a 32-bit picture (a window's backing store) is copied there
// row by row along the painter's own choice of pixels, without its per-pixel
// stretch; anything else goes through the painter.
void Piirrä_venyttäen(QPainter& p, const QRect& kohde, const QImage& kuva, const QRegion& alue);

// A band of a theme background as Korosta_paneeli takes it.
struct Paneelin_korostus {
    float vasen = 0;
    float leveys = 0;
    float voimakkuus = 0;
};

// A part of a composed background that one area shows: its rectangle in
// the composed picture and the area's own colour, which shows where the
// rectangle reaches past the picture.
struct Taustan_osa {
    QRect alue;
    QColor väri;
};

// A window's own tone for every pixel: each of red, green and blue goes
// through the table (the fourth byte becomes 0xFF).
using Sävytaulu = std::array<unsigned char, 256>;

// A pixel's red, green and blue each through the table, its fourth byte 0xFF.
inline QRgb Sävytetty(QRgb v, const Sävytaulu& t) {
    return 0xFF000000u | (QRgb(t[(v >> 16) & 0xFF]) << 16) | (QRgb(t[(v >> 8) & 0xFF]) << 8) |
           QRgb(t[v & 0xFF]);
}

// A band a window works out on its picture as stretched: the columns
// vasen .. oikea - 1 of every row, each of red, green and blue through the
// table (the fourth byte becomes 0xFF).
struct Sarakekaista {
    int vasen = 0;
    int oikea = 0;
    Sävytaulu taulu{};
};

// Runs the bands over the RGB32 picture, one after another; columns outside
// the picture are left out.
void Muuta_sarakkeet(QImage& kuva, const std::vector<Sarakekaista>& kaistat);

// The theme background of a window, one picture per area: the picture
// Näytä_kuva draws from the theme package now (the same one draw of the
// program's random source), its bands run through Korosta_paneeli on the
// decoded picture, stretched over `koko` pixels as Näytä_kuva stretches it,
// toned through `sävy`, its column bands `sarakkeet` run over it, and each
// part cut out onto the area's colour (a part inside the picture shares the
// composed picture's memory). Viimeisin_jpg becomes the picture as decoded,
// as after Näytä_kuva. Composed once per package, picture, size, bands,
// tone and parts, then kept (at most 56 MB; the picture service's reset
// empties the store); the same pictures are shared with every caller.
// Empty when the package gives no picture.
std::vector<QImage> Teeman_tausta(const QString& teema, QSize koko,
                                  const std::vector<Paneelin_korostus>& kaistat,
                                  const std::vector<Taustan_osa>& osat,
                                  const Sävytaulu* sävy = nullptr,
                                  const std::vector<Sarakekaista>& sarakkeet = {});

// A theme background Teeman_tausta gives, being decoded and composed on a
// worker meanwhile; taken once by Teeman_tausta(Tuleva_tausta&).
class Tuleva_tausta {
  public:
    struct Tila;
    Tuleva_tausta();
    explicit Tuleva_tausta(std::unique_ptr<Tila> tila);
    Tuleva_tausta(Tuleva_tausta&&) noexcept;
    Tuleva_tausta& operator=(Tuleva_tausta&&) noexcept;
    ~Tuleva_tausta();
    // Begun and not taken yet.
    bool Kesken() const { return tila_ != nullptr; }

  private:
    friend std::vector<QImage> Teeman_tausta(Tuleva_tausta& tuleva);
    std::unique_ptr<Tila> tila_;
};

// Teeman_tausta's work begun: the random draw of the picture is made now, on
// the caller's thread; the decoding and the composing go to a worker.
Tuleva_tausta Aloita_teeman_tausta(const QString& teema, QSize koko,
                                   const std::vector<Paneelin_korostus>& kaistat,
                                   const std::vector<Taustan_osa>& osat,
                                   const Sävytaulu* sävy = nullptr,
                                   const std::vector<Sarakekaista>& sarakkeet = {});
// The background begun, as Teeman_tausta would have given it then: the
// caller waits for the worker if it has begun, else does the rest itself.
std::vector<QImage> Teeman_tausta(Tuleva_tausta& tuleva);

// Empties the store of composed backgrounds.
void Nollaa_teeman_taustat();

// What an exercise window leaves once it has gone: its composed backgrounds
// are let go (the next opening draws its theme picture anew at random, so
// they are seldom used again), and a worker gives the memory freed with the
// window back to the system.
void Vapauta_harjoituksen_jäljet();

} // namespace media
