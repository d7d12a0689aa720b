#pragma once
// Pixel effects on a decoded JPEG picture: lightening or darkening a vertical
// band or a rectangle, and drawing the changed picture onto a target. Each
// effect has a form that works on the caller's own picture and a form that
// works on Viimeisin_jpg.
#include "media/muistikuva.h"
#include "platform/dib.h"
#include "platform/kuvakontrollit.h"

#include <QWidget>

#include <cstdint>
#include <variant>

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

} // namespace media
