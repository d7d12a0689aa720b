// Painting the bars: positions, pieces, raster operations, texts and progress.
#include "exercise/nykyinen_harjoitus.h"
#include "menu/valikkotila.h"
#include "palkki_fixture.h"
#include "startup/konteksti.h"

#include <QDir>
#include <QPainter>

using namespace menu;

namespace {

// Compares two areas of equal size pixel by pixel, alpha included. The size comes from ra alone
// and rb gives just its corner, so rb has to be at least as large as ra. An empty ra counts as
// equal.
bool samat(const QImage& a, const QRect& ra, const QImage& b, const QRect& rb) {
    for (int y = 0; y < ra.height(); ++y)
        for (int x = 0; x < ra.width(); ++x)
            if (a.pixel(ra.x() + x, ra.y() + y) != b.pixel(rb.x() + x, rb.y() + y)) return false;
    return true;
}

// Pixels within a small distance of the colour (text edges are smoothed).
int lähellä(const QImage& k, const QRect& r, QRgb väri) {
    // QRect's bottom() and right() are the last row and column inside the area, so both loops run
    // with <=.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = k.pixel(x, y);
            // Each channel may differ by at most 39. For white that accepts channels from 216 up,
            // while yellow (255, 255, 0) and light red (255, 128, 128) stay apart because their
            // green differs by 127.
            if (std::abs(qRed(p) - qRed(väri)) < 40 && std::abs(qGreen(p) - qGreen(väri)) < 40 &&
                std::abs(qBlue(p) - qBlue(väri)) < 40)
                ++n;
        }
    return n;
}

// Counts exact matches. Both sides are masked to 24 bits, so the alpha byte of the picture or of
// the given colour doesn't matter.
int värillisiä(const QImage& k, const QRect& r, QRgb väri) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((k.pixel(x, y) & 0xFFFFFF) == (väri & 0xFFFFFF)) ++n;
    return n;
}

} // namespace

// Adds nothing to the fixture, but gives the painting tests a suite name of their own.
struct Palkkipiirto : Palkkiasennus {};

