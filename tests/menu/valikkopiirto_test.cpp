// Drawing a menu column: sizing, placing, row colours, result styles and the
// frame, read back from the column's pixels.
#include "valikkopino_fixture.h"

#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "menu/harjoitusindeksi.h"
#include "menu/valikkoasetukset.h"
#include "menu/valikkopiirto.h"
#include "menu/valikkoteema.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"

#include <gtest/gtest.h>

#include <array>

using namespace menu;

namespace {

// Draws menus into images in memory and checks single pixels, sizes and places, with no window.
// Sarakkeet gives the drawing code five columns, each an image in pixels and a rectangle in twips,
// 15 to the pixel. Piirto fills the shared menu, exercise and student state with two small menus
// before a test, which then changes a setting or a result, draws and reads the column back. Since
// that state is global, the order in SetUp matters. The row text test stands apart and needs none
// of it.
struct Sarakkeet : Valikkosarakkeet {
    std::array<QImage, 5> kuvat;
    std::array<QRect, 5> paikat;
    QRect alue{0, 600, 15000, 9000}; // twips
    QImage& Kuva(int c) override { return kuvat[static_cast<size_t>(c)]; }
    void Aseta_koko(int c, int w, int h) override {
        auto& k = kuvat[static_cast<size_t>(c)];
        // The image is replaced only when its size changes, so a redraw at the same size paints
        // over the old pixels. Magenta is none of the fixed colours the tests expect, so a spot
        // left unpainted in a new image cannot pass for one of them.
        if (k.size() != QSize(w, h)) {
            k = QImage(w, h, QImage::Format_RGB32);
            k.fill(Qt::magenta);
        }
        auto& p = paikat[static_cast<size_t>(c)];
        // The size comes in pixels and is stored in twips: a column 100 pixels wide is kept as
        // 1500. The top left corner stays where it was.
        p.setSize(QSize(w * 15, h * 15));
    }
    QRect Paikka(int c) const override { return paikat[static_cast<size_t>(c)]; }
    // Takes twips already, so nothing is scaled here, unlike the size in Aseta_koko.
    void Aseta_paikka(int c, int x, int y) override {
        paikat[static_cast<size_t>(c)].moveTopLeft(QPoint(x, y));
    }
    void Päivitä(int) override {}
    QRect Valikkoalue() const override { return alue; }
    int Valikkoalueen_korkeus_px() const override { return alue.height() / 15; }
};

// Packs red into the lowest byte and blue into the highest, so yellow (255, 255, 0) is 0x00FFFF.
// Qt's QRgb has red and blue the other way round, which is why pikseli repacks what it reads.
std::int32_t rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

std::int32_t pikseli(const QImage& k, int x, int y) {
    const QColor c = k.pixelColor(x, y);
    return rgb(c.red(), c.green(), c.blue());
}

class Piirto : public ::testing::Test {
  protected:
    menu_test::Puu puu;
    menu_test::Näkymä näkymä;
    Valikkopino pino{puu, näkymä};
    Sarakkeet s;

