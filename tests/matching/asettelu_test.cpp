#include "matching/yhdistelyasettelu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace matching;

namespace {

TEST(Yhdistelyasettelu, EightRowsOnAScreen1024PixelsWideFollowTheHeightRule) {
    const Rivien_mitat m = Laske_rivit(1024, 15360, 9600, 8);
    EXPECT_EQ(m.U, 102);
    // The width rule would give 1739.
    EXPECT_EQ(m.S, (9600 - 12 * 102) / 9);
    EXPECT_EQ(m.S, 930);
    EXPECT_EQ(m.G, (9600 - 8 * 930) / 12);
    EXPECT_EQ(m.G, 180);
    EXPECT_EQ(m.H1, 372);
    ASSERT_EQ(m.lauseet.size(), 9u);
    for (int i = 1; i <= 8; ++i) {
        const auto si = static_cast<size_t>(i);
        const int yläreuna = 2 * 180 + (i - 1) * (930 + 180);
        EXPECT_EQ(m.kuvat[si], QRect(204, yläreuna, 930, 930)) << i;
        EXPECT_EQ(m.kehykset[si], QRect(104, yläreuna - 100, 1130, 1130)) << i;
        EXPECT_EQ(m.lauseet[si], QRect(5 * 102 + 930, yläreuna - 100 + 93 + 200, 8808, 744)) << i;
    }
    // Below the last row: 3G and the remainder of the division.
    EXPECT_GE(9600 - m.kuvat[8].bottom() - 1, 3 * m.G);
}

TEST(Yhdistelyasettelu, FewRowsFollowTheWidthRuleAndRowsThatDoNotFitHaveNoHeight) {
    struct Tapaus {
        int n, korkeus, S;
    } tapaukset[] = {
        {1, 9600, 1739}, // 8 % of the width plus 5U
        {1, 2000, (2000 - 510) / 2},
        {40, 3000, 0}, // negative sizes become 0
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(Laske_rivit(1024, 15360, t.korkeus, t.n).S, t.S) << t.n << " " << t.korkeus;
}

TEST(Yhdistelyasettelu, TheSentenceSizesStepDownAndStopAtTheFloor) {
    std::vector<int> koot;
    for (int k = 48; k >= 17; k = Seuraava_fonttikoko(k))
        koot.push_back(k);
    EXPECT_EQ(koot, (std::vector<int>{48, 44, 40, 36, 32, 28, 26, 24, 22, 20, 19, 18, 17}));

    // Each character is ten twips per point wide, a line twenty twips per point high.
    const Rivimittari mitta = [](const QString& t, int koko) {
        return std::pair<int, int>(static_cast<int>(t.size()) * koko * 10, koko * 20);
    };
    struct Tapaus {
        QString teksti;
        int leveys, korkeus, H1;
        Sovitus tulos;
    } tapaukset[] = {
        {"Ab cd", 100000, 2000, 1000, {48, true}},
        // Two words a line, "aaaa bbbb " and "cccc dddd", fit 1000 twips from 10 points down.
        {"aaaa bbbb cccc dddd", 1000, 1000, 500, {10, true}},
        // Three lines are too many at every size down to the floor.
        {"aaaa bbbb cccc dddd eeee ffff", 300, 1000, 500, {Pienin_lausekoko, false}},
        // Rows without height fit nothing.
        {"Ab", 1000, 0, 0, {Pienin_lausekoko, false}},
    };
    for (const Tapaus& t : tapaukset) {
        const Sovitus s = Sovita_lause(t.teksti, t.leveys, t.korkeus, t.H1, mitta);
        EXPECT_EQ(s.koko, t.tulos.koko) << t.teksti.toStdString();
        EXPECT_EQ(s.mahtuu, t.tulos.mahtuu) << t.teksti.toStdString();
    }
}

TEST(Yhdistelyasettelu, ShadowsLieFartherOffForLargerFonts) {
    EXPECT_EQ(Varjon_siirto(15.9), 9.5);
    EXPECT_EQ(Varjon_siirto(16), 14.5);
    EXPECT_EQ(Varjon_siirto(18), 14.5);
    EXPECT_EQ(Varjon_siirto(19), 20);
}

TEST(Yhdistelyasettelu, TheWordOrderIsAPermutationThatVaries) {
    platform::Random r;
    r.seed(7);
    std::set<std::vector<int>> järjestykset;
    for (int kerta = 0; kerta < 50; ++kerta) {
        const std::vector<int> j = Sekoita_sanat(6, r);
        ASSERT_EQ(j.size(), 7u);
        EXPECT_EQ(j[0], 0);
        std::vector<int> lajiteltu(j.begin() + 1, j.end());
        std::sort(lajiteltu.begin(), lajiteltu.end());
        EXPECT_EQ(lajiteltu, (std::vector<int>{1, 2, 3, 4, 5, 6}));
        järjestykset.insert(j);
    }
    EXPECT_GT(järjestykset.size(), 30u);
    EXPECT_EQ(Sekoita_sanat(0, r), std::vector<int>{0});
}

TEST(Yhdistelyasettelu, TheWordColumnAndTheBandsFollowTheSentenceColumn) {
    const Rivien_mitat m = Laske_rivit(1024, 15360, 9600, 8);
    EXPECT_EQ(Sanojen_vasen(m, 8808), 8808 + 1440 + 204);
    EXPECT_EQ(Sanan_leveysraja(m, 15360), 15360 * 27 / 100 - 204);
    // Row 1 without a picture: the band boundary is the word column's left edge.
    const std::vector<Kaista> k = Vaalennuskaistat(m, 15360, m.kuvat[1].x(), 8808);
    ASSERT_EQ(k.size(), 2u);
    EXPECT_DOUBLE_EQ(k[0].alku, 0);
    EXPECT_DOUBLE_EQ(k[0].leveys * 15360, Sanojen_vasen(m, 8808));
    EXPECT_DOUBLE_EQ(k[1].alku + k[1].leveys, 1.0);
    EXPECT_DOUBLE_EQ(k[0].voimakkuus, 0.7);
    EXPECT_DOUBLE_EQ(k[1].voimakkuus, 0.5);
}

} // namespace