TEST_F(Palkkipiirto, PlacesTheBoxesAndGroupsTheButtons) {
    piirrä();
    // The bar is 94 high and sits at the bottom of a 1024 by 768 window, so its top is 768 - 94 =
    // 674, the value expected again in Palkin_yläreuna below.
    EXPECT_EQ(lomake.palkki.paikka, QRect(0, 768 - 94, 1024, 94));
    EXPECT_EQ(lomake.otsikko.paikka, QRect(0, 0, 1024, 40));
    EXPECT_EQ(menu::Valikon_tila().Palkin_mitat.Palkin_yläreuna, 674);
    // 714 is the least width of the main row: 12 buttons of 57 and a margin of 15 at each end. At
    // 1024 that leaves 310 pixels to share out, and 718 in the info strip.
    EXPECT_EQ(menu::Valikon_tila().Palkin_mitat.Pääpalkin_vara, 1024 - 714);
    EXPECT_EQ(menu::Valikon_tila().Palkin_mitat.Infopalkin_vara, 1024 - 306);
    // Buttons are 57 wide from x 15; the spare width opens gaps after 2, 6 and 8.
    const int vara = 1024 - 714;
    int x = 15;
    // Walks the row from left to right, carrying the expected start in x. Buttons 1 and 2 cover 15
    // to 72 and 72 to 129, and button 3 starts at 206 after the first gap.
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[n].Alku, x) << n;
        EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[n].Loppu, x + 57) << n;
        // The share is cut down to whole pixels, not rounded: a quarter of 310 is 77.5 and gives a
        // gap of 77. Rounding here would shift the buttons that follow.
        x += 57 + static_cast<int>(menu::Valikon_tila().Palkkipainikkeet[n].Väli * vara);
    }
    // The loop above reads Väli from the buttons themselves, so it can't notice a wrong share.
    // Here the first gap is checked against a fixed quarter.
    EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[3].Alku -
                  menu::Valikon_tila().Palkkipainikkeet[2].Loppu,
              vara / 4);
    // An inequality, because cutting the gaps down to whole pixels can leave the last button a
    // little short of the right margin.
    EXPECT_LE(menu::Valikon_tila().Palkkipainikkeet[12].Loppu + 15, 1024);
    // The info strip fills the width; the info line takes 95 % of its spare width.
    const int S = 1024 - 306;
    // 0.95 * 718 is 682.1, which rounds to 682, so the info line is 704 wide.
    EXPECT_EQ(menu::Valikon_tila().Infoobjektit[2].Loppu -
                  menu::Valikon_tila().Infoobjektit[2].Alku,
              22 + qRound(0.95 * S));
    EXPECT_EQ(menu::Valikon_tila().Infoobjektit[1].Alku, 18);
    EXPECT_EQ(menu::Valikon_tila().Infoobjektit[4].Loppu + 15, 1024);
    EXPECT_EQ(
        menu::Valikon_tila().Infoobjektit[3].Loppu - menu::Valikon_tila().Infoobjektit[3].Alku, 48);
    // The third info button and the number field share an edge with no pixel between them, so a
    // change to the width of either moves the other.
    EXPECT_EQ(menu::Valikon_tila().Infopainikkeet[3].Loppu,
              menu::Valikon_tila().Infoobjektit[3].Alku);
    // Caption items from the right end leftwards, one column apart.
    const int odotetut[][2] = {{0, 0}, {960, 980}, {981, 1001}, {1002, 1022}};
    // Row 0 of the table is a filler that lets n index both arrays from 1. Each item is 20 wide,
    // and the last one ends at 1022, two short of the window's edge.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(menu::Valikon_tila().Otsikkopainikkeet[n].Alku, odotetut[n][0]) << n;
        EXPECT_EQ(menu::Valikon_tila().Otsikkopainikkeet[n].Loppu, odotetut[n][1]) << n;
    }
    EXPECT_GE(lomake.palkki.päivitykset, 1);
    EXPECT_GE(lomake.otsikko.päivitykset, 1);
}

TEST_F(Palkkipiirto, ANarrowWindowKeepsTheButtonsApart) {
    // 714 is the width where the buttons just fit. The smaller widths would give a negative spare,
    // such as 600 - 714 = -114, which has to come out as 0 or the buttons would overlap.
    for (int leveys : {714, 600, 300}) {
        lomake.koko = QSize(leveys, 400);
        piirrä();
        EXPECT_EQ(menu::Valikon_tila().Palkin_mitat.Pääpalkin_vara, 0) << leveys;
        for (int n = 1; n < 12; ++n)
            EXPECT_EQ(menu::Valikon_tila().Palkkipainikkeet[n + 1].Alku,
                      menu::Valikon_tila().Palkkipainikkeet[n].Loppu)
                << leveys << " " << n;
        // Here a gap is allowed, unlike in the main row, since the third info button ends where
        // the number field begins. The rule is just that no button starts before its neighbour
        // ends.
        for (int n = 1; n < 4; ++n)
            EXPECT_GE(menu::Valikon_tila().Infopainikkeet[n + 1].Alku,
                      menu::Valikon_tila().Infopainikkeet[n].Loppu)
                << leveys << " " << n;
    }
}

