// The main menu's navigation: keys in menu and number mode, the pointer,
// previous and next, and opening an exercise path.
#include "valikkopino_fixture.h"

#include "platform/keys.h"

#include <gtest/gtest.h>

using namespace menu_test;
using menu::Numeronäppäin;
using menu::Valikkopino;

namespace {

// Short names keep the key tables below readable; the values are the virtual key codes that
// Näppäin takes as plain ints.
constexpr int Up = platform::vkUp, Down = platform::vkDown, Left = platform::vkLeft,
              Right = platform::vkRight, Enter = platform::vkReturn, Space = platform::vkSpace,
              Esc = platform::vkEscape;

// The pointer position handed over with each key. Its x must not be -1, because the tests read x()
// == -1 as "no position recorded", and it must differ from the positions klikkaa makes up.
const QPoint osoitin(300, 200);

// The part of the navigation state the key table compares: the current column, its row and whether
// the highlight is on. The highlight flag is needed because a row of 0 alone doesn't tell a
// clicked column from a path ending in 0.
struct Tila {
    int syvyys, rivi;
    bool korostus;
};

Tila tila(const Valikkopino& v) {
    return {v.Syvyys(), v.Valittu_rivi(), v.Korostus_päällä()};
}

// The order of the members matters: v is built from puu and näkymä, so both have to be declared
// before it. Tests that assign a new tree to puu rely on v reading that same object, and call
// Alusta afterwards so that no column still refers to the old tree.
class Navigointi : public ::testing::Test {
  protected:
    Puu puu = pieniPuu();
    Näkymä näkymä;
    Valikkopino v{puu, näkymä};

