// The level choice: the default, the captions, and at least one level on.
#include "users/kayttajatila.h"
#include "users/tasot.h"

#include <gtest/gtest.h>

namespace {

TEST(Tasot, OtsikkoKertooValitutTasot) {
    struct Tapaus {
        std::array<std::int16_t, 3> tasot;
        const char* otsikko;
    };
    // A level is on at -1 and off at 0. The table holds the seven combinations with some level on;
    // the eighth, all off, has no caption here.
    const Tapaus tapaukset[] = {
        {{-1, -1, -1}, "Kaikki tasot valittuna."},
        {{-1, -1, 0}, "Alkeet ja keskitaso valittuna."},
        {{-1, 0, -1}, "Alkeet ja edistynyt taso valittuna."},
        {{0, -1, -1}, "Keskitaso ja edistynyt taso valittuna."},
        {{-1, 0, 0}, "Alkeet taso valittuna."},
        {{0, -1, 0}, "Keskitaso valittuna."},
        {{0, 0, -1}, "Edistynyt taso valittuna."},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(users::Tasoteksti(t.tasot), QString::fromUtf8(t.otsikko)) << t.otsikko;
}

TEST(Tasot, ViimeisenPoistoPalauttaaOletuksen) {
    // Choosing level 2 also turns on the level below it, giving {-1, -1, 0}.
    users::Valitse_taso(2);
    EXPECT_EQ(users::Käyttäjien_tila().Tasot, (std::array<std::int16_t, 3>{-1, -1, 0}));
    // Turning level 1 off leaves {0, -1, 0}. One level is still on, so Tutki_tasot returns false
    // and changes nothing.
    users::Vaihda_taso(1);
    EXPECT_FALSE(users::Tutki_tasot(2));
    EXPECT_EQ(users::Tasoteksti(users::Käyttäjien_tila().Tasot),
              QStringLiteral("Keskitaso valittuna."));
    // This turns the last level off; Tutki_tasot returns true and restores the choice for the
    // level it is given, here 2.
    users::Vaihda_taso(2);
    EXPECT_TRUE(users::Tutki_tasot(2));
    EXPECT_EQ(users::Käyttäjien_tila().Tasot, (std::array<std::int16_t, 3>{-1, -1, 0}));
    users::Valitse_taso(1);
    users::Vaihda_taso(1);
    EXPECT_TRUE(users::Tutki_tasot(1));
    EXPECT_EQ(users::Käyttäjien_tila().Tasot, (std::array<std::int16_t, 3>{-1, 0, 0}));
}

} // namespace
