// Scripted games on the play model: keys and clicks in, cells, colours,
// answer events and completion out.
#include "fixture.h"

#include "crossword/nakyma.h"
#include "exercise/nykyinen_harjoitus.h"
#include "platform/cp1252.h"
#include "platform/keys.h"
#include "startup/konteksti.h"

using namespace crossword;
using crossword_tests::Ikkuna;
using crossword_tests::Ristikko;
using crossword_tests::sanalista;

namespace {

// HAUS down from (1,0) and HASE across row 1 from (0,1), crossing at A (1,1).
//   . H . .
//   H A S E
//   . U . .
//   . S . .
// Items: (0,1) 1; (1,0) 2; (1,1) 3 across, 4 down; (1,2) 5; (1,3) 6; (2,1) 7; (3,1) 8.
class Peli : public Ristikko {
  protected:
    void SetUp() override {
        Ristikko::SetUp();
        // The words below have no topics of their own, and their items are expected under this
        // exercise topic's key.
        tiedot.Ristikon_aiheet = {{"1", "Substantiivit"}};
        // Tests that need other words replace this list before they call aloita, since the grid is
        // laid out from it at the start. "zu Hause" is in the list but not in the basic grid.
        tiedot.Ristikkosanat = sanalista(
            {{"Haus", "talo", 3, 30}, {"Hase", "jänis", 0, 40}, {"zu Hause", "kotona", 0, 50}});
    }
    // The attempt counters are cleared before the start, so the right and wrong counts in a test
    // begin at zero. With no picture slots the games run without pictures.
    void aloita(const Sijoitetut_sanat& s, int paikkoja = 0) {
        peli.Nollaa_yritykset();
        peli.Aloita(s, paikkoja);
    }
    // Placements count columns and rows from 1, cells from 0: {1, 2, 1, 1} puts word 1 at column
    // 2, row 1, going down, so it starts at Paikka{1, 0}.
    void aloita_perus() { aloita(asettelu({{1, 2, 1, 1}, {2, 1, 2, 2}})); }

    // Types the characters as the window delivers them.
    void kirjoita(const QString& teksti) {
        // Every character goes in as a key-down followed by a character event. The key-down
        // carries the capital's code for ASCII and 0 for the rest; the character event carries the
        // CP1252 code, so ß and umlauts fit in one byte.
        for (const QChar c : teksti) {
            peli.Näppäin_alas(
                platform::upper1252(c).unicode() < 128 ? platform::upper1252(c).unicode() : 0, 0,
                false);
            peli.Näppäin_painettu(platform::cp1252Code(c));
        }
    }
    // With merkki at 0 only the key-down is sent, as for arrows, Home, End and Delete, which
    // produce no character.
    void näppäin(int koodi, int vaihto = 0, int merkki = 0) {
        peli.Näppäin_alas(koodi, vaihto, false);
        if (merkki) peli.Näppäin_painettu(merkki);
    }
    // Enter and Tab need both events, like a real key press: 13 and 9 are the characters that go
    // with them.
    void enter() { näppäin(platform::vkReturn, 0, 13); }
    void tab(int vaihto = 0) { näppäin(platform::vkTab, vaihto, 9); }