TEST_F(Palkkipiirto, IconsShowThroughTheirMaskOnTheFace) {
    piirrä();
    // The state is set by hand, so the pressed face is painted without going through the mouse
    // input. Button 3 keeps its normal face for comparison.
    menu::Valikon_tila().Palkkipainikkeet[4].Tila = 1; // pressed
    Piirrä_palkki(lomake);
    const QImage& kuva = lomake.palkki.kuva;
    const QImage& pala = menu::Valikon_tila().Palkkikuvat.palkki.hdc();
    const QImage& ikonit = menu::Valikon_tila().Palkkikuvat.ikonit.hdc();
    const QImage& maski = menu::Valikon_tila().Palkkikuvat.ikonit_maski.hdc();
    // siirto is the icon's place within the face. On the pressed face it lies two pixels further
    // right and down, (9, 5) instead of (7, 3).
    struct {
        int nappi;
        QRect face;
        QPoint siirto;
    } tapaukset[] = {{3, Palkkipalat.Nappi.alue(), {7, 3}},
                     {4, Palkkipalat.Painettu_nappi.alue(), {9, 5}}};
    for (const auto& t : tapaukset) {
        const Palkkipainike& b = menu::Valikon_tila().Palkkipainikkeet[t.nappi];
        const QRect solu = Palkkipalat.Kuvakesolu(b.Kuvake).alue();
        int ikonia = 0;
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x) {
                // The main row begins 41 pixels below the top of the box, under the info strip.
                // For button 3, which starts at 206, the icon's first pixel is therefore at (213,
                // 44).
                const QPoint kohde(b.Alku + t.siirto.x() + x, 41 + t.siirto.y() + y);
                // The face is sampled with the same offset as the target, so that a pixel outside
                // the icon is compared with the part of the face that lies under it.
                const QPoint lähde(t.face.x() + t.siirto.x() + x, t.face.y() + t.siirto.y() + y);
                const bool ikoni = (maski.pixel(solu.x() + x, y) & 0xFFFFFF) == 0xFFFFFF;
                // OR with the mask whitens the icon's pixels, AND with the icon paints them.
                const QRgb odotus = ikoni ? ikonit.pixel(solu.x() + x, y) : pala.pixel(lähde);
                // ASSERT ends the whole test at the first wrong pixel. With EXPECT one misplaced
                // icon could report up to 1681 failures.
                ASSERT_EQ(kuva.pixel(kohde) & 0xFFFFFF, odotus & 0xFFFFFF)
                    << t.nappi << " at " << x << "," << y;
                ikonia += ikoni;
            }
        // An all-black mask would make each comparison above fall back to the bare face and pass,
        // so a minimum number of icon pixels is required as well.
        EXPECT_GT(ikonia, 50) << t.nappi;
    }
}

TEST_F(Palkkipiirto, ADisabledButtonLeavesTheBackgroundTiles) {
    menu::Valikon_tila().PalkkiTila.Tyhjä();
    piirrä();
    const Palkkipainike& b = menu::Valikon_tila().Palkkipainikkeet[5];
    const QRect tausta = Palkkipalat.Tausta.alue();
    // Every column of the slot shows the tile at its place in the tiling.
    for (int x = b.Alku; x < b.Loppu; ++x) {
        // The tiling starts at x 15, not at the button's own edge. Button 5 starts at 320, so its
        // first column is number 305 of the tiling, taken modulo the tile's width.
        const int sarake = tausta.x() + (x - 15) % tausta.width();
        EXPECT_TRUE(samat(lomake.palkki.kuva, QRect(x, 41, 1, 53),
                          menu::Valikon_tila().Palkkikuvat.palkki.hdc(), QRect(sarake, 0, 1, 53)))
            << x;
    }
}