    void SetUp() override { v.Alusta(); }
    // Each key carries the same pointer position, so a sequence looks like typing with the mouse
    // left alone.
    void keys(std::initializer_list<int> koodit) {
        for (int k : koodit)
            v.Näppäin(k, osoitin);
    }
    // A click on row r of column c, after the pointer moved there.
    void klikkaa(int c, int r) {
        // Rows count from 1, so row 3 at height 20 gives 2 * 20 + 5 = 45, five pixels inside the
        // row and clear of its edges.
        const double y = (r - 1) * näkymä.rivikorkeus + 5;
        // The screen position is made from the column and the row, (10, 45) for row 3 of column 0
        // and (1010, 5) for row 1 of column 1. It never equals osoitin in these tests, so a click
        // after a key isn't taken for a still pointer.
        v.Hiiri_liikkuu(c, 10, y, QPoint(c * 1000 + 10, static_cast<int>(y)), 200, 400);
        v.Hiiri_vapautuu(c, 10, y, 200, 400);
    }
};

// After loading, row 1 is both the highlighted row and the row kept for column 0, and -1 stands
// for having no earlier column.
TEST_F(Navigointi, LoadShowsColumnZeroAloneWithRowOne) {
    EXPECT_EQ(v.Syvyys(), 0);
    EXPECT_EQ(v.Valittu_rivi(), 1);
    EXPECT_EQ(v.Sarakerivi(0), 1);
    EXPECT_EQ(v.Edellinen_syvyys(), -1);
    EXPECT_TRUE(v.Näkyvissä(0));
    for (int c = 1; c < 5; ++c)
        EXPECT_FALSE(v.Näkyvissä(c)) << c;
}

// Key sequences from the loaded menu and the state they end in.
TEST_F(Navigointi, KeysInMenuMode) {
    struct Tapaus {
        const char* nimi;
        std::vector<int> näppäimet;
        Tila odotettu;
        int tilarivejä; // status lines rebuilt by the last key
    };
    // Traced on the small tree, the last case goes right into menu 1, down to its row 2, which is
    // a sub-menu row, and right again into menu 3, ending in column 2 on row 1. The cases on
    // exercise rows use row 1 of menu 1 and show that Right and Space, unlike Enter, leave an
    // exercise alone.
    const std::vector<Tapaus> tapaukset = {
        {"up on row 1 stays", {Up}, {0, 1, true}, 0},
        {"down moves", {Down}, {0, 2, true}, 1},
        {"down on the last row stays", {Down, Down, Down}, {0, 3, true}, 0},
        {"right opens the sub-menu", {Right}, {1, 1, true}, 1},
        {"enter opens like right", {Enter}, {1, 1, true}, 1},
        {"space opens like right", {Space}, {1, 1, true}, 1},
        {"left in column 0 does nothing", {Left}, {0, 1, true}, 0},
        {"left goes back to the opening row", {Down, Right, Left}, {0, 2, true}, 1},
        {"esc acts as left", {Right, Down, Esc}, {0, 1, true}, 1},
        {"right on an exercise row does nothing", {Right, Right}, {1, 1, true}, 0},
        {"space on an exercise row does nothing", {Right, Space}, {1, 1, true}, 0},
        {"two levels down", {Right, Down, Right}, {2, 1, true}, 1},
    };
    for (const auto& t : tapaukset) {
        // The cases share one v, so each has to start from a fresh load; otherwise it would go on
        // from the column where the previous case ended.
        v.Alusta();
        näkymä.tyhjennä();
        for (size_t i = 0; i < t.näppäimet.size(); ++i) {
            // The counter is cleared just before the last key so that only this key is measured.
            // With three times Down, the first two keys rebuild the status line and the third,
            // already on the last row, must not.
            if (i + 1 == t.näppäimet.size()) näkymä.tilarivit = 0;
            v.Näppäin(t.näppäimet[i], osoitin);
        }
        const Tila s = tila(v);
        EXPECT_EQ(s.syvyys, t.odotettu.syvyys) << t.nimi;
        EXPECT_EQ(s.rivi, t.odotettu.rivi) << t.nimi;
        EXPECT_EQ(s.korostus, t.odotettu.korostus) << t.nimi;
        EXPECT_EQ(näkymä.tilarivit, t.tilarivejä) << t.nimi;
        EXPECT_TRUE(näkymä.aloitukset.empty()) << t.nimi;
    }
}

// Column 1 is used twice here, first for menu 1 and then for menu 2, to show that nothing of the
// first use survives: column 2 is hidden again, and Sarakerivi(1) is -1 instead of the row 2 that
// had opened menu 3.
TEST_F(Navigointi, OpeningHidesDeeperColumnsAndRemembersTheRow) {
    keys({Right, Down, Right}); // column 2 shows menu 3
    keys({Left, Left, Down});   // back to column 0, row 2
    keys({Right});              // opens menu 2
    EXPECT_EQ(v.Sarakevalikko(1), 2);
    EXPECT_EQ(v.Sarakerivi(0), 2);
    EXPECT_EQ(v.Sarakerivi(1), -1);
    EXPECT_EQ(v.Edellinen_syvyys(), 0);
    EXPECT_TRUE(v.Näkyvissä(1));
    EXPECT_FALSE(v.Näkyvissä(2));
    EXPECT_FALSE(näkymä.näkyvyys[2]);
}

TEST_F(Navigointi, EnterOnAnExerciseRowStartsItAndEveryKeyEndsWithTheCurrentColumnDrawn) {
    keys({Right});
    // The recordings of the opening key are dropped, so what follows belongs to Enter alone.
    näkymä.tyhjennä();
    keys({Enter});
    // A fatal check, since the next lines index the first start and would read past an empty
    // vector.
    ASSERT_EQ(näkymä.aloitukset.size(), 1U);
    EXPECT_EQ(näkymä.aloitukset[0].first, 1);
    EXPECT_EQ(näkymä.aloitukset[0].second, QStringLiteral("Preesens"));
    EXPECT_EQ(näkymä.tilarivit, 0);
    // The number field shows the exercise's position, then the column is drawn.
    ASSERT_FALSE(näkymä.numerot.empty());
    ASSERT_FALSE(näkymä.piirrot.empty());
    // Exercise 1 has position 1 + 100 in the test tree, so the field shows 101 and not the
    // exercise number.
    EXPECT_EQ(näkymä.numerot.back(), QStringLiteral("101"));
    const auto& viimeinen = näkymä.piirrot.back();
    EXPECT_EQ(viimeinen.sarake, 1);
    EXPECT_TRUE(viimeinen.nykyinen);
    EXPECT_EQ(viimeinen.korostettu, 1);
    EXPECT_EQ(viimeinen.rivi, -1);
}

// Two steps down reach row 3 of menu 0, exercise 7, shown as 7 + 100 = 107. A sub-menu row has no
// position, so going back up to row 2 must empty the field rather than leave 107 standing.
TEST_F(Navigointi, NumberFieldFollowsTheRow) {
    keys({Down, Down}); // exercise 7
    ASSERT_FALSE(näkymä.numerot.empty());
    EXPECT_EQ(näkymä.numerot.back(), QStringLiteral("107"));
    keys({Up}); // a sub-menu row
    EXPECT_EQ(näkymä.numerot.back(), QString());
}

TEST_F(Navigointi, HandledKeysRecordThePointerSoAStillPointerDoesNotTakeTheHighlight) {
    // Down puts the highlight on row 2 and stores osoitin as the position at which the pointer
    // rested.
    keys({Down});
    EXPECT_EQ(v.Näppäinosoitin(), osoitin);
    // The pointer rests over row 1 of column 0 at the recorded position.
    v.Hiiri_liikkuu(0, 10, 5, osoitin, 200, 400);
    // A y of 5 lies in row 1, so a move that was acted on would have given 1. Row 2 stays because
    // the screen position equals the recorded one.
    EXPECT_EQ(v.Valittu_rivi(), 2);
    // Moving it takes the highlight.
    v.Hiiri_liikkuu(0, 10, 5, osoitin + QPoint(0, 1), 200, 400);
    EXPECT_EQ(v.Valittu_rivi(), 1);
    // Once the pointer has really moved the record is cleared, so later moves are no longer
    // compared with the old position.
    EXPECT_EQ(v.Näppäinosoitin().x(), -1);
}

TEST_F(Navigointi, OtherKeysDoNotRecordThePointer) {
    v.Näppäin('A', osoitin);
    EXPECT_EQ(v.Näppäinosoitin().x(), -1);
}

TEST_F(Navigointi, ClickOpensASubMenuWithoutHighlightThenKeysHighlight) {
    struct Tapaus {
        int näppäin;
        int rivi;
        int tilarivejä;
    };
    // The click leaves menu 1 open with row 0, that is, no row highlighted. From there Down goes
    // to row 1 and Up to the last row, 3. Right, Enter and Space only bring the highlight to row
    // 1, which is exercise 1, and neither start it nor rebuild the status line.
    const std::vector<Tapaus> tapaukset = {
        {Down, 1, 1}, {Up, 3, 1}, {Right, 1, 0}, {Enter, 1, 0}, {Space, 1, 0}};
    for (const auto& t : tapaukset) {
        v.Alusta();
        klikkaa(0, 1);
        ASSERT_EQ(v.Syvyys(), 1);
        EXPECT_EQ(v.Valittu_rivi(), 0);
        EXPECT_FALSE(v.Korostus_päällä());
        // The click itself draws and rebuilds the status line; clearing here leaves only the
        // effect of the key to be counted.
        näkymä.tyhjennä();
        v.Näppäin(t.näppäin, osoitin);
        EXPECT_EQ(v.Syvyys(), 1) << t.näppäin;
        EXPECT_EQ(v.Valittu_rivi(), t.rivi) << t.näppäin;
        EXPECT_TRUE(v.Korostus_päällä()) << t.näppäin;
        EXPECT_EQ(näkymä.tilarivit, t.tilarivejä) << t.näppäin;
        EXPECT_TRUE(näkymä.aloitukset.empty());
    }
}

TEST_F(Navigointi, ClickOnTheOpenRowClosesItsSubMenu) {
    klikkaa(0, 1);
    ASSERT_TRUE(v.Näkyvissä(1));
    // The same click a second time works as a toggle: the current column goes back to 0 with row 1
    // highlighted, and column 1 is hidden.
    klikkaa(0, 1);
    EXPECT_EQ(v.Syvyys(), 0);
    EXPECT_EQ(v.Valittu_rivi(), 1);
    EXPECT_FALSE(v.Näkyvissä(1));
}

TEST_F(Navigointi, ClickOnAnExerciseRowStartsIt) {
    klikkaa(0, 3);
    ASSERT_EQ(näkymä.aloitukset.size(), 1U);
    EXPECT_EQ(näkymä.aloitukset[0].first, 7);
}

TEST_F(Navigointi, PointerEventsAreIgnoredWhileAnExerciseRuns) {
    // klikkaa sends a move and a release, and both must be ignored. A handled move would show as
    // row 3, a handled release as a start of exercise 7.
    näkymä.käynnissä = true;
    klikkaa(0, 3);
    EXPECT_TRUE(näkymä.aloitukset.empty());
    EXPECT_EQ(v.Valittu_rivi(), 1);
}

TEST_F(Navigointi, PointerOutsideTheColumnIsIgnored) {
    // At y 45 the pointer is below a column 40 high, so nothing happens. The next call has the
    // same y in a column 62 high and selects row 3. The screen position changes with each call, so
    // none can be dismissed as a still pointer.
    v.Hiiri_liikkuu(0, 10, 45, QPoint(1, 1), 200, 40);
    v.Hiiri_liikkuu(0, 10, 45, QPoint(1, 2), 200, 62);
    EXPECT_EQ(v.Valittu_rivi(), 3);
    // Here x lies just outside the width of 200, first on the left and then on the right. The y of
    // 5 would select row 1, so a row that is still 3 proves that both moves were dropped.
    v.Hiiri_liikkuu(0, -1, 5, QPoint(1, 3), 200, 62);
    v.Hiiri_liikkuu(0, 201, 5, QPoint(1, 4), 200, 62);
    EXPECT_EQ(v.Valittu_rivi(), 3);
}

TEST_F(Navigointi, PointerBackIntoAnEarlierColumn) {
    // The same move is tried with both settings of automatic closing: without it the deeper column
    // stays visible and is only redrawn as not current, with it the column is hidden and its row
    // forgotten.
    for (const bool sulkeutuu : {false, true}) {
        v.Alusta();
        näkymä.sulkeutuu = sulkeutuu;
        keys({Right, Down, Right}); // columns 0..2 open, current 2
        näkymä.tyhjennä();
        v.Hiiri_liikkuu(1, 10, 45, QPoint(5, 45), 200, 62); // row 3 of column 1
        EXPECT_EQ(v.Syvyys(), 1);
        EXPECT_EQ(v.Valittu_rivi(), 3);
        EXPECT_EQ(v.Näkyvissä(2), !sulkeutuu) << sulkeutuu;
        if (!sulkeutuu) {
            // The former current column shows its opened row as not current.
            ASSERT_FALSE(näkymä.piirrot.empty());
            // The first drawing after the move matters: the column being left has to lose its
            // current look, and it is drawn before the one that takes over.
            const auto& ensin = näkymä.piirrot.front();
            EXPECT_EQ(ensin.sarake, 2);
            EXPECT_FALSE(ensin.nykyinen);
        } else {
            EXPECT_EQ(v.Sarakerivi(2), -1);
        }
        EXPECT_EQ(näkymä.tilarivit, 1);
    }
}

TEST_F(Navigointi, PointerRestingOnTheOpeningRowKeepsTheNewColumnUnhighlighted) {
    klikkaa(0, 1);
    näkymä.tyhjennä();
    // The pointer moves one pixel, from y 5 to y 6, and stays in row 1, which opened column 1. A
    // real move, then, but one that must neither return to column 0 nor draw anything.
    v.Hiiri_liikkuu(0, 10, 6, QPoint(10, 6), 200, 62);
    EXPECT_EQ(v.Syvyys(), 1);
    EXPECT_FALSE(v.Korostus_päällä());
    EXPECT_TRUE(näkymä.piirrot.empty());
}

TEST_F(Navigointi, DownAfterThePointerSetARowInAnotherColumnStaysInTheCurrentOne) {
    // Row 2 of column 0 opens menu 2, which has one row; the pointer resting
    // on row 2 of column 0 sets the row without changing the current column.
    klikkaa(0, 2);
    v.Hiiri_liikkuu(0, 10, 25, QPoint(10, 26), 200, 62);
    ASSERT_EQ(v.Syvyys(), 1);
    // Row 2 now belongs to column 0 while the current column is 1, whose menu 2 has a single row.
    // The row number is therefore beyond the end of the current column.
    ASSERT_EQ(v.Valittu_rivi(), 2);
    keys({Down});
    // Down has to bring the row back into the current column, to its only row, instead of counting
    // on from 2. Enter then starts exercise 4, the exercise of that row.
    EXPECT_EQ(v.Valittu_rivi(), 1);
    keys({Enter});
    ASSERT_EQ(näkymä.aloitukset.size(), 1U);
    EXPECT_EQ(näkymä.aloitukset[0].first, 4);
}

TEST_F(Navigointi, EnterOnARowThatDoesNotExistOpensNothing) {
    // A path ending in 0 leaves no row highlighted in a highlighted column.
    ASSERT_TRUE(v.Siirry_valikkopolkuun(QStringLiteral("1.0")));
    ASSERT_EQ(v.Valittu_rivi(), 0);
    // The test tree answers for row 0 with an empty row: no exercise, target menu 0. A key that
    // didn't check the row first would take it for a sub-menu row and open menu 0 in column 2.
    keys({Enter, Right, Space});
    EXPECT_TRUE(näkymä.aloitukset.empty());
    EXPECT_EQ(v.Syvyys(), 1);
    EXPECT_FALSE(v.Näkyvissä(2));
}

TEST_F(Navigointi, PreviousStepsUpAndOutOfColumns) {
    keys({Right, Down}); // column 1 row 2
    // Previous first goes from row 2 to row 1 inside column 1. The second call leaves the column,
    // hides it and lands on row 1 of column 0, the row that had opened it.
    v.Edellinen();
    EXPECT_EQ(tila(v).rivi, 1);
    v.Edellinen();
    EXPECT_EQ(v.Syvyys(), 0);
    EXPECT_EQ(v.Valittu_rivi(), 1);
    EXPECT_FALSE(v.Näkyvissä(1));
    näkymä.tyhjennä();
    v.Edellinen(); // row 1 of column 0: nothing moves
    EXPECT_EQ(v.Syvyys(), 0);
    EXPECT_EQ(v.Valittu_rivi(), 1);
    EXPECT_EQ(näkymä.tilarivit, 0);
}

// Next walks the whole tree depth first and starts over.
TEST_F(Navigointi, NextWalksTheTreeDepthFirst) {
    struct Askel {
        int syvyys, valikko, rivi;
    };
    // The start, row 1 of menu 0, isn't in the list. From row 2 of menu 3 the walk climbs back to
    // row 3 of menu 1, the row after the one that opened menu 3.
    const std::vector<Askel> askeleet = {
        {1, 1, 1},                                  // into menu 1
        {1, 1, 2}, {2, 3, 1}, {2, 3, 2}, {1, 1, 3}, // climbed back
        {0, 0, 2}, {1, 2, 1}, {0, 0, 3},            // the last row of column 0
        {0, 0, 1},                                  // starts over
    };
    for (const auto& a : askeleet) {
        v.Seuraava();
        EXPECT_EQ(v.Syvyys(), a.syvyys);
        EXPECT_EQ(v.Sarakevalikko(v.Syvyys()), a.valikko);
        EXPECT_EQ(v.Valittu_rivi(), a.rivi);
        // Exactly the columns up to the current one are visible after each step, so climbing out
        // of a sub-menu also has to hide it.
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(v.Näkyvissä(c), c <= a.syvyys) << c;
    }
}

TEST_F(Navigointi, NextVisitsEveryRowOnceInDepthFirstOrder) {
    for (Puu p : {pieniPuu(), syväPuu()}) {
        // v reads the tree through puu, so assigning it and loading again is enough to change
        // trees.
        puu = p;
        v.Alusta();
        std::vector<Kohta> odotettu;
        syvyysjärjestys(puu, 0, 0, odotettu);
        // The expected walk has 9 stops in the small tree and 10 in the deep one, two rows in each
        // of five columns. The limit of 1000 steps ends a walk that never returns to its start,
        // which then fails on its length.
        const auto kierros = seuraavaKierros(v, 1000);
        ASSERT_EQ(kierros.size(), odotettu.size());
        for (size_t i = 0; i < kierros.size(); ++i) {
            EXPECT_EQ(kierros[i].syvyys, odotettu[i].syvyys) << i;
            EXPECT_EQ(kierros[i].valikko, odotettu[i].valikko) << i;
            EXPECT_EQ(kierros[i].rivi, odotettu[i].rivi) << i;
        }
    }
}

TEST_F(Navigointi, NoSixthColumn) {
    puu = syväPuu();
    v.Alusta();
    // Four of the six keys open menus 1 to 4 in columns 1 to 4. The last two stand on a sub-menu
    // row of the fifth column and have no further column to open.
    for (int i = 0; i < 6; ++i)
        keys({Right});
    EXPECT_EQ(v.Syvyys(), 4);
    EXPECT_EQ(v.Sarakevalikko(4), 4);
    klikkaa(4, 1);
    EXPECT_EQ(v.Syvyys(), 4);
    // Next on the sub-menu row of the last column moves on instead.
    keys({Up});
    v.Seuraava();
    EXPECT_EQ(v.Syvyys(), 4);
    EXPECT_EQ(v.Valittu_rivi(), 2);
}

TEST(Numerotila, KeysOnTheNumberField) {
    struct Tapaus {
        const char* nimi;
        QString teksti;
        // The cursor counts the characters before it, from 0 to the length of the text; -1
        // afterwards says that the field has been left.
        std::int16_t kohdistin;
        int näppäin;
        QString odotettu_teksti;
        std::int16_t odotettu_kohdistin;
        Numeronäppäin tulos;
    };
    // Delete at 1 and Backspace at 2 both take the 2 out of 123, but only Backspace moves the
    // cursor, to 1. A cursor of 9 in a text of two characters is first brought to 2, so Backspace
    // leaves 1 with the cursor at 1. Four digits are the most the field holds.
    const std::vector<Tapaus> tapaukset = {
        {"digit inserted", "12", 1, '7', "172", 2, Numeronäppäin::Muokattu},
        {"keypad digit", "", 0, 96 + 5, "5", 1, Numeronäppäin::Muokattu},
        {"fifth digit refused", "1234", 4, '5', "1234", 4, Numeronäppäin::Muokattu},
        {"left", "12", 1, platform::vkLeft, "12", 0, Numeronäppäin::Muokattu},
        {"left at 0", "12", 0, platform::vkLeft, "12", 0, Numeronäppäin::Muokattu},
        {"right at the end", "12", 2, platform::vkRight, "12", 2, Numeronäppäin::Muokattu},
        {"delete at the end", "12", 2, platform::vkDelete, "12", 2, Numeronäppäin::Muokattu},
        {"delete", "123", 1, platform::vkDelete, "13", 1, Numeronäppäin::Muokattu},
        {"backspace at the start", "12", 0, platform::vkBack, "12", 0, Numeronäppäin::Muokattu},
        {"backspace", "123", 2, platform::vkBack, "13", 1, Numeronäppäin::Muokattu},
        {"cursor past the text is clamped", "12", 9, platform::vkBack, "1", 1,
         Numeronäppäin::Muokattu},
        {"esc leaves with the text", "12", 1, platform::vkEscape, "12", -1,
         Numeronäppäin::Poistuttu},
        {"enter carries out", "12", 1, platform::vkReturn, "12", -1, Numeronäppäin::Siirrytään},
        {"a letter does nothing", "12", 1, 'A', "12", 1, Numeronäppäin::Muokattu},
    };
    for (const auto& t : tapaukset) {
        // The call changes both the text and the cursor in place, so each case works on copies and
        // the table keeps its starting values for comparison.
        QString teksti = t.teksti;
        std::int16_t kohdistin = t.kohdistin;
        EXPECT_EQ(Valikkopino::Numeronäppäin_kenttään(t.näppäin, teksti, kohdistin), t.tulos)
            << t.nimi;
        EXPECT_EQ(teksti, t.odotettu_teksti) << t.nimi;
        EXPECT_EQ(kohdistin, t.odotettu_kohdistin) << t.nimi;
    }
}

TEST_F(Navigointi, OpeningAPath) {
    struct Tapaus {
        QString polku;
        bool kelpaa;
        int syvyys, rivi;
        // The menu expected in each open column, from column 0; its length tells how many columns
        // are visible. It stays empty for a refused path.
        std::vector<int> sarakevalikot;
    };
    // In 1.2.1. row 1 of menu 0 opens menu 1, row 2 there opens menu 3, and the last number only
    // highlights row 1. The final dot may be missing, blanks around the path are dropped, and the
    // low quotation mark U+201A separates like a dot.
    const std::vector<Tapaus> tapaukset = {
        {"1.2.1.", true, 2, 1, {0, 1, 3}},
        {" 1.2.2 ", true, 2, 2, {0, 1, 3}},
        {QString::fromUtf8("1\u201A3."), true, 1, 3, {0, 1}},
        {"3.", true, 0, 3, {0}},
        {"1.x.", false, 0, 1, {}},
        {"1.4.", false, 0, 1, {}},   // past the row count
        {"3.1.", false, 0, 1, {}},   // an exercise row opens nothing
        {"1.1.1.", false, 0, 1, {}}, // likewise in column 1
        {"1.2.1.1.1.1.", false, 0, 1, {}},
    };
    for (const auto& t : tapaukset) {
        v.Alusta();
        EXPECT_EQ(v.Siirry_valikkopolkuun(t.polku), t.kelpaa) << qPrintable(t.polku);
        EXPECT_EQ(v.Syvyys(), t.syvyys) << qPrintable(t.polku);
        EXPECT_EQ(v.Valittu_rivi(), t.rivi) << qPrintable(t.polku);
        // A refused path must not stop halfway: even when its first steps were possible, as in
        // 1.4., the menu ends as after loading, with column 0 alone and row 1.
        if (!t.kelpaa) {
            EXPECT_TRUE(v.Näkyvissä(0));
            EXPECT_FALSE(v.Näkyvissä(1));
            continue;
        }
        for (int c = 0; c < 5; ++c) {
            const bool auki = c < static_cast<int>(t.sarakevalikot.size());
            EXPECT_EQ(v.Näkyvissä(c), auki) << qPrintable(t.polku) << c;
            if (auki) {
                EXPECT_EQ(v.Sarakevalikko(c), t.sarakevalikot[static_cast<size_t>(c)]);
            }
        }
    }
}

TEST_F(Navigointi, AnEmptyPathHidesEveryColumn) {
    // An empty path is accepted, unlike a faulty one, and the result differs too: not even column
    // 0 stays visible.
    EXPECT_TRUE(v.Siirry_valikkopolkuun(QString()));
    for (int c = 0; c < 5; ++c)
        EXPECT_FALSE(v.Näkyvissä(c)) << c;
}

TEST_F(Navigointi, APathDrawsItsColumnsWithTheirRowsAndTheLastAsCurrent) {
    näkymä.tyhjennä();
    v.Siirry_valikkopolkuun(QStringLiteral("1.2.1."));
    // One drawing for each column, from left to right. The numbers of the path become the
    // highlighted rows, 1 in column 0 and 2 in column 1, and only the last column is drawn as
    // current.
    ASSERT_EQ(näkymä.piirrot.size(), 3U);
    EXPECT_EQ(näkymä.piirrot[0].korostettu, 1);
    EXPECT_FALSE(näkymä.piirrot[0].nykyinen);
    EXPECT_EQ(näkymä.piirrot[1].korostettu, 2);
    EXPECT_EQ(näkymä.piirrot[2].valikko, 3);
    EXPECT_TRUE(näkymä.piirrot[2].nykyinen);
    EXPECT_EQ(v.Sarakerivi(1), 2);
}

} // namespace