    QString näytetty(int x, int y) const { return peli.Ruudukko()(x, y).Näytetty_kirjain; }
    // The colour is derived from the cell's state, so the colour checks in these tests are checks
    // of that state.
    std::int32_t väri(int x, int y) const { return Kirjaimen_väri(peli.Ruudukko()(x, y).Tila); }
    Paikka kursori() const { return peli.Kursori(); }
    // Entry 0 is the result of the whole exercise, so letter items count from 1. A number beyond
    // the last item throws from at() instead of reading past the end.
    const exercise::KohtaTulos& kohta(int k) const {
        return exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.at(static_cast<size_t>(k));
    }
};

TEST_F(Peli, StartsOnTheFirstWordWithItsDirectionAndScoresEveryLetterItem) {
    aloita_perus();
    EXPECT_EQ(kursori(), (Paikka{1, 0}));
    EXPECT_EQ(peli.Kirjoitussuunta(), Sanan_suunta::Pysty);
    EXPECT_EQ(peli.Korostettu_sana(), 0);
    EXPECT_EQ(peli.Vihjeteksti(), " talo");
    EXPECT_EQ(peli.Vihjeen_sana(), 0);
    // Eight letter items and the total in entry 0. The 100 points are shared evenly, so each item
    // starts with 100 / 8 = 12.5.
    ASSERT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), 9u);
    EXPECT_FLOAT_EQ(kohta(1).Jäljellä_olevat_pisteet, 12.5f);
    EXPECT_EQ(kohta(2).Aiheavain, "1");
    ASSERT_FALSE(ikkuna.edistyminen.empty());
    EXPECT_FLOAT_EQ(ikkuna.edistyminen.back().first, 12.5f);
    EXPECT_EQ(ikkuna.lisävihjeet, std::vector<QString>{"lisä Haus"});
}

TEST_F(Peli, AFirstWordAcrossStartsAcross) {
    // The start follows the order of the placements, not the position in the grid: HASE comes
    // first here although HAUS begins a row higher.
    aloita(asettelu({{2, 1, 2, 2}, {1, 2, 1, 1}}));
    EXPECT_EQ(kursori(), (Paikka{0, 1}));
    EXPECT_EQ(peli.Kirjoitussuunta(), Sanan_suunta::Vaaka);
}

TEST_F(Peli, AWholeGameToTheEnd) {
    aloita_perus();
    kirjoita("haus");
    EXPECT_EQ(kursori(), (Paikka{1, 3})); // the end of the word keeps the cursor
    EXPECT_EQ(näytetty(1, 0), "H");
    EXPECT_EQ(väri(1, 0), Värit::Kirjain);
    // The cursor's colour wins over the word's, and the word's over the plain fill. Only cells
    // with a letter have a fill, so the result may be dereferenced for these three but not for (0,
    // 0).
    EXPECT_EQ(*Ruudun_täyttöväri(peli, {1, 3}), Värit::Kursori);
    EXPECT_EQ(*Ruudun_täyttöväri(peli, {1, 0}), Värit::Sana);
    EXPECT_EQ(*Ruudun_täyttöväri(peli, {0, 1}), Värit::Täyttö);
    EXPECT_FALSE(Ruudun_täyttöväri(peli, {0, 0}));
    EXPECT_EQ(peli.Muutetut_ruudut().size(), 4u);

    enter();
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(väri(1, y), Värit::Oikea) << y;
    EXPECT_EQ(peli.Oikeat_yritykset(), 5); // the crossing answers for both words
    // This counts cells, so the crossing counts once: 4 here against 5 right attempts.
    EXPECT_EQ(peli.Ruudukko().Ratkaistuja, 4);
    EXPECT_TRUE(peli.Sana_ratkaistu(0));
    // A check empties the list of changed cells, so the next Enter judges only what was typed
    // after it.
    EXPECT_TRUE(peli.Muutetut_ruudut().empty());
    EXPECT_EQ(ikkuna.soitetut, std::vector<std::int16_t>{30});
    // On to the first open cell of the next word.
    EXPECT_EQ(kursori(), (Paikka{0, 1}));
    EXPECT_EQ(peli.Kirjoitussuunta(), Sanan_suunta::Vaaka);
    EXPECT_EQ(peli.Vihjeteksti(), " jänis");
    // Item 3 is the A of HASE, solved along with item 4 because both share the cell.
    for (const int k : {2, 3, 4, 5, 6})
        EXPECT_TRUE(kohta(k).Ratkaistu) << k;
    EXPECT_FALSE(kohta(1).Ratkaistu);

    kirjoita("hXse"); // X lands on the right A and leaves it alone
    EXPECT_EQ(näytetty(1, 1), "A");
    // Four keys but three changes, as the locked A takes no letter while the cursor still passes
    // over it. Those three add up to 5 + 3 = 8 right attempts.
    EXPECT_EQ(peli.Muutetut_ruudut().size(), 3u);
    EXPECT_EQ(ikkuna.ratkaistu, 0);
    enter();
    EXPECT_EQ(peli.Oikeat_yritykset(), 8);
    EXPECT_EQ(peli.Väärät_yritykset(), 0);
    EXPECT_TRUE(peli.Ruudukko().Ratkaistu());
    EXPECT_EQ(ikkuna.ratkaistu, 1);
    EXPECT_EQ(ikkuna.soitetut, (std::vector<std::int16_t>{30, 40}));
    // No item lost points on the way, so 8 times 12.5 gives the full 100.
    EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Saadut_pisteet, 100.0f);

    // Every cell is right by now, so the letter changes nothing and Enter has nothing to check; a
    // second completion report would show in ikkuna.ratkaistu.
    kirjoita("x");
    enter(); // nothing more happens
    EXPECT_EQ(ikkuna.ratkaistu, 1);
    EXPECT_EQ(peli.Oikeat_yritykset(), 8);
}

