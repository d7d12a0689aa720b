/*
 * Turns topic index text and exclusion word text into lists and checks the lookups that depend on
 * them. Some tests hand text straight to the parsing functions, while others build a file from a
 * source through the fixture, load it from the Data folder and then look at Harjoitusten_tila().
 * Key lookup, topic counters and the skipping of leading words work on that shared state, so those
 * tests load first and query afterwards.
 */
#include "fixture.h"

#include "exercise/harjoitustila.h"
#include "media/merkkisiirto.h"
#include "platform/files.h"
#include "startup/apurutiinit.h"
#include "startup/konteksti.h"

using namespace exercise;
using exercise_tests::Asennus;
using testing_support::ProcessEnded;

namespace {

using Aiheet = Asennus;

// Reduces the entries to code and name pairs, so that one comparison covers length, order and
// content of a list.
std::vector<std::pair<QString, QString>> parit(const std::vector<Aihe>& lista) {
    std::vector<std::pair<QString, QString>> p;
    for (const Aihe& a : lista)
        p.emplace_back(a.koodi, a.nimi);
    return p;
}

TEST_F(Aiheet, IndexLinesBecomeEntriesInFileOrder) {
    // Four of the eight lines give no entry: the subtopic 1.1 with no main topic before it, the
    // line starting with a semicolon, the single word and the empty line. Blanks around code and
    // name are dropped, so "  12.3   Perfekti" becomes 12.3 and Perfekti.
    const QString teksti = QStringLiteral("1.1 Ennen pääaihetta\n"
                                          "; kommentti\n"
                                          "Yksisana\n"
                                          "\n"
                                          "12 Verbit  \n"
                                          "  12.3   Perfekti\n"
                                          "3 Prepositiot ja sijat \r\n"
                                          "3.1 Datiivi\r\n");
    // An empty entry stands at element 0, ahead of the four read from the text.
    const std::vector<std::pair<QString, QString>> odotettu = {{"", ""},
                                                               {"12", "Verbit"},
                                                               {"12.3", "Perfekti"},
                                                               {"3", "Prepositiot ja sijat"},
                                                               {"3.1", "Datiivi"}};
    EXPECT_EQ(parit(Lue_aiheluettelo_tekstistä(teksti)), odotettu);
    // CR LF and LF line ends give the same entries.
    QString crlf = teksti;
    // Going down to LF first keeps lines that already end in CR LF from getting a second CR.
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    EXPECT_EQ(parit(Lue_aiheluettelo_tekstistä(crlf)), odotettu);
}

TEST_F(Aiheet, OnlyBlanksAreTrimmedSoABlankBeforeCrStays) {
    // "Kertaus \r" keeps its blank once the CR is gone: a code with an empty
    // name. Without the CR the same line is one word and is skipped.
    const std::vector<std::pair<QString, QString>> odotettu = {{"", ""}, {"Kertaus", ""}};
    EXPECT_EQ(parit(Lue_aiheluettelo_tekstistä("Kertaus \r\n")), odotettu);
    // The one entry left is the empty element 0.
    EXPECT_EQ(parit(Lue_aiheluettelo_tekstistä("Kertaus \n")).size(), 1u);
}

TEST_F(Aiheet, IndexBuiltFromSourceResolvesKeys) {
    rakenna({{"index.txt", "; Aiheet\n2 Verbit\n2.2 Perfekti\n"}},
            {merkintä("topic-index", "index.txt", "Data/index.GER")});
    Lataa_aiheluettelo(startup::Konteksti().Ohjelma_asetukset.Data + "index.GER");
    // The empty element 0, then 2 and 2.2; the comment line adds nothing.
    ASSERT_EQ(Harjoitusten_tila().Aiheluettelo.size(), 3u);
    // The key matches although the index has no "#b": 2.2 stands at element 2. With true the
    // result holds that position, with false the name.
    EXPECT_EQ(std::get<std::int16_t>(Hae_aihe("2.2#b", true)), 2);
    EXPECT_EQ(std::get<QString>(Hae_aihe("2", false)), "Verbit");
    Alusta_aihelaskurit();
    // The counters follow the size of the index, element 0 included, so the index has to be loaded
    // before they are set up.
    EXPECT_EQ(exercise::Harjoitusten_tila().Aihelaskurit.size(), 3u);
}

TEST_F(Aiheet, MissingIndexEndsTheProgram) {
    // Nothing was built in this test, so the Data folder holds no index.
    EXPECT_THROW(Lataa_aiheluettelo(startup::Konteksti().Ohjelma_asetukset.Data + "index.GER"),
                 ProcessEnded);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(viestit.shown[0].text.contains("index.GER"));
    EXPECT_TRUE(viestit.shown[0].text.endsWith("Ohjelman suoritus lopetetaan."));
}

TEST_F(Aiheet, ExclusionWordsBuiltFromSourceAreSkipped) {
    rakenna({{"excl.txt", "Der\nEin paar\nZu\n"}},
            {merkintä("exclusion-words", "excl.txt", "Data/exclGER.qpz")});
    QByteArray tavut;
    ASSERT_TRUE(platform::readWholeFile(startup::Konteksti().Ohjelma_asetukset.Data + "exclGER.qpz",
                                        tavut));
    EXPECT_FALSE(tavut.contains("paar")); // stored shifted
    Lataa_poikkeussanat();
    // The words come back in lower case with a line break before the first and after the last, so
    // each one is enclosed by CR LF on both sides.
    EXPECT_EQ(Harjoitusten_tila().Poikkeussanat, "\r\nder\r\nein paar\r\nzu\r\n");
    EXPECT_EQ(Ohita_alkusanat("der Hund", 20), "Hund");
    // An entry may itself contain a blank: "ein paar" is in the list as a whole, and "ein" alone
    // is not.
    EXPECT_EQ(Ohita_alkusanat("ein paar Tage", 20), "Tage");
    EXPECT_EQ(Ohita_alkusanat("zu Hause", 20), "Hause");
}

TEST_F(Aiheet, ExclusionListKeepsALeadingCrAndIsEmptyWithoutAFile) {
    // A CR LF already in front is not doubled, and a list without one gets it, so both inputs end
    // up in the same form.
    EXPECT_EQ(Pura_poikkeussanat(media::Tee_merkkisiirto("\r\nAB", Poikkeussanojen_siirto)),
              "\r\nab");
    EXPECT_EQ(Pura_poikkeussanat(media::Tee_merkkisiirto("ab", Poikkeussanojen_siirto)), "\r\nab");
    EXPECT_EQ(Pura_poikkeussanat({}), "");
    // The old value shows that loading without a file clears the list instead of leaving it.
    // Unlike a missing index, this is no error and gives no message.
    Harjoitusten_tila().Poikkeussanat = "vanha";
    Lataa_poikkeussanat();
    EXPECT_EQ(Harjoitusten_tila().Poikkeussanat, "");
    EXPECT_TRUE(viestit.shown.empty());
}

} // namespace