    void SetUp() override {
        menu::Valikon_tila().Valikkoteemat[0] = Tulkitse_valikkoteema(QStringList{});
        auto& v = menu::Valikon_tila().Valikot;
        v.Viimeinen_valikko = 1;
        v.Rivimäärät = {2, 1};
        // Rows count from 1, so entry 0 of each menu is an empty filler and a count of 2 goes with
        // three entries. The last field is -1 for an exercise row, whose target is the exercise
        // number, and 0 for a row that leads to another menu.
        v.Rivit = {{{}, {QStringLiteral("1 Verbit"), 1, 0}, {QStringLiteral("3 Kertaus"), 7, -1}},
                   {{}, {QStringLiteral("Preesens"), 8, -1}}};
        exercise::Harjoitusrivi r0, r7, r8;
        r7.Numero = 7;
        r7.Tyyppinimi = QStringLiteral("Aukko");
        r7.Tasokoodi = QStringLiteral("A");
        r8.Numero = 8;
        r8.Tyyppinimi = QStringLiteral("Cloze");
        r8.Tasokoodi = QStringLiteral("E");
        // Entry 0 is a filler here too, so the count is 2. The list has to be in place before the
        // index is built, because Luo_harjoitusindeksi is given no arguments.
        exercise::Harjoitusten_tila().Harjoitusluettelo = {r0, r7, r8};
        exercise::Harjoitusten_tila().Harjoitusrivien_määrä = 2;
        Luo_harjoitusindeksi();
        menu::Valikon_tila().Harjoitustyyppitaulu = {
            {QStringLiteral("Aukko"), QStringLiteral("Aukko"), QStringLiteral("A")}};
        // Results are indexed by exercise number, not by row. Ten places cover 7 and 8, and the
        // tests write to place 7 directly without growing the list.
        exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset.assign(10, 0.0);
        // The tree gets the same two rows as menu 0 above, so that the stack and the row table
        // agree when Alusta runs.
        puu.valikot[0] = {menu_test::ali("1 Verbit", 1), menu_test::harj("3 Kertaus", 7)};
        pino.Alusta();
    }
    // Draws menu 0 in column 0 and returns the sizes the drawing used.
    Sarakkeen_mitat piirrä(bool nykyinen, int korostettu = 0) {
        Piirrä_valikko(s, pino, 0, 0, korostettu, nykyinen, -1);
        const Valikkoteema& t = Nykyinen_valikkoteema();
        return {t.SARAKELEVEYS, t.RIVIKORKEUS, 0};
    }
};

TEST_F(Piirto, ResultBars) {
    // In style 8 the result is rounded before it is compared with 90: 89.6 becomes 90 and is
    // green, 89.4 becomes 89 and is yellow. The last case has a green result, yet a column that is
    // not current shows the passive colour.
    struct Tapaus {
        const char* nimi;
        int tapa;
        double tulos;
        bool nykyinen;
        std::int32_t täyttö;
    };
    const std::int32_t keltainen = rgb(255, 255, 0), vihreä = rgb(0, 255, 0);
    const std::int32_t passiivi = Tulkitse_valikkoteema(QStringList{}).PASSIIVIVALIKKOCOLOR;
    const std::vector<Tapaus> tapaukset = {
        {"cut bar 95 is a full green bar", 0, 95, true, vihreä},
        {"cut bar 85 is yellow", 0, 85, true, keltainen},
        {"bar 90 is green", 8, 90, true, vihreä},
        {"bar 89 is yellow", 8, 89, true, keltainen},
        {"bar 89.6 rounds to a green 90", 8, 89.6, true, vihreä},
        {"bar 89.4 rounds to a yellow 89", 8, 89.4, true, keltainen},
        {"bar in another column", 8, 90, false, passiivi},
    };
    for (const auto& t : tapaukset) {
        menu::Valikon_tila().Valikkoasetukset.Tuloksen_näyttötapa = t.tapa;
        exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[7] = t.tulos;
        const auto m = piirrä(t.nykyinen);
        const int T = Nykyinen_valikkoteema().TULOSLEVEYS;
        const QImage& k = s.kuvat[0];
        // Exercise 7 is on the second row, which starts below the one-pixel frame and one full
        // row.
        const int y0 = m.Rivikorkeus + 1;
        EXPECT_EQ(pikseli(k, m.Leveys - T + 5, y0 + m.Rivikorkeus / 2), t.täyttö) << t.nimi;
    }
}

// The expected marks are the result divided by 20 and rounded to the nearest: 95 gives 4.75 and so
// 5, 85 gives 4.25 and so 4, and 40 gives exactly 2.
TEST_F(Piirto, CutBarMarksOneSegmentPerTwenty) {
    menu::Valikon_tila().Valikkoasetukset.Tuloksen_näyttötapa = 0;
    for (const auto& [tulos, merkkejä] :
         std::vector<std::pair<double, int>>{{95, 5}, {85, 4}, {40, 2}}) {
        exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[7] = tulos;
        const auto m = piirrä(true);
        const int T = Nykyinen_valikkoteema().TULOSLEVEYS;
        // Width of one segment, rounded down. With T = 61 it is 10, and the marks are looked for
        // 13, 23, 33, 43 and 53 pixels from the left edge of the result area.
        const int S = (T - 11) / 5;
        const QImage& k = s.kuvat[0];
        const int y = m.Rivikorkeus + 1 + m.Rivikorkeus / 2;
        for (int n = 1; n <= 5; ++n) {
            const bool merkki = pikseli(k, m.Leveys - T + 3 + n * S, y) == rgb(150, 150, 150);
            // Checks both ways: marks up to the count must be grey, and the places after it must
            // not be.
            EXPECT_EQ(merkki, n <= merkkejä) << tulos << " mark " << n;
        }
    }
}

TEST_F(Piirto, NoResultStyleStillDarkensTheResultAreaButDrawsNoBox) {
    menu::Valikon_tila().Valikkoasetukset.Tuloksen_näyttötapa = 1;
    exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[7] = 50;
    const auto m = piirrä(true);
    const int T = Nykyinen_valikkoteema().TULOSLEVEYS;
    const QImage& k = s.kuvat[0];
    const int y0 = m.Rivikorkeus + 1;
    // The area's own colour is the yardstick, read from its middle; a box line would make the
    // second pixel differ from it.
    const std::int32_t alue = pikseli(k, m.Leveys - T / 2, y0 + m.Rivikorkeus / 2);
    // The result box's top side would lie here in the bar styles.
    EXPECT_EQ(pikseli(k, m.Leveys - T + 4, y0 + 4), alue);
}

TEST_F(Piirto, FrameRaisedForTheCurrentColumnSunkenForOthers) {
    piirrä(true);
    EXPECT_EQ(pikseli(s.kuvat[0], 0, 0), rgb(240, 240, 240));
    // Refers to the column's slot and not to a copy, so after the second drawing the same name
    // reads the new pixels.
    const QImage& k = s.kuvat[0];
    EXPECT_EQ(pikseli(k, k.width() - 1, k.height() - 1), rgb(150, 150, 150));
    piirrä(false);
    EXPECT_EQ(pikseli(s.kuvat[0], 0, 0), rgb(150, 150, 150));
    EXPECT_EQ(pikseli(k, k.width() - 1, k.height() - 1), rgb(235, 235, 235));
}

// The drawn image is the column width and the row heights plus 2, one pixel of frame on each side.
// The sizes in m are a copy from the first drawing, so the later drawings of menu 1 do not change
// what its width is compared with.
TEST_F(Piirto, SizingReservesTheResultColumnAndTheSymbol) {
    const auto m = piirrä(true);
    EXPECT_EQ(s.kuvat[0].width(), m.Leveys + 2);
    EXPECT_EQ(s.kuvat[0].height(), 2 * m.Rivikorkeus + 2);
    // A menu without exercise rows gives up the symbol's room.
    Piirrä_valikko(s, pino, 1, 1, 0, true, -1);
    // Turns the menu's only row from an exercise into a plain row, so that the next drawing has no
    // exercise rows left.
    menu::Valikon_tila().Valikot.Rivit[1][1].On_harjoitus = 0;
    menu::Valikon_tila().Valikot.Rivit[1][1].Kohde = 0;
    Piirrä_valikko(s, pino, 1, 1, 0, true, -1);
    EXPECT_LT(s.kuvat[1].width(), m.Leveys + 2);
}

TEST(Rivitekstit, NumberingOffCutsALeadingNumber) {
    struct Tapaus {
        const char* teksti;
        bool numerointi;
        const char* näkyy;
    };
    // With numbering off, the number goes together with its dot and space. A leading 0 is not cut,
    // and a text that is only a number stays whole.
    const std::vector<Tapaus> tapaukset = {
        {"3 Preesens", true, "3 Preesens"}, {"3 Preesens", false, "Preesens"},
        {"3. Preesens", false, "Preesens"}, {"0 Alku", false, "0 Alku"},
        {"Verbit", false, "Verbit"},        {"12", false, "12"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Näytettävä_teksti(QString::fromUtf8(t.teksti), t.numerointi),
                  QString::fromUtf8(t.näkyy))
            << t.teksti;
}

TEST_F(Piirto, ColumnsCascadeAndStayInsideTheArea) {
    for (const int sijoitus : {1, 20}) {
        menu::Valikon_tila().Valikkoasetukset.Valikon_sijoitus = sijoitus;
        pino.Siirry_valikkopolkuun(QStringLiteral("1.1."));
        // Column 0 is drawn first because the place of column 1 is reckoned from it.
        Piirrä_valikko(s, pino, 0, 0, 1, false, -1);
        Piirrä_valikko(s, pino, 1, 1, 1, true, -1);
        const QRect a = s.paikat[0], b = s.paikat[1];
        // Below 20 the next column starts at the right edge of the previous one, at 20 halfway
        // across it: beside a column 3000 twips wide that is 3000 or 1500 further right.
        const int odotettu = a.left() + (sijoitus < 20 ? a.width() : a.width() / 2);
        EXPECT_EQ(b.left(), odotettu) << sijoitus;
        EXPECT_EQ(b.top(), a.top());
    }
    // A column past the right edge is moved left to end at the edge.
    s.alue.setWidth(s.paikat[0].width() + 300);
    menu::Valikon_tila().Valikkoasetukset.Valikon_sijoitus = 1;
    Piirrä_valikko(s, pino, 1, 1, 1, true, -1);
    // The area now has only 300 twips, or 20 pixels, to the right of column 0, so column 1 cannot
    // keep its usual place. QRect's right() is left + width - 1, hence the 1 added.
    EXPECT_EQ(s.paikat[1].right() + 1, s.alue.width());
}

} // namespace