TEST_F(Peli, AWrongLetterIsMarkedReportedAndTheCursorGoesBackToIt) {
    aloita_perus();
    kirjoita("hxus");
    enter();
    EXPECT_EQ(väri(1, 1), Värit::Väärä);
    EXPECT_EQ(väri(1, 0), Värit::Oikea);
    EXPECT_EQ(peli.Väärät_yritykset(), 2); // the crossing's two items
    EXPECT_EQ(kohta(4).Väärät_vastaukset, 1);
    EXPECT_EQ(kohta(3).Väärät_vastaukset, 1);
    // The check puts the cursor on the wrong cell rather than on the next word, so the correction
    // can be typed at once.
    EXPECT_EQ(kursori(), (Paikka{1, 1}));
    EXPECT_TRUE(ikkuna.soitetut.empty());
    EXPECT_FALSE(peli.Sana_ratkaistu(0));

    kirjoita("y");
    EXPECT_EQ(väri(1, 1), Värit::Kirjain); // typing again clears the mark
    // Typing Y moved the cursor on to (1, 2); Up brings it back to the cell under test.
    näppäin(platform::vkUp);
    enter();
    EXPECT_EQ(kohta(4).Väärät_vastaukset, 2); // wrong twice, reported twice
    // Two checks with a wrong letter in the crossing, two items each time: 2 * 2 = 4.
    EXPECT_EQ(peli.Väärät_yritykset(), 4);

    kirjoita("a");
    enter();
    EXPECT_EQ(väri(1, 1), Värit::Oikea);
    // H, U and S were right since the first check, so the corrected A completes the word, and only
    // now is it played.
    EXPECT_EQ(ikkuna.soitetut, std::vector<std::int16_t>{30});
}

TEST_F(Peli, AWordCompletedOverTwoLinesIsNotPlayed) {
    aloita_perus();
    kirjoita("ha");
    tab();
    EXPECT_EQ(kursori(), (Paikka{0, 1}));
    // This H belongs to HASE and moves the cursor to (1, 1). Up from there reaches the H of HAUS
    // and turns the writing down, and two steps down reach (1, 2), the first empty cell of HAUS.
    kirjoita("h");
    näppäin(platform::vkUp);
    EXPECT_EQ(peli.Kirjoitussuunta(), Sanan_suunta::Pysty);
    näppäin(platform::vkDown);
    näppäin(platform::vkDown);
    kirjoita("us");
    // One check now covers letters from both words, the four of HAUS and the H of HASE. HAUS is
    // solved by it, but its sound stays silent.
    enter();
    EXPECT_TRUE(peli.Sana_ratkaistu(0));
    EXPECT_EQ(väri(1, 3), Värit::Oikea);
    EXPECT_TRUE(ikkuna.soitetut.empty());
    EXPECT_EQ(kursori(), (Paikka{2, 1})); // the first open cell of HASE
}

TEST_F(Peli, FeedbackSoundsOffColourButDoNotPlay) {
    // The setting silences the sound after a right answer only; checking and solving go on as
    // usual.
    startup::Konteksti().Käyttäjäasetukset.Palauteäänet = 0;
    aloita_perus();
    kirjoita("haus");
    enter();
    EXPECT_TRUE(peli.Sana_ratkaistu(0));
    EXPECT_TRUE(ikkuna.soitetut.empty());
}

