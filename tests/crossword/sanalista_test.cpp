/*
 * Reads an exercise built in memory into the crossword's word list and checks what arrives, then
 * tests two text functions on single words. kohta makes one item, aineisto gathers one for each
 * test mark, and Lue_ristikkoharjoitus filters and copies them into the fixture's tiedot. Element
 * 0 of the items, the words and a word's alternatives is a placeholder. Some tests read more than
 * once into the same tiedot, so a read has to replace what the one before it left.
 */
#include "fixture.h"

using namespace crossword;
using crossword_tests::Ristikko;

namespace {

exercise::HarjoitusKohta kohta(const QString& sana, std::int16_t testi) {
    exercise::HarjoitusKohta k;
    // Each field gets a text of its own so that a swapped copy shows. The sound text starts with a
    // blank and holds a fraction to try the number reading.
    k.Sanaosat.push_back({sana, QStringLiteral("vihje 2"), QStringLiteral("lisä 3"),
                          QStringLiteral(" 12.6 ääni"), QStringLiteral("perus 5"), 0});
    k.Suomennos = QStringLiteral("suomeksi ") + sana;
    k.Testikohta = testi;
    k.Kuvanumero = 4;
    k.Vaihtoehdot = {{QString(), 0}, {QStringLiteral("maus"), 9}};
    k.Aiheet = {{QStringLiteral("1.2"), QStringLiteral("Monikko")}};
    return k;
}

exercise::Harjoitusaineisto aineisto(std::vector<std::int16_t> merkit) {
    exercise::Harjoitusaineisto a;
    a.Tyyppi = QStringLiteral("Ristikko");
    a.Aiheteksti = QStringLiteral("Ruoka");
    a.Asetteluteksti = QStringLiteral(";X;;1;1;2;;0\n");
    a.Aiheet = {{QStringLiteral("1"), QStringLiteral("Substantiivit")}};
    a.Kohdat.emplace_back(); // element 0 is never a word
    for (size_t i = 0; i < merkit.size(); ++i)
        a.Kohdat.push_back(kohta(QStringLiteral("w%1").arg(i + 1), merkit[i]));
    return a;
}

QStringList sanat(const crossword::Ristikon_tiedot& tiedot) {
    QStringList s;
    for (size_t i = 1; i < tiedot.Ristikkosanat.size(); ++i)
        s << tiedot.Ristikkosanat[i].Sana;
    return s;
}

TEST_F(Ristikko, TheFilterKeepsPracticeOrTestItems) {
    // The marks of w1 to w5. 2 and -1 are neither 0 nor 1, so both filters keep w3 and w4.
    const std::vector<std::int16_t> merkit = {0, 1, 2, -1, 0};
    struct Tapaus {
        std::int16_t suodin;
        QStringList sanat;
    } tapaukset[] = {
        {0, {"w1", "w3", "w4", "w5"}}, // practice: all but the items marked 1
        {-1, {"w2", "w3", "w4"}},      // test: all but the items marked 0
        {5, {"w1", "w2", "w3", "w4", "w5"}},
    };
    // Kept words close ranks: with filter 0, w3 becomes element 2, so a word's place is not its
    // item number.
    for (const auto& t : tapaukset) {
        EXPECT_TRUE(Lue_ristikkoharjoitus(tiedot, aineisto(merkit), t.suodin));
        EXPECT_EQ(sanat(tiedot), t.sanat) << "filter " << t.suodin;
        EXPECT_TRUE(tiedot.Ristikkosanat[0].Sana.isEmpty());
    }
}

TEST_F(Ristikko, AWordTakesItsFieldsFromWordPartZeroAndTheItem) {
    ASSERT_TRUE(Lue_ristikkoharjoitus(tiedot, aineisto({0}), 0));
    const Ristikkosana& s = tiedot.Ristikkosanat.at(1);
    EXPECT_EQ(s.Sana, "w1");
    EXPECT_EQ(s.Vihje, "suomeksi w1");
    EXPECT_EQ(s.Inforivin_lisävihje, "vihje 2");
    EXPECT_EQ(s.Apunäytön_lisävihje, "lisä 3");
    EXPECT_EQ(s.Sanakirjavihje, "perus 5");
    EXPECT_EQ(s.Äänenumero, 13); // the leading number, rounded
    EXPECT_EQ(s.Kuvanumero, 4);
    ASSERT_EQ(s.Vaihtoehdot.size(), 2u);
    EXPECT_EQ(s.Vaihtoehdot[1].Vaihtoehtoteksti, "maus");
    EXPECT_EQ(s.Vaihtoehdot[1].Vaihtoehdon_ääni, 9);
    EXPECT_EQ(tiedot.Ristikon_aihe, "Ruoka");
    EXPECT_EQ(tiedot.Tallennettu_asettelu, ";X;;1;1;2;;0\n");
    ASSERT_EQ(tiedot.Ristikon_aiheet.size(), 1u);
    EXPECT_EQ(tiedot.Ristikon_aiheet[0].Avain, "1");
}

TEST_F(Ristikko, AnotherTypeEmptiesTheListsAndFails) {
    ASSERT_TRUE(Lue_ristikkoharjoitus(tiedot, aineisto({0, 0}), 0));
    exercise::Harjoitusaineisto muu = aineisto({0});
    muu.Tyyppi = QStringLiteral("yhdistely");
    // The list held two words from the first read; the refusal leaves only element 0, so no word
    // of the old exercise can be laid out.
    EXPECT_FALSE(Lue_ristikkoharjoitus(tiedot, muu, 0));
    EXPECT_EQ(tiedot.Ristikkosanat.size(), 1u);
    EXPECT_EQ(tiedot.Ristikon_aiheet.size(), 1u);
    EXPECT_TRUE(tiedot.Tallennettu_asettelu.isEmpty());
    EXPECT_TRUE(tiedot.Ristikon_aihe.isEmpty());
}

TEST_F(Ristikko, OnlyTestItemsGiveAnEmptyPracticeList) {
    // Success says that the type was right, not that there is a word; a caller that needs one has
    // to look at the size.
    EXPECT_TRUE(Lue_ristikkoharjoitus(tiedot, aineisto({1, 1}), 0));
    EXPECT_EQ(tiedot.Ristikkosanat.size(), 1u);
}

TEST_F(Ristikko, AnItemWithoutAWordPartGivesAWordWithoutLetters) {
    exercise::Harjoitusaineisto a = aineisto({0});
    a.Kohdat[1].Sanaosat.clear();
    ASSERT_TRUE(Lue_ristikkoharjoitus(tiedot, a, 0));
    EXPECT_TRUE(tiedot.Ristikkosanat.at(1).Sana.isEmpty());
    EXPECT_EQ(tiedot.Ristikkosanat.at(1).Vihje, "suomeksi w1");
}

TEST_F(Ristikko, TheLaidOutWordIsTrimmedAndCutBeforeANote) {
    // The text is cut at the first "(" and trimmed: "gehen (ging)" leaves "gehen " and then
    // "gehen". A blank inside the word stays, and so does the case of the letters.
    const std::pair<QString, QString> tapaukset[] = {
        {"gehen (ging)", "gehen"}, {"  Haus ", "Haus"}, {"zu Hause", "zu Hause"}, {"(nur)", ""},
        {"Straße", "Straße"},      {"a (b) (c)", "a"},
    };
    for (const auto& [sana, odotettu] : tapaukset)
        EXPECT_EQ(Ristikon_sana(sana), odotettu) << sana.toStdString();
}

TEST_F(Ristikko, LookAlikePatternMarksTheLettersThatTellTheWordApart) {
    struct Tapaus {
        std::vector<QString> vaihtoehdot; // element 0 first
        QString teksti;
        // At most one * stands in a pattern, at the first letter that tells the word apart: TANNE
        // and sechs agree in no place, yet only the T is starred. The other letters are upper-case
        // when some letter is found at its place in no alternative, as with maus for HAUS, and
        // lower-case when each is found in one, as with haus and hais.
        QString kuvio;
    } tapaukset[] = {
        {{"", "maus"}, "HAUS", "*AUS"},         // no alternative has h first
        {{"", "haus", "hais"}, "HAUS", "ha*s"}, // every letter somewhere; hais differs at 3
        {{"", "sechs"}, "TANNE", "*ANNE"},
        {{"", ""}, "HAUS", ""},                // an empty first alternative: no pattern
        {{""}, "HAUS", ""},                    // no alternative at all
        {{}, "HAUS", ""},                      // not even element 0
        {{"", "ha"}, "HAUS", "HA*S"},          // a shorter alternative has no letter there
        {{"", "strasse"}, "STRAßE", "STRA*E"}, // ß is one letter
        {{"", "straße"}, "STRAßE", "straße"},  // nothing to tell apart
    };
    for (const auto& t : tapaukset) {
        // A fresh word 1 for each case; otherwise the alternatives of the case before would still
        // be in its list.
        tiedot.Ristikkosanat.assign(2, {});
        for (const QString& v : t.vaihtoehdot)
            tiedot.Ristikkosanat[1].Vaihtoehdot.push_back({v, 0});
        EXPECT_EQ(Homonyymikuvio(tiedot, 1, t.teksti), t.kuvio) << t.teksti.toStdString();
    }
    EXPECT_EQ(Homonyymikuvio(tiedot, 7, QStringLiteral("HAUS")), ""); // no such word
}

} // namespace