TEST_F(Palkkipiirto, ProgressRisesInTwoPixelSteps) {
    const QRgb vihreä = qRgb(0, 255, 0);
    // The bar is emptied before the preset, so the progress field is on because of Harjoitus() and
    // not because of the state the fixture left.
    menu::Valikon_tila().PalkkiTila.Tyhjä();
    menu::Valikon_tila().PalkkiTila.Harjoitus();
    menu::Valikon_tila().HarjoitusKäynnissä = -1;
    // Even 0.5 of 14 shows a line, and 1 and 2 of 14 both show two. The full field has 8 lines and
    // a value over the maximum stays there, while a zero maximum or a negative value gives none.
    struct {
        float arvo, maksimi;
        int viivoja;
    } tapaukset[] = {{0, 14, 0},  {0.5F, 14, 1}, {1, 14, 2}, {2, 14, 2}, {7, 14, 5},
                     {14, 14, 8}, {1000, 14, 8}, {5, 0, 0},  {-3, 14, 0}};
    piirrä();
    for (const auto& t : tapaukset) {
        // The picture is read straight after this call, so the setter itself has to repaint the
        // field.
        Aseta_edistyminen(&lomake, t.arvo, t.maksimi);
        const Palkkipainike& f = menu::Valikon_tila().Infoobjektit[4];
        // The lines lie on the field's ground, left edge included, right edge excluded.
        const QRect kenttä(f.Alku + 10, 0, 17, 41);
        // A row counts when all 17 of its pixels are green. A line that is too short is left out
        // of the count and so fails the comparison.
        int viivoja = 0;
        for (int y = 0; y < 41; ++y)
            viivoja += värillisiä(lomake.palkki.kuva, QRect(kenttä.x(), y, kenttä.width(), 1),
                                  vihreä) == kenttä.width();
        EXPECT_EQ(viivoja, t.viivoja) << t.arvo << "/" << t.maksimi;
    }
    // No progress while no exercise runs, or with the field hidden.
    Aseta_edistyminen(&lomake, 14, 14);
    // The value stays at 14 of 14, so the lines can vanish only because the exercise flag is off.
    menu::Valikon_tila().HarjoitusKäynnissä = 0;
    Piirrä_palkki(lomake);
    const Palkkipainike& f = menu::Valikon_tila().Infoobjektit[4];
    EXPECT_EQ(värillisiä(lomake.palkki.kuva, QRect(f.Alku, 0, f.Loppu - f.Alku, 41), vihreä), 0);
    // The flag goes back on, which leaves the hidden field as the one reason for the lines to be
    // missing.
    menu::Valikon_tila().HarjoitusKäynnissä = -1;
    menu::Valikon_tila().PalkkiTila.Tyhjä();
    Piirrä_palkki(lomake);
    // f is a reference and shows the positions after the last painting. The hidden field keeps its
    // 38 pixels, so the search below covers a real area.
    EXPECT_EQ(f.Loppu - f.Alku, 38);
    EXPECT_EQ(värillisiä(lomake.palkki.kuva, QRect(f.Alku, 0, 38, 41), vihreä), 0);
}

TEST_F(Palkkipiirto, InfoTextColoursAndTheLamp) {
    piirrä();
    const QRect rivi(menu::Valikon_tila().Infoobjektit[2].Alku + 11, 14, 200, 26);
    const QRect lamppu(menu::Valikon_tila().Infoobjektit[1].Alku, 0, 16, 41);
    const QImage& infobar = menu::Valikon_tila().Palkkikuvat.infobar.hdc();
    // The two colour codes cover the whole text: #k paints yellow and #p light red. That is why no
    // pixel near white may be found in the line.
    Aseta_infoteksti(QStringLiteral("#k100Gelb #p000rot"), lomake);
    EXPECT_GT(lähellä(lomake.palkki.kuva, rivi, qRgb(255, 255, 0)), 10);
    EXPECT_GT(lähellä(lomake.palkki.kuva, rivi, qRgb(255, 128, 128)), 10);
    EXPECT_EQ(lähellä(lomake.palkki.kuva, rivi, qRgb(255, 255, 255)), 0);
    EXPECT_TRUE(samat(lomake.palkki.kuva, lamppu, infobar, Infopalat.Lamppu.alue()));
    // The drawing ends in plain white again.
    EXPECT_EQ(lomake.palkki.Tekstiväri, 0xFFFFFF);
    EXPECT_FALSE(lomake.palkki.Fontti.bold());

    // The #@ code lights the lamp and, as the checks below show, leaves the text white.
    Aseta_infoteksti(QStringLiteral("#@000valo"), lomake);
    EXPECT_TRUE(samat(lomake.palkki.kuva, lamppu, infobar, Infopalat.Lamppu_päällä.alue()));
    EXPECT_GT(lähellä(lomake.palkki.kuva, rivi, qRgb(255, 255, 255)), 10);
    // The next painting puts the lamp out unless the text lights it again.
    Aseta_infoteksti(QStringLiteral("pimeä"), lomake);
    EXPECT_TRUE(samat(lomake.palkki.kuva, lamppu, infobar, Infopalat.Lamppu.alue()));

    // With the status line off the setters keep the text and the line stays empty.
    startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Näytä_tilarivi = 0;
    Aseta_infoteksti(QStringLiteral("ei näy"), lomake);
    EXPECT_EQ(menu::Valikon_tila().Infoteksti, "pimeä");
    // Painted by hand because the refused text gives no proof of a repaint. The stored "pimeä" is
    // still there, so an empty line shows that the painting itself respects the setting.
    Piirrä_palkki(lomake);
    EXPECT_EQ(lähellä(lomake.palkki.kuva, rivi, qRgb(255, 255, 255)), 0);
}

