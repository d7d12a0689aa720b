/*
 * Lays words out by hand as {word number, column, row, direction}, with direction 2 across and 1
 * down, and checks the grid that comes of it. The word list goes into the fixture's tiedot first;
 * rakenna then makes the clue list and from it the cells, whose coordinates count from 0.
 * Lisää_indeksit numbers the letters still to be filled as items, and topic keys can be asked for
 * only after that, since they go by item number.
 */
#include "fixture.h"

#include "crossword/ruudukko.h"

using namespace crossword;
using crossword_tests::Ristikko;
using crossword_tests::sanalista;

namespace {

class Ruudukko : public Ristikko {
  protected:
    // The order is fixed: Rakenna_ruudukko is not given the layout s, so it can learn where the
    // words lie only from the clue list already in r.
    Ristikkoruudukko rakenna(const Sijoitetut_sanat& s) {
        Ristikkoruudukko r;
        Rakenna_vihjelista(r, s);
        Rakenna_ruudukko(r, tiedot);
        return r;
    }
    // The shown letters of a row of the grid, "." for a cell of no word.
    static QString rivi(const Ristikkoruudukko& r, int y, int leveys) {
        QString t;
        for (int x = 0; x < leveys; ++x)
            t += r(x, y).Kirjainruutu()
                     ? (r(x, y).Näytetty_kirjain.isEmpty() ? QStringLiteral("_")
                                                           : r(x, y).Näytetty_kirjain)
                     : QStringLiteral(".");
        return t;
    }
};

TEST_F(Ruudukko, TheClueListIsUpperCaseWithColumnsFromOne) {
    tiedot.Ristikkosanat = sanalista({{"Straße", "katu", 2, 30}, {"süß", "makea"}});
    // The leftmost column, 4, becomes 1, so columns drop by 3 and süß goes from 8 to 5. ß is
    // letter 5 of Straße and letter 3 of süß, which puts the crossing at column 5, row 3, or r(4,
    // 2), and leaves 6 + 3 - 1 = 8 cells.
    const Ristikkoruudukko r = rakenna(asettelu({{1, 4, 3, 2}, {2, 8, 1, 1}})); // crossing at ß
    EXPECT_EQ(r.Sanoja(), 2);
    const Vihjerivi& a = r.Vihjeet[0];
    // Full Unicode upper-casing would turn ß into SS and add a cell, so that the E after it moved
    // and the crossing no longer matched.
    EXPECT_EQ(a.Sana, "STRAßE"); // ß stays one letter
    EXPECT_EQ(a.Sarake, 1);
    EXPECT_EQ(a.Rivi, 3); // rows are not moved
    EXPECT_EQ(a.Suunta, Sanan_suunta::Vaaka);
    EXPECT_EQ(a.Vihje, "katu");
    EXPECT_EQ(a.Kuvanumero, 2);
    EXPECT_EQ(a.Äänenumero, 30);
    EXPECT_EQ(r.Vihjeet[1].Sana, "SÜß");
    EXPECT_EQ(r.Vihjeet[1].Sarake, 5);
    EXPECT_EQ(r.Vihjeet[1].Suunta, Sanan_suunta::Pysty);
    // Vihjeet has rows past the last word; an empty Sana marks this one as unused.
    EXPECT_TRUE(r.Vihjeet[2].Sana.isEmpty());
    EXPECT_EQ(r.Kirjainruutuja, 8);
    EXPECT_EQ(r(4, 2).Oikea_kirjain, "ß");
    EXPECT_EQ(r(4, 1).Oikea_kirjain, "Ü");
    EXPECT_EQ(r(3, 2).Oikea_kirjain, "A");
    EXPECT_EQ(r(5, 2).Oikea_kirjain, "E");
}

TEST_F(Ruudukko, OneWordAcrossIsFiveItemsFromLeftToRight) {
    tiedot.Ristikkosanat = sanalista({{"Tisch", "pöytä"}});
    Ristikkoruudukko r = rakenna(asettelu({{1, 1, 1, 2}}));
    EXPECT_EQ(r.Kirjainruutuja, 5);
    EXPECT_EQ(r.Ratkaistuja, 0);
    EXPECT_EQ(Lisää_indeksit(r), 5);
    for (int x = 0; x < 5; ++x) {
        // Item numbers start at 1, so 0 means no item, whereas Vaakasana is a row of the clue list
        // counted from 0 and needs Ei_sanaa for no word.
        EXPECT_EQ(r(x, 0).Vaakakohta, x + 1);
        EXPECT_EQ(r(x, 0).Pystykohta, 0);
        EXPECT_EQ(r(x, 0).Vaakasana, 0);
        EXPECT_EQ(r(x, 0).Pystysana, Ei_sanaa);
    }
    EXPECT_FALSE(r(5, 0).Kirjainruutu());
}

TEST_F(Ruudukko, SeparatorsAreShownSolvedAndNeverScored) {
    tiedot.Ristikkosanat =
        sanalista({{"zu Hause", "kotona"}, {"E-Mail", "sähköposti"}, {"und/oder", "ja/tai"}});
    Ristikkoruudukko r = rakenna(asettelu({{1, 1, 1, 2}, {2, 1, 3, 2}, {3, 1, 5, 2}}));
    EXPECT_EQ(rivi(r, 0, 9), "__ _____.");
    EXPECT_EQ(rivi(r, 2, 7), "_-____.");
    EXPECT_EQ(rivi(r, 4, 9), "___/____.");
    // Separators count as letter cells: 22 in all, of which the blank, the hyphen and the slash
    // start out solved, leaving 19 items.
    EXPECT_EQ(r.Kirjainruutuja, 8 + 6 + 8);
    EXPECT_EQ(r.Ratkaistuja, 3);
    const Ruutu& väli = r(2, 0);
    EXPECT_TRUE(väli.Valmis);
    EXPECT_EQ(väli.Tila, Kirjaintila::Oikein);
    EXPECT_EQ(väli.Oikea_kirjain, " ");
    EXPECT_EQ(Lisää_indeksit(r), 19);
    EXPECT_EQ(väli.Vaakakohta, 0);
    // Column by column: z E u, then u n, then M d, then H a.
    EXPECT_EQ(r(1, 2).Vaakakohta, 0); // the hyphen
    EXPECT_EQ(r(2, 2).Vaakakohta, 6);
    EXPECT_EQ(r(3, 0).Vaakakohta, 8);
}

TEST_F(Ruudukko, ACrossingIsOneCellWithTwoItemsTheWordAcrossFirst) {
    tiedot.Ristikkosanat = sanalista({{"Haus", "talo"}, {"Hase", "jänis"}});
    // Haus down in column 2 from row 1; Hase across row 2 from column 1 crossing at its A.
    Ristikkoruudukko r = rakenna(asettelu({{1, 2, 1, 1}, {2, 1, 2, 2}}));
    // 4 + 4 letters lie in 7 cells but give 8 items, since the shared A is numbered once for each
    // word.
    EXPECT_EQ(r.Kirjainruutuja, 7);
    EXPECT_EQ(r(1, 1).Oikea_kirjain, "A");
    EXPECT_EQ(r(1, 1).Vaakasana, 1);
    EXPECT_EQ(r(1, 1).Pystysana, 0);
    EXPECT_EQ(Lisää_indeksit(r), 8);
    // Column by column, each column from the top.
    EXPECT_EQ(r(0, 1).Vaakakohta, 1); // H of Hase
    EXPECT_EQ(r(1, 0).Pystykohta, 2); // H of Haus
    EXPECT_EQ(r(1, 1).Vaakakohta, 3); // the crossing: across first
    EXPECT_EQ(r(1, 1).Pystykohta, 4);
    EXPECT_EQ(r(1, 2).Pystykohta, 5);
    EXPECT_EQ(r(1, 3).Pystykohta, 6);
    EXPECT_EQ(r(2, 1).Vaakakohta, 7);
    EXPECT_EQ(r(3, 1).Vaakakohta, 8);
}

TEST_F(Ruudukko, LookAlikesShowTheLettersThatTellThemApart) {
    struct Tapaus {
        const char* mitä;
        // Only the first word is laid out. The others just stand in the list, where a word of the
        // same clue and length is enough to change what is shown.
        std::vector<crossword_tests::Sana> sanat;
        QString näkyy; // the first word's row
        int ratkaistuja;
    } tapaukset[] = {
        {"a partner with the same clue, no alternatives",
         {{"sechs", "kuusi"}, {"Tanne", "kuusi"}},
         "SECHS",
         5},
        {"alternatives differing in the third letter",
         {{"Haus", "talo", 0, 0, {"haus", "hais"}}},
         "__U_",
         1},
        {"an alternative without the first letter",
         {{"sechs", "kuusi", 0, 0, {"tanne"}}, {"Tanne", "kuusi", 0, 0, {"sechs"}}},
         "S____",
         1},
        {"a different clue", {{"sechs", "kuusi"}, {"Tanne", "kuusi (puu)"}}, "_____", 0},
        {"a different length", {{"sechs", "kuusi"}, {"Fichte", "kuusi"}}, "_____", 0},
    };
    for (const auto& t : tapaukset) {
        // Each case starts from a fresh list with its unused element 0; sanalista adds one too, so
        // only l[1] is taken over.
        tiedot.Ristikkosanat = {Ristikkosana{}};
        for (const auto& s : t.sanat) {
            auto l = sanalista({s});
            tiedot.Ristikkosanat.push_back(l[1]);
        }
        const Ristikkoruudukko r = rakenna(asettelu({{1, 1, 1, 2}}));
        EXPECT_EQ(rivi(r, 0, static_cast<int>(t.näkyy.size())), t.näkyy) << t.mitä;
        EXPECT_EQ(r.Ratkaistuja, t.ratkaistuja) << t.mitä;
    }
}

TEST_F(Ruudukko, APreFilledCrossingCountsOnce) {
    tiedot.Ristikkosanat = sanalista({{"sechs", "kuusi"}, {"Tanne", "kuusi"}, {"Hose", "housut"}});
    // SECHS across row 1; HOSE down column 4 through its H. SECHS is all shown.
    Ristikkoruudukko r = rakenna(asettelu({{1, 1, 1, 2}, {3, 4, 1, 1}}));
    // 5 + 4 letters share the H. The five shown letters of SECHS include it, which leaves 8 - 5 =
    // 3 items.
    EXPECT_EQ(r.Kirjainruutuja, 8);
    EXPECT_EQ(r.Ratkaistuja, 5);
    EXPECT_EQ(Lisää_indeksit(r), 3); // only the open letters of HOSE
    EXPECT_EQ(r(3, 0).Pystykohta, 0);
}

TEST_F(Ruudukko, ItemsTakeTheirWordsTopicOrTheExercises) {
    tiedot.Ristikon_aiheet = {{"1", "Substantiivit"}};
    tiedot.Ristikkosanat = sanalista({{"Haus", "talo", 0, 0, {}, {{"1.2", "Monikko"}}},
                                      {"Hase", "jänis", 0, 0, {}, {{"", ""}}}});
    Ristikkoruudukko r = rakenna(asettelu({{1, 2, 1, 1}, {2, 1, 2, 2}}));
    // The layout is that of the crossing test, so the items are numbered alike: 1 and 3 belong to
    // Hase, 2 and 4 to Haus.
    const int N = Lisää_indeksit(r);
    const std::vector<QString> K = Kohtien_aiheavaimet(r, tiedot, N);
    ASSERT_EQ(K.size(), 9u);
    EXPECT_EQ(K[0], "");
    EXPECT_EQ(K[1], "1");   // Hase: no topic of its own
    EXPECT_EQ(K[2], "1.2"); // Haus
    EXPECT_EQ(K[3], "1");   // the crossing, across
    EXPECT_EQ(K[4], "1.2"); // the crossing, down
}

TEST_F(Ruudukko, AWordsStateFollowsItsLetters) {
    tiedot.Ristikkosanat = sanalista({{"Hose", "housut"}, {"sechs", "kuusi", 0, 0, {"tanne"}}});
    Ristikkoruudukko r = rakenna(asettelu({{1, 1, 1, 2}, {2, 1, 3, 2}}));
    // In these checks 1 is a word with all letters right, 2 one with no letter touched or given,
    // and 3 covers the rest, a row without a word included.
    EXPECT_EQ(Sanan_ratkaisutila(r, 0), 2); // untouched
    EXPECT_EQ(Sanan_ratkaisutila(r, 1), 3); // untouched with a pre-filled letter
    EXPECT_EQ(Sanan_ratkaisutila(r, 5), 3); // an unused row
    for (int x = 0; x < 4; ++x)
        r(x, 0).Tila = Kirjaintila::Oikein;
    EXPECT_EQ(Sanan_ratkaisutila(r, 0), 1);
    r(2, 0).Tila = Kirjaintila::Väärin;
    EXPECT_EQ(Sanan_ratkaisutila(r, 0), 3);
    for (int x = 0; x < 5; ++x)
        r(x, 2).Tila = Kirjaintila::Oikein;
    EXPECT_EQ(Sanan_ratkaisutila(r, 1), 1);
}

} // namespace