TEST_F(Peli, SpacesAreTypedButNeverChecked) {
    aloita_perus();
    kirjoita("  ");
    EXPECT_EQ(näytetty(1, 0), " ");
    EXPECT_EQ(peli.Muutetut_ruudut().size(), 2u);
    // A space counts as a change but gives nothing to check, so the list of changed cells and this
    // answer can differ.
    EXPECT_FALSE(peli.Tarkistettavaa());
    enter();
    EXPECT_EQ(peli.Muutetut_ruudut().size(), 2u); // Enter did nothing
    // The two spaces moved the cursor to (1, 2), so this letter lands on the U of HAUS. Now there
    // is something to check, and the spaces go through the same check unjudged.
    kirjoita("u");
    enter();
    EXPECT_EQ(väri(1, 0), Värit::Kirjain); // the spaces were neither right nor wrong
    EXPECT_EQ(väri(1, 1), Värit::Kirjain);
    EXPECT_EQ(väri(1, 2), Värit::Oikea);
    EXPECT_EQ(peli.Väärät_yritykset(), 0);
}

TEST_F(Peli, TypingTheSameCellTwiceRegistersItOnce) {
    aloita_perus();
    kirjoita("h");
    // Typing moved the cursor to (1, 1), so Up is needed to hit the same cell again.
    näppäin(platform::vkUp);
    kirjoita("h");
    EXPECT_EQ(peli.Muutetut_ruudut().size(), 1u);
}

TEST_F(Peli, DeleteAndBackspaceClearButNeverARightCell) {
    aloita_perus();
    näppäin(platform::vkBack, 0, 8); // on the first cell: nothing
    EXPECT_EQ(kursori(), (Paikka{1, 0}));
    kirjoita("hau");
    // The cursor is on (1, 3) after three letters. Backspace first steps back to (1, 2) and then
    // blanks that cell, whereas Delete below blanks the cell it stands on and stays there.
    näppäin(platform::vkBack, 0, 8);
    EXPECT_EQ(kursori(), (Paikka{1, 2}));
    EXPECT_EQ(näytetty(1, 2), " ");
    EXPECT_EQ(näytetty(1, 3), ""); // the cell left is not changed
    näppäin(platform::vkUp);
    näppäin(platform::vkDelete);
    EXPECT_EQ(näytetty(1, 1), " ");
    EXPECT_EQ(kursori(), (Paikka{1, 1}));

    kirjoita("aus");
    enter();
    // Solving HAUS has already moved the cursor to (0, 1). There is no letter cell above or to the
    // left of it, so Up and Left leave it there.
    näppäin(platform::vkUp);
    näppäin(platform::vkLeft); // onto the H of HASE
    kirjoita("h");
    enter();
    ASSERT_EQ(väri(0, 1), Värit::Oikea);
    näppäin(platform::vkLeft);
    näppäin(platform::vkDelete);
    EXPECT_EQ(näytetty(0, 1), "H");
    näppäin(platform::vkRight);
    näppäin(platform::vkBack, 0, 8);
    EXPECT_EQ(näytetty(0, 1), "H");
    EXPECT_EQ(väri(0, 1), Värit::Oikea);
}