TEST_F(Palkkipiirto, NumberTextIsCentredWithItsCursor) {
    piirrä();
    const Palkkipainike& n = menu::Valikon_tila().Infoobjektit[3];
    // Puts the cursor at the given position in its visible phase, repaints through the setter and
    // looks for the line from left to right. Gives its x, or -1 when no column has at least 10
    // white pixels among the 13 rows checked.
    const auto kohdistin = [&](int paikka) {
        menu::Valikon_tila().Harjoitusnumerokenttä.Kohdistin = static_cast<std::int16_t>(paikka);
        menu::Valikon_tila().Harjoitusnumerokenttä.Vilkkuvaihe = -1;
        Aseta_harjoitusnumero(QStringLiteral("12"), lomake);
        // The column inside the field that holds a full-height cursor line.
        for (int x = n.Alku; x < n.Loppu; ++x) {
            int pituus = 0;
            for (int y = 21; y < 34; ++y)
                pituus += (lomake.palkki.kuva.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            if (pituus >= 10) return x;
        }
        return -1;
    };
    const int alku = kohdistin(0);
    const int loppu = kohdistin(2);
    EXPECT_GT(alku, n.Alku);
    EXPECT_GT(loppu, alku);
    // A cursor past the end stands after the last digit.
    EXPECT_EQ(kohdistin(5), loppu);
    // Centred: as far from the field's left end as the text's end from its right end.
    EXPECT_NEAR(alku - n.Alku, n.Loppu - loppu, 2);
    // Hidden blink phase: no line.
    menu::Valikon_tila().Harjoitusnumerokenttä.Vilkkuvaihe = 0;
    Piirrä_harjoitusnumero(lomake);
    EXPECT_EQ(värillisiä(lomake.palkki.kuva, QRect(alku, 21, 1, 12), qRgb(255, 255, 255)) >= 10,
              false);
}

TEST_F(Palkkipiirto, TheBarInEveryPreset) {
    // With the variable set, each preset's picture is saved to that folder for viewing. Without it
    // the string is empty and only the checks run.
    const QString kansio = qEnvironmentVariable("OPSARO_KUVAKANSIO");
    using Esiasetus = void (cPalkkiTila::*)();
    const std::pair<const char*, Esiasetus> esiasetukset[] = {
        {"paavalikko", &cPalkkiTila::Päävalikko},
        {"harjoitus", &cPalkkiTila::Harjoitus},
        {"palaute", &cPalkkiTila::Palaute},
        {"tyhja", &cPalkkiTila::Tyhjä},
    };
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe = 1;
    std::vector<QImage> kuvat;
    for (const auto& [nimi, esiasetus] : esiasetukset) {
        menu::Valikon_tila().PalkkiTila.Tyhjä();
        (menu::Valikon_tila().PalkkiTila.*esiasetus)();
        // The running flag is true (-1) just for the exercise preset, since progress is painted
        // only while an exercise runs.
        menu::Valikon_tila().HarjoitusKäynnissä = esiasetus == &cPalkkiTila::Harjoitus ? -1 : 0;
        menu::Valikon_tila().Edistyminen = 9;
        piirrä();
        Aseta_perusinfoteksti(QStringLiteral("#n000Harjoitus: #K100¤7. Preesens: verbin "
                                             "päätteet¤#n000   Tulos: #v10085"),
                              lomake);
        // The caption takes rows 0 to 39, a white strip of 8 rows follows, and the bar fills rows
        // 48 to 141.
        QImage koko(1024, 94 + 40 + 8, QImage::Format_RGB32);
        koko.fill(Qt::white);
        {
            // The block ends the painter before the picture is copied into the list and saved.
            QPainter p(&koko);
            p.drawImage(0, 0, lomake.otsikko.kuva);
            p.drawImage(0, 48, lomake.palkki.kuva);
        }
        // Every pixel was painted: none of the boxes' fill colour is left.
        EXPECT_EQ(värillisiä(lomake.palkki.kuva, lomake.palkki.kuva.rect(), qRgb(255, 0, 255)), 0)
            << nimi;
        EXPECT_EQ(värillisiä(lomake.otsikko.kuva, lomake.otsikko.kuva.rect(), qRgb(255, 0, 255)), 0)
            << nimi;
        kuvat.push_back(koko);
        if (!kansio.isEmpty())
            koko.save(QDir(kansio).filePath(QStringLiteral("palkki_%1.png").arg(nimi)));
    }
    // Compares each pair of presets once, six pairs for the four of them. Two equal pictures would
    // mean that a preset has lost its effect.
    for (size_t i = 0; i < kuvat.size(); ++i)
        for (size_t j = i + 1; j < kuvat.size(); ++j)
            EXPECT_NE(kuvat[i], kuvat[j]) << i << " " << j;
}

// A ground piece one pixel wide is stretched by filling its rows: the picture
// is the painter's own stretch, where the area reaches past the box too.
TEST(Palkin_venytys, AOnePixelPieceFillsAsThePainterStretchesIt) {
    QImage lähde(6, 12, QImage::Format_RGB32);
    // Red depends on the column, green and blue on the row, so a pixel taken from the wrong place
    // in the source shows up as a wrong colour.
    for (int y = 0; y < lähde.height(); ++y)
        for (int x = 0; x < lähde.width(); ++x)
            lähde.setPixel(x, y, qRgb(20 * x, 15 * y, 200 - 10 * y));
    // The piece is column 3, rows 2 to 9. Each target area is 8 high as well, so rows map one to
    // one and only the width is stretched: the first row is (60, 30, 180).
    const Kuvapala pala{1, 8, 3, 2};
    // In the last case three rows are cut off at the top, so the first visible row has to show
    // source row 5, (60, 75, 150). Starting again from the piece's first row would be wrong.
    const struct {
        QRect alue;
        const char* mikä;
    } tapaukset[] = {
        {QRect(0, 0, 40, 8), "the whole width"},
        {QRect(5, 4, 20, 8), "inside the box"},
        {QRect(30, 10, 20, 8), "past the right and bottom edges"},
        {QRect(-7, -3, 20, 8), "before the left and top edges"},
    };
    for (const auto& t : tapaukset) {
        QImage odotettu(40, 16, QImage::Format_RGB32);
        // Both pictures start from the same ground, and they are compared whole. A pixel written
        // outside the area therefore fails the test too.
        odotettu.fill(qRgb(1, 2, 3));
        QImage saatu = odotettu.copy();
        {
            QPainter p(&odotettu);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(t.alue, lähde, pala.alue());
        }
        Venytä_pala(saatu, t.alue, lähde, pala);
        EXPECT_EQ(saatu, odotettu) << t.mikä;
    }
}
