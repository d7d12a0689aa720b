#pragma once
// The bottom strip of the secondary windows (feedback and screen
// instructions, help, report, dictionary): the button bar's background with
// up to four image buttons and, for the dictionary, a sunken panel. The
// strip is painted into the window's drawing; the window then lays its
// picture-box buttons over the places returned and copies the drawing under
// each into it.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>

namespace media {

// The bar skin's pictures the strip is made of: the main band "palkki.jpg"
// and the icon strip "ikonit.bmp" with its mask "ikonit maski.bmp".
struct Kehyskuvat {
    QImage Palkki;
    QImage Ikonit;
    QImage Ikonimaski;
};

// Where the pictures come from: the bar's pictures of the chosen skin, which
// the bar owns and implements this for.
class Kehyskuvien_lähde {
  public:
    virtual ~Kehyskuvien_lähde() = default;
    virtual const Kehyskuvat& Anna_kehyskuvat() = 0;
};
// The pictures of the source installed in the media part's
// Kehyskuvien_liitäntä; throws std::logic_error when no source is installed.
const Kehyskuvat& Anna_kehyskuvat();

// A button's look: normal, pressed, or not drawn (taking no room).
enum class Napin_tila : std::int16_t { Normaali = 0, Painettu = 1, Ei_piirretä = 2 };
// The look of the toolkit's state value: 0 normal, 1 pressed, any other not drawn.
Napin_tila Napin_tila_arvosta(int arvo);

struct Kehyksen_napit {
    Napin_tila Sulje = Napin_tila::Normaali;       // close, icon cell 0
    Napin_tila Tulosta = Napin_tila::Ei_piirretä;  // print, icon cell 7
    Napin_tila Kuuntele = Napin_tila::Ei_piirretä; // listen, icon cell 12
    bool Paneeli = false;                          // the dictionary's sunken panel
    Napin_tila Palaa = Napin_tila::Ei_piirretä;    // back, icon cell 5 mirrored
};

// Where the painted parts lie, in pixels of the window's client area; an
// empty rectangle for a part not drawn.
struct Kehyksen_paikat {
    int Yläreuna = 0; // the strip's top: where the background picture ends
    QRect Sulje, Tulosta, Kuuntele, Paneeli, Palaa;
};

// The fill of the dictionary's sunken panel: dark, so its coloured entry text reads.
inline const QColor Paneelin_pohja{64, 64, 64};

// The strip's height in pixels.
constexpr int Kehyksen_korkeus = 53;

// Clears the surface and paints the strip across its whole width at its
// bottom edge. The surface must be in a 32-bit format.
Kehyksen_paikat Piirrä_ikkunan_kehys(QImage& pinta, const Kehyskuvat& kuvat,
                                     const Kehyksen_napit& napit);

// Whether a mouse release at `kohta` (the button's own coordinates) falls on
// a drawn button of size `koko`: only such a release runs the button, and its
// right and bottom edges count as on it.
inline bool Vapautus_napin_päällä(QPoint kohta, QSize koko) {
    return kohta.x() >= 0 && kohta.y() >= 0 && kohta.x() <= koko.width() &&
           kohta.y() <= koko.height();
}

} // namespace media
