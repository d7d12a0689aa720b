// The keys of the answer boxes: special characters by chord, the swallowed
// shortcuts, Tab between free rows, and the word at the caret.
#include "dictation/nappaimet.h"

#include <gtest/gtest.h>

using namespace dictation;

namespace {

TEST(Sanelun_näppäin, TheKeyTable) {
    enum : int { S = 1, C = 2, A = 4 };
    struct Tapaus {
        int key;
        int shift;
        bool caps;
        bool ratkaistu;
        int merkki;
        bool niele;
    };
    const Tapaus tapaukset[] = {
        {83, C, false, false, 223, false},     // Ctrl+S: ß
        {83, C | S, false, false, 0, false},   // Ctrl+Shift+S: nothing special
        {67, C, false, false, 231, false},     // Ctrl+C: ç
        {67, C | S, false, false, 199, false}, // Ctrl+Shift+C: Ç
        {67, C, true, false, 199, false},      // Caps Lock swaps the case
        {67, C | S, true, false, 231, false},
        {67, C | A, false, false, 231, false}, // Ctrl+Alt+C as Ctrl+C
        {79, C, false, false, 156, false},     // Ctrl+O: œ
        {79, C | S, false, false, 140, false}, // Ctrl+Shift+O: Œ
        {83, C, false, true, 0, false},        // a solved row types nothing special
        {82, C, false, false, 0, true},        // Ctrl+R, E, L and A do nothing
        {69, C, false, true, 0, true},
        {76, C, false, false, 0, true},
        {65, C, false, true, 0, true},
        {65, C | S, false, false, 0, false}, // Ctrl+Shift+A reaches the box
        {65, 0, false, false, 0, false},
        {9, 0, false, false, 0, true}, // Tab moves, never types
        {9, S, false, true, 0, true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::to_string(t.key) + " " + std::to_string(t.shift));
        const Sanelunäppäin n = Sanelun_näppäin(t.key, t.shift, t.caps, t.ratkaistu);
        EXPECT_EQ(n.Erikoismerkki, t.merkki);
        EXPECT_EQ(n.Niele, t.niele);
        EXPECT_EQ(n.Sarkain, t.key == 9);
    }
}

TEST(Sarkaimen_kohde, TabGoesToTheNextFreeRowAndRoundAgain) {
    struct Tapaus {
        std::vector<bool> vapaat;
        int rivi;
        bool taakse;
        int kohde;
    };
    const Tapaus tapaukset[] = {
        {{true, true, true, true}, 0, false, 1},
        {{true, false, true, true}, 0, false, 2},
        {{true, false, false, false}, 0, false, -1}, // no later free row: stays in row 0
        {{true, true, true, true}, 3, false, 0},     // the last free row goes round
        {{false, true, false, true}, 3, false, 1},
        {{true, true, true, true}, 2, true, 1},
        {{false, true, true, false}, 2, true, 1},
        {{false, false, true, true}, 2, true, 3}, // none before: from the end
        {{true, true, true, true}, 1, true, 0},
        {{false, true, true, false}, 1, true, 2}, // row 0 solved: the last free row
        {{true, true, true, true}, 0, true, 3},   // the first row goes to the last free row
        {{true, true, true, false}, 0, true, 2},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::to_string(t.rivi) + (t.taakse ? " back" : " on"));
        EXPECT_EQ(Sarkaimen_kohde(t.vapaat, t.rivi, t.taakse), t.kohde);
    }
}

TEST(Liitettävä_teksti, OneLineOfPlainTextWithinTheRoomLeft) {
    struct Tapaus {
        const char* leikepöytä;
        int tilaa;
        const char* tulos;
    };
    const Tapaus tapaukset[] = {
        {"Straße", 10, "Straße"},
        {"Wie geht's\r\ndir?", 20, "Wie geht's  dir?"},
        {"a\tb\x01"
         "c",
         10, "a bc"},
        {"Fußball", 3, "Fuß"},
        {"Fußball", 0, ""},
        {"Fußball", -2, ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.leikepöytä);
        EXPECT_EQ(Liitettävä_teksti(QString::fromUtf8(t.leikepöytä), t.tilaa),
                  QString::fromUtf8(t.tulos));
    }
}

TEST(Sana_kohdistimen_kohdalta, TheWordAroundTheCaret) {
    struct Tapaus {
        const char* teksti;
        int kohdistin;
        const char* sana;
    };
    const Tapaus tapaukset[] = {
        {"Wie geht es dir", 0, "Wie"},  {"Wie geht es dir", 2, "Wie"},
        {"Wie geht es dir", 5, "geht"}, {"Wie geht es dir", 4, "geht"},
        {"Wie geht es dir", 15, "dir"}, {"Straße", 3, "Straße"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.kohdistin);
        EXPECT_EQ(Sana_kohdistimen_kohdalta(QString::fromUtf8(t.teksti), t.kohdistin),
                  QString::fromUtf8(t.sana));
    }
}

} // namespace
