// Where the dictionary window's controls stand for the edition and the
// learner's sounds preference.
#include "dictionary/sanakirjan_asettelu.h"

#include <gtest/gtest.h>

using namespace dictionary;

// In these rows the foreign list and its search box move with the edition alone. German hides the
// picture panel and starts both at 3955. The other codes start them at 5400 and make them 1445
// narrower, so the right edges stay put: 3955 + 5300 and 5400 + 3855 are both 9255.
TEST(Sanakirjan_asettelu, EditionAndSoundsPlaceTheControls) {
    // Buttons 41 pixels wide, a left end piece of 12, an inner width of 620.
    const Kehyksen_mitat kehys{41, 12, 620};
    // Expected sums are written in pixels and scaled by 15. With sounds on there is room for two
    // buttons before SKinfo, 12 + 2 * 41 + 5 = 99, so it starts at 1485 and is 7065 wide. With
    // sounds off there is room for one, 58 in all, giving 870 and 7680. Both end at 570 * 15 =
    // 8550.
    const struct {
        const char* nimi;
        const char* kieli;
        const char* koodi;
        bool äänet;
        const char* otsikko;
        const char* lippu;
        bool paneeli;
        QRect vieras_lista;
        QRect vieras_ruutu;
        int sk_vasen;
        int sk_leveys;
        int soittonappi;
    } tapaukset[] = {
        {"German, sounds on",
         "saksa",
         "GER",
         true,
         "suomi - saksa / saksa - suomi   sanakirja",
         "GER_lippu",
         false,
         {3955, 480, 5300, 1530},
         {3955, 60, 4760, 375},
         (12 + 82 + 5) * 15,
         (570 - 99) * 15,
         0},
        {"German code in lower case, sounds off",
         "saksa",
         "ger",
         false,
         "suomi - saksa / saksa - suomi   sanakirja",
         "GER_lippu",
         false,
         {3955, 480, 5300, 1530},
         {3955, 60, 4760, 375},
         (12 + 41 + 5) * 15,
         (570 - 58) * 15,
         2},
        {"French keeps the picture panel",
         "ranska",
         "FRA",
         true,
         "suomi - ranska / ranska - suomi   sanakirja",
         "FRA_lippu",
         true,
         {5400, 480, 3855, 1530},
         {5400, 60, 3315, 375},
         (12 + 82 + 5) * 15,
         (570 - 99) * 15,
         0},
        {"a code without a flag",
         "kieli",
         "XYZ",
         true,
         "suomi - kieli / kieli - suomi   sanakirja",
         "",
         true,
         {5400, 480, 3855, 1530},
         {5400, 60, 3315, 375},
         (12 + 82 + 5) * 15,
         (570 - 99) * 15,
         0},
    };
    for (const auto& t : tapaukset) {
        const auto a = Asettele_sanakirja(t.kieli, t.koodi, t.äänet, kehys);
        EXPECT_EQ(a.otsikko, QString::fromUtf8(t.otsikko)) << t.nimi;
        EXPECT_EQ(a.vieras_lippu, t.lippu) << t.nimi;
        EXPECT_EQ(a.kuvapaneeli_näkyy, t.paneeli) << t.nimi;
        EXPECT_EQ(a.Lista_englanti, t.vieras_lista) << t.nimi;
        EXPECT_EQ(a.Englantilainen_teksti, t.vieras_ruutu) << t.nimi;
        // QRect::right() is left + width - 1, so the left end and the width are compared instead.
        EXPECT_EQ(a.SKinfo.left(), t.sk_vasen) << t.nimi;
        EXPECT_EQ(a.SKinfo.width(), t.sk_leveys) << t.nimi;
        EXPECT_EQ(a.Soittonapin_tila, t.soittonappi) << t.nimi;
        EXPECT_EQ(a.soittonappi_näkyy, t.äänet) << t.nimi;
        // The Finnish list is the same in each row: it ends at 3915, 40 short of where the German
        // edition's foreign list starts.
        EXPECT_EQ(a.Lista_suomi, QRect(60, 480, 3855, 1530)) << t.nimi;
    }
}