TEST_F(Peli, CtrlKeysTypeTheSpecialLettersAndSwallowTheRest) {
    tiedot.Ristikkosanat = sanalista({{"Maß", "mitta"}, {"Garçon", "tarjoilija"}});
    aloita(asettelu({{1, 1, 1, 2}, {2, 1, 3, 2}}));
    kirjoita("ma");
    // The key-down picks the special letter and keeps it pending; the character event that follows
    // writes it in place of the control character.
    peli.Näppäin_alas('S', platform::ctrlBit, false);
    peli.Näppäin_painettu(19); // the control character of Ctrl+S
    EXPECT_EQ(näytetty(2, 0), "ß");
    // The end of the word kept the cursor on this cell, so a letter typed by Ctrl+A would have
    // replaced the ß.
    peli.Näppäin_alas('A', platform::ctrlBit, false);
    peli.Näppäin_painettu(1);
    EXPECT_EQ(näytetty(2, 0), "ß"); // Ctrl+A types nothing
    peli.Näppäin_alas('M', platform::ctrlBit, false);
    peli.Näppäin_painettu(13); // Ctrl+M checks like Enter
    EXPECT_TRUE(peli.Sana_ratkaistu(0));
    EXPECT_EQ(väri(2, 0), Värit::Oikea);

    struct Tapaus {
        int vaihto;
        bool isot_lukittu;
        int koodi;
        QString odotettu;
    } tapaukset[] = {
        {platform::ctrlBit, false, 'C', "Ç"}, // typed letters are upper case
        {platform::ctrlBit | platform::shiftBit, true, 'C', "Ç"},
        {platform::ctrlBit, false, 'O', "Œ"},
        {platform::ctrlBit, false, 'o', "Œ"},
    };
    for (const auto& t : tapaukset) {
        // Each case writes over the first cell of GARÇON, and typing moves the cursor on, so Home
        // is needed before every one.
        peli.Näppäin_alas(platform::vkHome, 0, false);
        peli.Näppäin_alas(t.koodi, t.vaihto, t.isot_lukittu);
        // The same control character serves all the cases, O included: the pending letter from the
        // key-down decides what appears, not this code.
        peli.Näppäin_painettu(3);
        EXPECT_EQ(näytetty(0, 2), t.odotettu) << t.koodi;
    }
    // A key-down between clears what was pending.
    peli.Näppäin_alas(platform::vkHome, 0, false);
    peli.Näppäin_alas('S', platform::ctrlBit, false);
    peli.Näppäin_alas('G', 0, false);
    peli.Näppäin_painettu('g');
    EXPECT_EQ(näytetty(0, 2), "G");
}

TEST_F(Peli, ArrowsStayOnLetterCellsAndCtrlArrowsJumpGaps) {
    tiedot.Ristikkosanat = sanalista({{"Haus", "talo"}, {"Hase", "jänis"}, {"Tee", "tee"}});
    // TEE across row 1 from column 7, across a gap from HASE.
    aloita(asettelu({{1, 2, 1, 1}, {2, 1, 2, 2}, {3, 6, 2, 2}}));
    // Emptied so that a blocked arrow can be shown to report no progress.
    ikkuna.edistyminen.clear();
    näppäin(platform::vkRight); // no letter cell right of the H
    EXPECT_EQ(kursori(), (Paikka{1, 0}));
    EXPECT_TRUE(ikkuna.edistyminen.empty());
    näppäin(platform::vkDown);
    EXPECT_EQ(kursori(), (Paikka{1, 1}));
    EXPECT_EQ(peli.Kirjoitussuunta(), Sanan_suunta::Pysty);
    // On the crossing the progress shows the item of the writing direction, here item 4 for the
    // word down.
    EXPECT_FLOAT_EQ(ikkuna.edistyminen.back().first, kohta(4).Jäljellä_olevat_pisteet);
    näppäin(platform::vkRight);
    EXPECT_EQ(peli.Kirjoitussuunta(), Sanan_suunta::Vaaka);
    näppäin(platform::vkRight);
    näppäin(platform::vkRight);
    EXPECT_EQ(kursori(), (Paikka{3, 1}));
    näppäin(platform::vkRight); // the gap
    EXPECT_EQ(kursori(), (Paikka{3, 1}));
    // Column 4 is the gap between HASE (0 to 3) and TEE (5 to 7). A plain arrow stops before it,
    // and with Ctrl the cursor lands on the next letter cell beyond.
    näppäin(platform::vkRight, platform::ctrlBit);
    EXPECT_EQ(kursori(), (Paikka{5, 1}));
    EXPECT_EQ(peli.Korostettu_sana(), 2);
    näppäin(platform::vkRight, platform::ctrlBit);
    näppäin(platform::vkRight, platform::ctrlBit);
    näppäin(platform::vkRight, platform::ctrlBit); // nothing further right
    EXPECT_EQ(kursori(), (Paikka{7, 1}));
    // Home and End keep to the current word: Home stops at the first T, not at the H that begins
    // the row.
    näppäin(platform::vkHome);
    EXPECT_EQ(kursori(), (Paikka{5, 1}));
    näppäin(platform::vkEnd);
    EXPECT_EQ(kursori(), (Paikka{7, 1}));
}

