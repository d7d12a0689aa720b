// Next walks the demo course's menu tree of every level choice depth first,
// each row once, and starts over; every exercise path opens at its row.
#include "valikkopino_fixture.h"

#include "common/testing.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "menu/harjoitusindeksi.h"
#include "menu/valikkopuu.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <gtest/gtest.h>

using namespace menu;
using namespace menu_test;

// Uses the installed demo data. The expected order is computed straight from the tree and compared
// with the rows the Next command visits, so the two are worked out independently.
TEST(DemoSeuraava, NextWalksEveryTreeDepthFirstAndPathsOpenAtTheirRows) {
    testing_support::FakeMessages viestit;
    startup::Alusta_ohjelmatiedot();
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    a.Data = QStringLiteral(OPSARO_INSTALL_DIR "/Data/");
    a.Kielikoodi = QStringLiteral("GER");
    ASSERT_TRUE(exercise::Lataa_harjoitusluettelo().onnistui());
    // The flags stand for levels A, K and E, with -1 for chosen. The rounds take each level alone
    // and then all three together.
    for (const std::array<std::int16_t, 3> tasot :
         {std::array<std::int16_t, 3>{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {-1, -1, -1}}) {
        startup::Muodosta_tasokoodit(tasot);
        SCOPED_TRACE(startup::Konteksti().Tasokirjaimet.toStdString());
        // The file name depends on the level codes made above, and the index and paths are rebuilt
        // after each load so that they match the tree just read.
        Lataa_valikkopuu(Valikkotiedoston_nimi());
        ASSERT_TRUE(viestit.shown.empty());
        Luo_harjoitusindeksi();
        Luo_harjoituspolut();
        Valikkopuu puu;
        Näkymä näkymä;
        Valikkopino v(puu, näkymä);
        v.Alusta();
        std::vector<Kohta> odotettu;
        syvyysjärjestys(puu, 0, 0, odotettu);
        // An empty or tiny tree would make the comparison below pass without testing much.
        ASSERT_GT(odotettu.size(), 3U);
        const auto kierros = seuraavaKierros(v, 10000);
        // Equal lengths have to be certain before both lists are indexed together.
        ASSERT_EQ(kierros.size(), odotettu.size());
        for (size_t i = 0; i < kierros.size(); ++i)
            ASSERT_TRUE(kierros[i] == odotettu[i]) << i;

        // Each exercise's path opens with the exercise's row current.
        int polkuja = 0;
        for (size_t p = 1; p < menu::Valikon_tila().Harjoituspolut.size(); ++p) {
            // Exercises outside the chosen levels have an empty path and nothing to open.
            if (menu::Valikon_tila().Harjoituspolut[p].isEmpty()) continue;
            ++polkuja;
            ASSERT_TRUE(v.Siirry_valikkopolkuun(menu::Valikon_tila().Harjoituspolut[p])) << p;
            // After the jump the deepest open column is the one holding the exercise, so its menu
            // and selected row must lead to the number in the table.
            const int m = v.Sarakevalikko(v.Syvyys());
            EXPECT_TRUE(puu.On_harjoitus(m, v.Valittu_rivi())) << p;
            EXPECT_EQ(puu.Kohde(m, v.Valittu_rivi()),
                      exercise::Harjoitusten_tila().Harjoitusluettelo[p].Numero)
                << p;
        }
        // Shows that the loop did not skip every exercise.
        EXPECT_GT(polkuja, 0);
    }
}
