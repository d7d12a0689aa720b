// The layout of a round: every row gets its line, odd counts too; the
// columns, boxes and frames keep their margins; the fonts fit.
#include "fixture.h"

#include "dictation/asettelu.h"

#include <gtest/gtest.h>

using namespace dictation;
using namespace dictation_tests;

namespace {

Sanelun_mitat mitat(int rivejä, std::int16_t tyyppi, std::int32_t korkeus = 768 * 15) {
    Sanelun_mitat m;
    m.Leveys = 1024 * 15;
    m.Korkeus = korkeus;
    m.Otsikon_ala = 40 * 15;
    m.Otsikon_korkeus = 40 * 15;
    m.Palkin_korkeus = 94 * 15;
    m.Näytön_pikselit = 1024;
    m.Rivejä = rivejä;
    m.Tyyppi = tyyppi;
    m.Levein_teksti = QStringLiteral(" Fußball ");
    m.Pisin_vastaus = 8;
    return m;
}

TEST(Sanelun_asettelu, EveryRowGetsALineInItsColumn) {
    Sääntömitat();
    struct Tapaus {
        int rivejä;
        std::int16_t tyyppi;
        int linjoja;
    };
    const Tapaus tapaukset[] = {
        {18, 1, 9}, {6, 1, 3}, {5, 1, 3}, {1, 1, 1}, {2, 1, 1}, {9, 2, 9}, {1, 2, 1}, {7, 2, 7},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::to_string(t.rivejä) + "/" + std::to_string(t.tyyppi));
        const Sanelun_asettelu a = Asettele_sanelu(mitat(t.rivejä, t.tyyppi), Sääntömitta);
        EXPECT_EQ(a.Riviä, t.linjoja);
        ASSERT_EQ(static_cast<int>(a.Teksti.size()), t.rivejä);
        ASSERT_EQ(static_cast<int>(a.Kuvatausta.size()), t.rivejä);
        EXPECT_EQ(a.Oikea_sarake, t.tyyppi == 1);
        EXPECT_GT(a.Sivu, 0);
        for (int k = 0; k < t.rivejä; ++k) {
            const auto i = static_cast<size_t>(k);
            const int linja = t.tyyppi == 1 ? k / 2 : k;
            // Words alternate left and right line by line.
            EXPECT_EQ(a.Sarake[i], t.tyyppi == 1 ? k % 2 : 0);
            EXPECT_EQ(a.Kuvatausta[i].Ylä, a.Kuvatausta[0].Ylä + (a.Sivu + 50) * linja);
            // The box stands in the middle of its speaker's line, inside the panel.
            const Sanelulaatikko& b = a.Teksti[i];
            EXPECT_GE(b.Ylä, a.Kuvatausta[i].Ylä);
            EXPECT_LE(b.Ylä + b.Korkeus, a.Kuvatausta[i].Ylä + a.Sivu + 1);
            EXPECT_GE(b.Vasen, 400);
            EXPECT_LE(b.Vasen + b.Leveys, a.Paneeli.Leveys - 400);
            EXPECT_GT(b.Leveys, 0);
        }
        // The lines stand centred in the column, inside it.
        const std::int32_t alku = a.Kuvatausta[0].Ylä - 50;
        const std::int32_t loppu = a.Kuvatausta.back().Ylä + a.Sivu;
        EXPECT_GE(alku, 0);
        EXPECT_LE(loppu, a.Kuvapaneeli[0].Korkeus);
        EXPECT_NEAR(alku, a.Kuvapaneeli[0].Korkeus - 50 - loppu, 2);
    }
}

TEST(Sanelun_asettelu, ColumnsPanelBoxesAndFrames) {
    Sääntömitat();
    const Sanelun_mitat m = mitat(6, 1);
    const Sanelun_asettelu a = Asettele_sanelu(m, Sääntömitta);
    // Each speaker column is a tenth of the window; the panel fills between them.
    EXPECT_EQ(a.Kuvapaneeli[0].Leveys, 1536);
    EXPECT_EQ(a.Kuvapaneeli[1].Vasen, m.Leveys - 1536 - 10);
    EXPECT_EQ(a.Paneeli.Vasen, 1536);
    EXPECT_EQ(a.Paneeli.Vasen + a.Paneeli.Leveys, a.Kuvapaneeli[1].Vasen);
    EXPECT_EQ(a.Kuvapaneeli[0].Korkeus, m.Korkeus - m.Otsikon_korkeus - m.Palkin_korkeus + 100);
    // Both columns of boxes are as wide, 800 apart.
    EXPECT_EQ(a.Teksti[0].Leveys, a.Teksti[1].Leveys);
    EXPECT_EQ(a.Teksti[1].Vasen - (a.Teksti[0].Vasen + a.Teksti[0].Leveys), 800);
    // The frames stand 50 outside the first box and the first speaker square.
    EXPECT_EQ(a.Valinta0.Vasen, a.Teksti[0].Vasen - 50);
    EXPECT_EQ(a.Valinta0.Leveys, a.Teksti[0].Leveys + 100);
    EXPECT_EQ(a.Valinta1.Ylä, a.Kuvatausta[0].Ylä - 50);
    EXPECT_EQ(a.Valinta1.Korkeus, a.Sivu + 100);
    // Fifteen characters beyond the longest accepted answer.
    EXPECT_EQ(a.Enimmäispituus, 23);

    // Sentences: one column, the panel to the window's right edge.
    const Sanelun_asettelu l = Asettele_sanelu(mitat(9, 2), Sääntömitta);
    EXPECT_EQ(l.Paneeli.Vasen + l.Paneeli.Leveys, m.Leveys);
    EXPECT_EQ(l.Teksti[0].Leveys, l.Paneeli.Leveys - 800);
}

TEST(Sanelun_asettelu, ALowScreenShrinksTheSpeakersAndTheFont) {
    Sääntömitat();
    const Sanelun_asettelu korkea = Asettele_sanelu(mitat(4, 2), Sääntömitta);
    const Sanelun_asettelu matala = Asettele_sanelu(mitat(9, 2, 400 * 15), Sääntömitta);
    // A few rows: the speaker is the column width less 300.
    EXPECT_EQ(korkea.Sivu, 1536 - 300);
    // Many rows on a low screen: the speaker fits its line.
    EXPECT_LT(matala.Sivu, 1536 - 300);
    EXPECT_LT(matala.Apun_koko, korkea.Apun_koko);
    EXPECT_LE(matala.Teksti[0].Korkeus, matala.Sivu);
    // The text fits the box it is typed into.
    EXPECT_LT(static_cast<int>(std::lround(7 * matala.Fontin_koko * 10)), matala.Teksti[0].Leveys);
}

} // namespace