TEST_F(Peli, TabGoesToTheNextWordNotYetRight) {
    tiedot.Ristikkosanat = sanalista({{"Haus", "talo"}, {"Hase", "jänis"}, {"Tee", "tee"}});
    aloita(asettelu({{1, 2, 1, 1}, {2, 1, 2, 2}, {3, 6, 2, 2}}));
    tab();
    EXPECT_EQ(kursori(), (Paikka{0, 1}));
    tab();
    EXPECT_EQ(kursori(), (Paikka{5, 1}));
    tab();
    EXPECT_EQ(kursori(), (Paikka{1, 0})); // wraps to the first word
    tab(platform::shiftBit);
    EXPECT_EQ(kursori(), (Paikka{5, 1}));
    // With HASE right, Tab from HAUS passes it.
    tab();
    // Tab has wrapped from TEE to HAUS, so two steps back go to TEE and then to HASE, ready for
    // typing from its first cell.
    tab(platform::shiftBit);
    tab(platform::shiftBit);
    kirjoita("hase");
    enter();
    ASSERT_TRUE(peli.Sana_ratkaistu(1));
    näppäin(platform::vkHome);
    tab(platform::shiftBit); // to HAUS
    EXPECT_EQ(kursori(), (Paikka{1, 0}));
    tab();
    EXPECT_EQ(kursori(), (Paikka{5, 1}));
}

TEST_F(Peli, ListeningPlaysTheWordAndChargesItsOpenItemsWhileUnsolved) {
    tiedot.Ristikkosanat = sanalista({{"zu Hause", "kotona", 0, 50}});
    aloita(asettelu({{1, 1, 1, 2}}));
    peli.Kuuntele();
    EXPECT_EQ(ikkuna.pysäytyksiä, 1);
    EXPECT_EQ(ikkuna.soitetut, std::vector<std::int16_t>{50});
    // Eight characters with the blank make seven letter items, and the total in entry 0 brings the
    // size back to 8.
    ASSERT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), 8u); // the blank has no item
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(kohta(k).Kuuntelukerrat, 1) << k;

    startup::Konteksti().Ohjelma_asetukset.Testi = -1; // test mode: unsolved words are silent
    peli.Kuuntele();
    EXPECT_EQ(ikkuna.soitetut.size(), 1u);

    kirjoita("zu hause");
    enter();
    ASSERT_TRUE(peli.Sana_ratkaistu(0));
    ikkuna.soitetut.clear();
    peli.Kuuntele();
    EXPECT_EQ(ikkuna.soitetut, std::vector<std::int16_t>{50});
    // Three calls and still one charge: the silent one in test mode cost nothing either.
    EXPECT_EQ(kohta(1).Kuuntelukerrat, 1); // a solved word costs nothing
}

TEST_F(Peli, ClickingACellChoosesItsDirection) {
    aloita_perus();
    struct Tapaus {
        Paikka ruutu;
        Sanan_suunta suunta;
    } tapaukset[] = {
        {{0, 1}, Sanan_suunta::Vaaka}, // only a word across
        {{1, 2}, Sanan_suunta::Pysty}, // only a word down
        {{1, 1}, Sanan_suunta::Vaaka}, // a crossing inside the word down
    };
    // The order of the cases matters: the crossing is clicked while HAUS is the current word, and
    // the click still turns the writing across.
    for (const auto& t : tapaukset) {
        peli.Hiiri_alas(t.ruutu);
        EXPECT_EQ(kursori(), t.ruutu);
        EXPECT_EQ(peli.Kirjoitussuunta(), t.suunta);
    }
    peli.Hiiri_alas(Paikka{0, 0}); // no letter: the cursor stays
    EXPECT_EQ(kursori(), (Paikka{1, 1}));
    // No cell at all, as for a point outside the grid, is handled like a cell without a letter.
    peli.Hiiri_alas(std::nullopt);
    EXPECT_EQ(kursori(), (Paikka{1, 1}));
}

