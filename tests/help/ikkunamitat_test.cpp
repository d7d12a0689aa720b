// The layout arithmetic of the help and report windows.
#include "help/ikkunamitat.h"

#include <gtest/gtest.h>

using namespace help;

// Checks the window arithmetic as plain functions, with no window created. Input structs or bare
// numbers go in, and the returned width, height, zoom, page width and scroll values are compared
// with hand-worked figures. The cases sit on both sides of a limit, so a moved bound or changed
// rounding shows up.
TEST(Apuikkuna, WidthStaysBetween40And70PercentAndHeightFollows) {
    struct Tapaus {
        int leveys, odotettu;
    };
    // A screen 10000 twips wide.
    for (const Tapaus& c : std::vector<Tapaus>{
             {9000, 7000}, {7000, 7000}, {6000, 6000}, {3000, 4000}, {4000, 4000}}) {
        SCOPED_TRACE(c.leveys);
        Apuikkunan_syöte s;
        s.leveys = c.leveys;
        s.näytön_leveys = 10000;
        const Apuikkunan_asettelu a = Asettele_apuikkuna(s);
        EXPECT_EQ(a.leveys, c.odotettu);
        EXPECT_EQ(a.korkeus, int(c.odotettu / 1.5 + 0.5));
    }
}

TEST(Apuikkuna, ZoomFollowsTheHeightWithinItsLimits) {
    struct Tapaus {
        int korkeus, zoomi, odotettu;
    };
    // Above height 502 the zoom becomes height * 2.2 / 100, rounded: 503 gives 11 and 13300 gives
    // 293. The old zoom stays at height 502, for old zooms 10 and 401, and for 13400, where the
    // result would be 295.
    for (const Tapaus& c : std::vector<Tapaus>{{5000, 100, 110},
                                               {502, 100, 100},
                                               {503, 100, 11},
                                               {5000, 10, 10},
                                               {5000, 401, 401},
                                               {13400, 100, 100},
                                               {13300, 100, 293}}) {
        SCOPED_TRACE(c.korkeus);
        EXPECT_EQ(Zoomi_korkeudesta(c.korkeus, c.zoomi, 2.2, 502), c.odotettu);
    }
}

TEST(Apuikkuna, ScrollBarAndPageWidth) {
    Apuikkunan_syöte s;
    s.leveys = 7500;
    s.näytön_leveys = 12000;
    s.zoomi = 100;
    s.sivun_leveys = 1234;
    s.vasen_marginaali = 100;
    s.oikea_marginaali = 576;
    s.dokumentin_korkeus = 100;
    Apuikkunan_asettelu a = Asettele_apuikkuna(s);
    EXPECT_FALSE(a.vierityspalkki);
    EXPECT_LE(a.maksimi, 0);
    EXPECT_EQ(a.zoomi, 110);
    // The page wraps at the visible width at the zoom.
    EXPECT_EQ(a.sivun_leveys, int(100.0 / 110 * (7500 - 255) + 0.5) + 676);
    s.dokumentin_korkeus = 20000;
    a = Asettele_apuikkuna(s);
    EXPECT_TRUE(a.vierityspalkki);
    // The document height is scaled by the zoom first: 20000 * 110 / 100 = 22000.
    EXPECT_EQ(a.maksimi, 22000 - a.tekstin_korkeus);
    // A narrow text keeps the page width it had.
    s.leveys = 700;
    s.näytön_leveys = 1000;
    s.vasen_marginaali = s.oikea_marginaali = 0;
    s.zoomi = 400;
    // At zoom 400 the wrap formula would give about 111 twips, yet the 1234 passed in must come
    // back.
    EXPECT_EQ(Asettele_apuikkuna(s).sivun_leveys, 1234);
}

TEST(Apuikkuna, ScrollStepsFollowTheOldMaximum) {
    struct Tapaus {
        int leveys, maksimi, pieni, suuri;
    };
    // 9000 wide: text 6000 - 795 high (> 5000); 6000 wide: lower than 5000.
    for (const Tapaus& c : std::vector<Tapaus>{
             {9000, 3000, 600, 1500}, {6000, 3000, 1000, 1500}, {9000, 1000, 7, 9}}) {
        Apuikkunan_syöte s;
        s.leveys = c.leveys;
        s.näytön_leveys = 20000;
        // This is the maximum from the previous layout. 3000 gives a small step of a fifth (600)
        // for the high text and a third (1000) for the lower one; 1000 leaves 7 and 9 untouched.
        s.maksimi = c.maksimi;
        s.pieni_askel = 7;
        s.suuri_askel = 9;
        const Apuikkunan_asettelu a = Asettele_apuikkuna(s);
        EXPECT_EQ(a.pieni_askel, c.pieni);
        EXPECT_EQ(a.suuri_askel, c.suuri);
    }
}

TEST(Raporttiikkuna, ZoomIsLoweredUntilAPageWidthFitsAndHasAFloor) {
    EXPECT_EQ(Raportin_zoomi_leveyteen(100, 12000, 11907), 100);
    // 11907 at 50 % is 5953.5 and fits in 6000; at 51 % it would be 6072.6.
    EXPECT_EQ(Raportin_zoomi_leveyteen(100, 6000, 11907), 50);
    // A page that never fits stops at the smallest zoom.
    EXPECT_EQ(Raportin_zoomi_leveyteen(100, 0, 11907), Pienin_zoomi);
}

TEST(Raporttiikkuna, ShortReportHidesTheScrollBar) {
    EXPECT_FALSE(Raportin_vierityspalkki(5000, 6000, 100, 1, 1).näkyy);
    const Raportin_vieritys v = Raportin_vierityspalkki(16000, 6000, 50, 1, 1);
    EXPECT_TRUE(v.näkyy);
    // The maximum is in unzoomed units: 16000 - 6000 * 100 / 50 = 4000.
    EXPECT_EQ(v.maksimi, 4000);
    EXPECT_EQ(v.pieni_askel, 400);
    EXPECT_EQ(v.suuri_askel, 3000);
}
