/*
 * Paints the button strip of a window from pieces of one band picture and reports where the parts
 * landed. Piirrä_ikkunan_kehys lays the background tiles and end pieces first, then moves a
 * running x from left to right through the left buttons, the panel and the back button, and draws
 * the edge lines last. Each button is a face with an icon masked onto it.
 */
#include "media/ikkunan_kehys.h"

#include "media/mediatila.h"
#include "platform/vb.h"

#include <QPainter>

#include <stdexcept>

namespace media {

namespace {

// Pieces of the main band picture.
const QRect nappi(0, 0, 57, 53);
const QRect painettu_nappi(57, 0, 57, 53);
const QRect tausta(171, 0, 77, 53);
const QRect vasen_pää(248, 0, 15, 53);
const QRect oikea_pää(263, 0, 15, 53);
constexpr int solu = 41;
const QPoint kuvakkeen_siirto(7, 3);
const QPoint painetun_kuvakkeen_siirto(9, 5);
constexpr int napin_leveys = 57;
constexpr int pään_leveys = 15;

QRect kuvakesolu(int k) {
    return QRect(solu * k, 0, solu, solu);
}

// The icon through its mask: the mask (white over the icon, black around) is
// ORed onto the face, then the icon (white around) ANDed, so that only the
// icon's own pixels change the face.
void piirrä_kuvake(QPainter& p, const Kehyskuvat& kuvat, QPoint kohta, int k, bool peilattu) {
    QImage maski = kuvat.Ikonimaski.copy(kuvakesolu(k));
    QImage kuvake = kuvat.Ikonit.copy(kuvakesolu(k));
    // Each cell is cut out before mirroring, since flipping the whole strip would reorder the
    // cells; mask and icon flip together to stay aligned.
    if (peilattu) {
        maski = maski.mirrored(true, false);
        kuvake = kuvake.mirrored(true, false);
    }
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(kohta, maski.convertToFormat(QImage::Format_RGB32));
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(kohta, kuvake.convertToFormat(QImage::Format_RGB32));
    // The same painter draws the next faces and the panel, which need ordinary drawing again.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QRect piirrä_nappi(QPainter& p, const Kehyskuvat& kuvat, int x, int y, Napin_tila tila, int k,
                   bool peilattu) {
    const bool painettu = tila == Napin_tila::Painettu;
    p.drawImage(QPoint(x, y), kuvat.Palkki, painettu ? painettu_nappi : nappi);
    piirrä_kuvake(p, kuvat,
                  QPoint(x, y) + (painettu ? painetun_kuvakkeen_siirto : kuvakkeen_siirto), k,
                  peilattu);
    return QRect(x, y, napin_leveys, Kehyksen_korkeus);
}

bool piirretään(Napin_tila t) {
    return t == Napin_tila::Normaali || t == Napin_tila::Painettu;
}

void viiva(QPainter& p, QColor väri, int x1, int y1, int x2, int y2) {
    p.setPen(QPen(väri, 1));
    p.drawLine(x1, y1, x2, y2);
}

} // namespace

const Kehyskuvat& Anna_kehyskuvat() {
    return Median_tila().Kehyskuvien_liitäntä->Anna_kehyskuvat();
}

Napin_tila Napin_tila_arvosta(int arvo) {
    return arvo == 0   ? Napin_tila::Normaali
           : arvo == 1 ? Napin_tila::Painettu
                       : Napin_tila::Ei_piirretä;
}

Kehyksen_paikat Piirrä_ikkunan_kehys(QImage& pinta, const Kehyskuvat& kuvat,
                                     const Kehyksen_napit& napit) {
    Kehyksen_paikat paikat;
    pinta.fill(Qt::white);
    const int W = pinta.width();
    const int H = pinta.height();
    const int y = H - Kehyksen_korkeus;
    paikat.Yläreuna = y;
    QPainter p(&pinta);
    // At W = 640, 610 / 77 rounds down to 7, so n is 8 and nine tiles cover x = 15 to 707. The
    // overrun is why the end pieces are drawn after the tiles.
    const int n = static_cast<int>(platform::Int(double(W - 2 * pään_leveys) / tausta.width())) + 1;
    for (int i = 0; i <= n; ++i)
        p.drawImage(QPoint(pään_leveys + tausta.width() * i, y), kuvat.Palkki, tausta);
    p.drawImage(QPoint(0, y), kuvat.Palkki, vasen_pää);
    p.drawImage(QPoint(W - pään_leveys, y), kuvat.Palkki, oikea_pää);
    int x = pään_leveys;
    auto vasen_nappi = [&](Napin_tila tila, int k, QRect& paikka) {
        if (!piirretään(tila)) return;
        paikka = piirrä_nappi(p, kuvat, x, y, tila, k, false);
        x += napin_leveys;
    };
    vasen_nappi(napit.Sulje, 0, paikat.Sulje);
    vasen_nappi(napit.Tulosta, 7, paikat.Tulosta);
    vasen_nappi(napit.Kuuntele, 12, paikat.Kuuntele);
    if (napit.Paneeli) {
        // The gap leaves room for the rings, which reach two pixels outside the panel. With only
        // close drawn, x goes from 72 to 78, the panel starts at 77 and its outer ring at 75.
        x += 6;
        const int vasen = x - 1, ylä = y + 11, oikea = W - 66, ala = y + 40;
        paikat.Paneeli = QRect(QPoint(vasen, ylä), QPoint(oikea, ala));
        // With a panel the back button sits at the right, from W - 61; without one it follows the
        // last left button.
        x = W - 61;
        // Three nested rings, darkest outside at the top and left.
        const QColor ylävasen[] = {QColor(150, 150, 150), QColor(100, 100, 100),
                                   QColor(50, 50, 50)};
        const QColor alaoikea[] = {QColor(215, 215, 215), QColor(240, 240, 240),
                                   QColor(255, 255, 255)};
        p.fillRect(QRect(QPoint(vasen + 1, ylä + 1), QPoint(oikea - 1, ala - 1)), Paneelin_pohja);
        for (int r = 0; r < 3; ++r) {
            const int l = vasen - r, t = ylä - r, o = oikea + r, b = ala + r;
            viiva(p, ylävasen[r], l, t, o, t);
            viiva(p, ylävasen[r], l, t, l, b);
            // Drawn after the dark pair, the light lines take the shared top-right and bottom-left
            // corners.
            viiva(p, alaoikea[r], l, b, o, b);
            viiva(p, alaoikea[r], o, t, o, b);
        }
    }
    if (piirretään(napit.Palaa)) paikat.Palaa = piirrä_nappi(p, kuvat, x, y, napit.Palaa, 5, true);
    // These come last because the white line at y covers the top pixel row of strip and buttons
    // alike; the other two lie just above Yläreuna.
    viiva(p, Qt::black, 0, y - 2, W, y - 2);
    viiva(p, Qt::white, 0, y - 1, W, y - 1);
    viiva(p, Qt::white, 0, y, W, y);
    return paikat;
}

} // namespace media
