/*
 * Checks how a matching record becomes playable data, from single strings up to a whole exercise.
 * The first tests call the text functions directly, for the gapped sentence, the gap words and the
 * removal of a final mark. The later ones build records with aineisto and hand them to the loader
 * or to the checker that lists their problems. The loader also works on the scoring of the running
 * exercise, so its test sets that up first.
 */
#include "aineisto.h"

#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "matching/yhdistelykohdat.h"

#include <gtest/gtest.h>

using namespace matching;
using matching_tests::aineisto;
using matching_tests::Kohta;

namespace {

// Only the word is filled in, which is enough for building the gap words.
std::vector<Yhdistelyn_sanaosa> osat(const QStringList& sanat) {
    std::vector<Yhdistelyn_sanaosa> r;
    for (const QString& s : sanat)
        r.push_back({s, QString(), QString(), QString(), 0});
    return r;
}

// With two words and both markers present, the gap words begin with a blank if plain text comes
// before the first marker, as in " mit zur", and without one if the marker leads, as in "Am der".
// A lone word gets no blank even in mid-sentence: "Haus (1) und Baum (1)" gives "hier".
TEST(Yhdistelykohdat, TemplatesGiveTheGappedSentenceAndTheGapWords) {
    struct Tapaus {
        QString malli;
        QStringList sanat;
        QString aukkolause;
        QString aukkosanat;
    } tapaukset[] = {
        {"Ich fahre (1) dem Bus (2) Arbeit.",
         {"mit", "zur"},
         "Ich fahre _____ dem Bus _____ Arbeit.",
         " mit zur"},
        // Adjacent markers make one gap; the gap words hold both words.
        {"Wann (1) (2) heute?", {"kommst", "du"}, "Wann _____ heute?", " kommst du"},
        // A leading marker: no leading blank in the gap words.
        {"(1) Ende (2) Woche", {"Am", "der"}, "_____ Ende _____ Woche", "Am der"},
        {"(1) der Schule gehen", {"Nach"}, "_____ der Schule gehen", "Nach"},
        // A missing second marker: one gap, the second word alone.
        {"Ich wohne (1) Berlin.", {"in", "mit"}, "Ich wohne _____ Berlin.", "mit"},
        // Both markers leading and adjacent.
        {"(1) (2) mir sagen?", {"Kannst", "du"}, "_____ mir sagen?", "Kannst du"},
        // A marker used twice is replaced everywhere.
        {"Haus (1) und Baum (1)", {"hier"}, "Haus _____ und Baum _____", "hier"},
    };
    for (const Tapaus& t : tapaukset) {
        // The count passed is that of the words, not of the markers, so it can be larger than the
        // number of markers in the template.
        EXPECT_EQ(Muodosta_aukkolause(t.malli, static_cast<int>(t.sanat.size())), t.aukkolause)
            << t.malli.toStdString();
        EXPECT_EQ(Kokoa_aukkosanat(t.malli, osat(t.sanat)), t.aukkosanat) << t.malli.toStdString();
    }
}

TEST(Yhdistelykohdat, OneFinalPunctuationMarkIsRemovedFromTheCallersText) {
    struct Tapaus {
        QString teksti;
        QString tulos;
    } tapaukset[] = {{"Haus?", "Haus"}, {"Haus!?", "Haus!"}, {"Haus,", "Haus"}, {"Haus.", "Haus"},
                     {"", ""},          {"Haus;", "Haus;"}};
    // The function changes its argument in place and returns the same text, so each case works on
    // a copy and checks both. One call takes one mark: "Haus!?" keeps its "!". A semicolon stays,
    // and an empty text stays empty.
    for (const Tapaus& t : tapaukset) {
        QString muuttuja = t.teksti;
        EXPECT_EQ(Poista_loppumerkki(muuttuja), t.tulos);
        EXPECT_EQ(muuttuja, t.tulos);
    }
}

TEST(Yhdistelykohdat, PracticeModeKeepsThePracticeItemsAndWeighsThem) {
    Yhdistelytiedot y;
    exercise::Nykyinen_ajo().Pisteet.Alusta_pisteet(2, {QString(), QString(), QString()});
    // The middle item has both flags set to 1 and is the one that practice mode leaves out.
    const auto a = aineisto({{"A (1) b", {"x"}, "", "5"},
                             {"C (1) d", {"y"}, "", "0", 1, 1},
                             {"E (1) f", {"z"}, "", "-3"}});
    ASSERT_TRUE(Hae_yhdistelytehtävä(y, a, exercise::Nykyinen_ajo().Pisteet, 0));
    ASSERT_EQ(y.Yhdistelykohtien_määrä, 2);
    EXPECT_EQ(y.Yhdistelykohdat[1].Aukkosanat, "x");
    EXPECT_EQ(y.Yhdistelykohdat[1].Lauseen_ääni, 5);
    // The third item of the record is number 2 here: kept items are numbered without holes.
    EXPECT_EQ(y.Yhdistelykohdat[2].Aukkosanat, "z");
    EXPECT_EQ(y.Yhdistelykohdat[2].Lauseen_ääni, -3);
    EXPECT_EQ(y.Yhdistelykohdat[2].Sanaosat[0].Perusmuoto, "perus z");
    EXPECT_EQ(y.Yhdistelyn_aiheteksti, "Prepositiot");
    // Two kept items share the 100 points, 100 / 2 = 50 each.
    for (const exercise::KohtaTulos& t : exercise::Nykyinen_ajo().Pisteet.Kohtatulokset)
        EXPECT_FLOAT_EQ(t.Jäljellä_olevat_pisteet, 50.0f);
    // Test mode keeps every answerable item; another type is refused and emptied.
    EXPECT_TRUE(Hae_yhdistelytehtävä(y, a, exercise::Nykyinen_ajo().Pisteet, -1));
    EXPECT_EQ(y.Yhdistelykohtien_määrä, 2);
    EXPECT_FALSE(Hae_yhdistelytehtävä(y, aineisto({{"A (1)", {"x"}}}, "Ristikko"),
                                      exercise::Nykyinen_ajo().Pisteet, 0));
    // After a refusal only element 0 remains.
    EXPECT_EQ(y.Yhdistelykohdat.size(), 1u);
}

// Each faulty record breaks a single rule, because the test demands exactly one problem and then
// looks for a part of its text. Blanks around a sound number are accepted, as in " 7 ", but an
// empty number is not.
TEST(Yhdistelykohdat, ARecordTheWindowCouldNotPlayIsRefused) {
    struct Tapaus {
        const char* mitä;
        exercise::Harjoitusaineisto a;
        QString ongelma; // a part of the one problem expected; empty for none
    } tapaukset[] = {
        {"playable", aineisto({{"A (1) b (2)", {"x", "y"}, "", " 7 "}}), ""},
        {"another type", aineisto({{"A (1)", {"x"}}}, "Osuma"), "not \"yhdistely\""},
        {"no practice item", aineisto({{"A (1)", {"x"}, "", "0", 1, 1}}), "no item to play"},
        {"flags disagree", aineisto({{"A (1)", {"x"}}, {"B (1)", {"y"}, "", "0", 1, 0}}),
         "item 2: the test flag"},
        {"sound number not a number", aineisto({{"A (1)", {"x"}, "", "12a"}}), "\"12a\""},
        {"empty sound number", aineisto({{"A (1)", {"x"}, "", ""}}), "sound number \"\""},
        {"template without its marker", aineisto({{"A (1) b", {"x", "y"}}}), "no marker (2)"},
        {"no word part", aineisto({{"A b", {}}}), "no word part"},
    };
    for (const Tapaus& t : tapaukset) {
        const QStringList ongelmat = Tarkista_yhdistelyaineisto(t.a);
        if (t.ongelma.isEmpty()) {
            EXPECT_TRUE(ongelmat.isEmpty()) << t.mitä << ": " << ongelmat.join("; ").toStdString();
        } else {
            ASSERT_EQ(ongelmat.size(), 1) << t.mitä << ": " << ongelmat.join("; ").toStdString();
            EXPECT_TRUE(ongelmat[0].contains(t.ongelma))
                << t.mitä << ": " << ongelmat[0].toStdString();
        }
    }
    // A word part's number is checked too.
    auto a = aineisto({{"A (1)", {"x"}}});
    // Kohdat counts its items from 1 but Sanaosat its words from 0, so this is the first word of
    // the first item.
    a.Kohdat[1].Sanaosat[0].Äänenumero = QStringLiteral("x1");
    EXPECT_EQ(Tarkista_yhdistelyaineisto(a).size(), 1);
}

} // namespace