TEST_F(Peli, AClickOnTheFirstCellOfAWordDownGoesDownUnlessThatWordIsSolved) {
    tiedot.Ristikkosanat = sanalista({{"Hase", "jänis"}, {"Haus", "talo"}});
    aloita(asettelu({{1, 1, 1, 2}, {2, 1, 1, 1}})); // both start at (0,0)
    peli.Hiiri_alas(Paikka{0, 0});
    EXPECT_EQ(peli.Kirjoitussuunta(), Sanan_suunta::Pysty);
    kirjoita("haus");
    enter();
    ASSERT_TRUE(peli.Sana_ratkaistu(1));
    ASSERT_FALSE(peli.Sana_ratkaistu(0));
    // The shared H is right for both words, but only HASE is still open, so the click now chooses
    // across where it chose down before.
    peli.Hiiri_alas(Paikka{0, 0});
    EXPECT_EQ(peli.Kirjoitussuunta(), Sanan_suunta::Vaaka);
}

TEST_F(Peli, HoverTexts) {
    tiedot.Ristikkosanat = sanalista({{"Haus", "talo"}, {"Hase", "jänis"}, {"Tee", "tee"}});
    aloita(asettelu({{1, 2, 1, 1}, {2, 1, 2, 2}, {3, 6, 2, 2}}));
    EXPECT_EQ(peli.Hiiri_liikkuu(Paikka{1, 2}), "Ratkaise kohta!"); // the current word
    EXPECT_EQ(peli.Hiiri_liikkuu(Paikka{5, 1}), "tee");
    tab(); // HASE current
    // A crossing asks to be solved as soon as one of its words is current; clues appear only for
    // cells outside the current word.
    EXPECT_EQ(peli.Hiiri_liikkuu(Paikka{1, 1}), "Ratkaise kohta!");
    tab(); // TEE current: the crossing shows both clues, the one down first
    EXPECT_EQ(peli.Hiiri_liikkuu(Paikka{1, 1}),
              "Pystysanan vihje: talo\r\n\r\nVaakasanan vihje: jänis");
    EXPECT_EQ(kursori(), (Paikka{5, 1})); // hovering moves nothing
    EXPECT_EQ(peli.Hiiri_liikkuu(Paikka{0, 0}), "");
    kirjoita("tee");
    enter();
    EXPECT_EQ(peli.Hiiri_liikkuu(Paikka{6, 1}),
              "Kuuntele ratkaistu kohta klikkaamalla sitä hiirellä.");
    // The same cell gave a text at the start of the test; with the setting at 0 hovering returns
    // nothing.
    startup::Konteksti().Käyttäjäasetukset.Painikevihjeet = 0;
    EXPECT_EQ(peli.Hiiri_liikkuu(Paikka{1, 2}), "");
}

TEST_F(Peli, ClicksPlayASolvedWordOnlyWhenTheyHitALetter) {
    aloita_perus();
    kirjoita("haus");
    enter();
    // Solving moved the cursor to HASE, so this click makes HAUS current again before its sound is
    // tested.
    peli.Hiiri_alas(Paikka{1, 2});
    ikkuna.soitetut.clear();
    peli.Klikkaus();
    EXPECT_EQ(ikkuna.soitetut, std::vector<std::int16_t>{30});
    // The cursor stays on HAUS, but the button went down off the letters, so neither the click nor
    // the double click that follows plays it.
    peli.Hiiri_alas(Paikka{0, 0}); // beside the letters
    peli.Klikkaus();
    peli.Kaksoisklikkaus();
    EXPECT_EQ(ikkuna.soitetut.size(), 1u);
    // A click on the clue line does not depend on where the button last hit the grid; it plays the
    // solved word of the clue.
    peli.Vihjeen_klikkaus();
    EXPECT_EQ(ikkuna.soitetut.size(), 2u);
}

} // namespace
