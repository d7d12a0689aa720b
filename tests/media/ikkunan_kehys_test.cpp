// The bottom strip of the secondary windows, painted from the bar skin's pieces.
#include "media/ikkunan_kehys.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace media;

namespace {

// One colour for each piece of the skin, so a single pixel read from the painted strip tells which
// piece was drawn there. The icons add black and white, which none of these colours match.
const QColor kasvo(255, 0, 0), painettu(0, 255, 0), tausta(0, 0, 255), vasen(255, 255, 0),
    oikea(0, 255, 255);

// Pieces in plain colours; every icon a black 10 x 10 square at (10, 10) of
// its cell, on white, with its mask.
Kehyskuvat kuvat() {
    Kehyskuvat k;
    // The pieces lie side by side in one row 53 high. The face starts at 0, the pressed face at
    // 57, the background at 171, the left end at 248 and the right end at 263, which ends at 278.
    k.Palkki = QImage(278, 53, QImage::Format_RGB32);
    QPainter p(&k.Palkki);
    p.fillRect(0, 0, 57, 53, kasvo);
    p.fillRect(57, 0, 57, 53, painettu);
    p.fillRect(171, 0, 77, 53, tausta);
    p.fillRect(248, 0, 15, 53, vasen);
    p.fillRect(263, 0, 15, 53, oikea);
    p.end();
    k.Ikonit = QImage(656, 41, QImage::Format_RGB32);
    k.Ikonit.fill(Qt::white);
    k.Ikonimaski = QImage(656, 41, QImage::Format_RGB32);
    k.Ikonimaski.fill(Qt::black);
    QPainter i(&k.Ikonit), m(&k.Ikonimaski);
    // 16 cells of 41 pixels fill the 656 wide strip. The mask is white just where the icon is
    // black, so the white around the square must not reach the strip and the button face shows
    // there.
    for (int c = 0; c < 16; ++c) {
        i.fillRect(41 * c + 10, 10, 10, 10, Qt::black);
        m.fillRect(41 * c + 10, 10, 10, 10, Qt::white);
    }
    return k;
}

QColor väri(const QImage& kuva, int x, int y) {
    return kuva.pixelColor(x, y);
}

TEST(Ikkunan_kehys, WithoutButtonsOnlyTheBackgroundEndsAndLines) {
    QImage pinta(300, 200, QImage::Format_RGB32);
    Kehyksen_napit napit;
    // The close button has to be turned off by hand. The dictionary test below leaves it
    // untouched, and room for it is still taken there.
    napit.Sulje = Napin_tila::Ei_piirretä;
    const auto paikat = Piirrä_ikkunan_kehys(pinta, kuvat(), napit);
    const int y = 200 - 53;
    EXPECT_EQ(paikat.Yläreuna, y);
    EXPECT_TRUE(paikat.Sulje.isEmpty());
    EXPECT_EQ(väri(pinta, 3, y + 20), vasen);
    EXPECT_EQ(väri(pinta, 20, y + 20), tausta);
    EXPECT_EQ(väri(pinta, 200, y + 20), tausta);
    EXPECT_EQ(väri(pinta, 296, y + 20), oikea);
    // Two lines part the strip from the window: black two rows above the strip's top, white in the
    // row above it. The strip's own first row is white too, not the background piece.
    EXPECT_EQ(väri(pinta, 150, y - 2), QColor(Qt::black));
    EXPECT_EQ(väri(pinta, 150, y - 1), QColor(Qt::white));
    EXPECT_EQ(väri(pinta, 150, y), QColor(Qt::white));
    EXPECT_EQ(väri(pinta, 150, 50), QColor(Qt::white)); // cleared above the strip
}

TEST(Ikkunan_kehys, ButtonsInOrderAndThePressedIconTwoPixelsFurther) {
    const struct {
        Napin_tila tila;
        QColor kasvo;
        int siirto;
    } tapaukset[] = {{Napin_tila::Normaali, kasvo, 0}, {Napin_tila::Painettu, painettu, 2}};
    for (const auto& t : tapaukset) {
        QImage pinta(400, 120, QImage::Format_RGB32);
        Kehyksen_napit napit;
        napit.Sulje = t.tila;
        napit.Tulosta = Napin_tila::Normaali;
        const auto paikat = Piirrä_ikkunan_kehys(pinta, kuvat(), napit);
        const int y = paikat.Yläreuna;
        EXPECT_EQ(paikat.Sulje, QRect(15, y, 57, 53));
        EXPECT_EQ(paikat.Tulosta, QRect(72, y, 57, 53));
        EXPECT_TRUE(paikat.Kuuntele.isEmpty());
        // The icon square: face offset (7, 3), pressed (9, 5); the face shows around it.
        const QPoint neliö(15 + 7 + 10 + t.siirto, y + 3 + 10 + t.siirto);
        // For the normal button the square starts at x = 15 + 7 + 10 = 32 and y + 13, for the
        // pressed one at 34 and y + 15. Both corners must be black and the pixel left of the
        // square must be the face, so an icon drawn without its shift is caught.
        EXPECT_EQ(väri(pinta, neliö.x(), neliö.y()), QColor(Qt::black));
        EXPECT_EQ(väri(pinta, neliö.x() + 9, neliö.y() + 9), QColor(Qt::black));
        EXPECT_EQ(väri(pinta, neliö.x() - 1, neliö.y()), t.kasvo);
        EXPECT_EQ(väri(pinta, 20, y + 50), t.kasvo);
    }
}

TEST(Ikkunan_kehys, DictionaryBackButtonStandsAtTheRightEndWithThePanelBeforeIt) {
    for (int leveys : {300, 420, 640}) {
        QImage pinta(leveys, 150, QImage::Format_RGB32);
        Kehyksen_napit napit;
        napit.Kuuntele = Napin_tila::Normaali;
        napit.Paneeli = true;
        napit.Palaa = Napin_tila::Normaali;
        const auto paikat = Piirrä_ikkunan_kehys(pinta, kuvat(), napit);
        const int y = paikat.Yläreuna;
        EXPECT_EQ(paikat.Palaa.left(), leveys - 61);
        // The panel takes what is left between the buttons. At width 300 it runs from column 134
        // to 234 and the back button starts at 239, so a wider window widens only the panel.
        EXPECT_EQ(paikat.Paneeli.right(), leveys - 66);
        EXPECT_EQ(paikat.Paneeli.left(), 15 + 57 + 57 + 6 - 1);
        EXPECT_EQ(väri(pinta, paikat.Paneeli.center().x(), paikat.Paneeli.center().y()),
                  Paneelin_pohja);
        EXPECT_EQ(väri(pinta, paikat.Paneeli.left() - 2, paikat.Paneeli.center().y()),
                  QColor(50, 50, 50));
        // The play icon is mirrored: the square stands at 21..30 of the cell.
        const int x = leveys - 61 + 7;
        // The square fills columns 10 to 19 of its 41 wide cell, and mirroring turns them into 40
        // - 19 = 21 to 40 - 10 = 30. Column 25 is therefore black, while column 15, black in an
        // icon that was not mirrored, shows the face.
        EXPECT_EQ(väri(pinta, x + 25, y + 3 + 15), QColor(Qt::black));
        EXPECT_EQ(väri(pinta, x + 15, y + 3 + 15), kasvo);
    }
}

} // namespace
