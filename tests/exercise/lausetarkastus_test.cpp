/*
 * Checks how a learner's sentence is compared with the right one, from single words up to whole
 * answers. Tarkista_lause returns the points and fills three outputs through its arguments: a code
 * for each character, the marked text and the number of missing words. The first tests pin exact
 * results for worked sentences, for single word pairs through Vertaa_sanat, and for the small text
 * routines. The last one feeds in random sentences and checks only what must hold for whatever
 * words come.
 */
#include "exercise/lausetarkastus.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

#include <utility>

using namespace exercise;

namespace {

// One sentence pair with its expected results. koodit and merkitty run side by side, one code per
// character with spaces kept, so "hab* " goes with "VVVP ". puuttuvat counts missing words, not
// stars: "Ich hab* * Buch " has two stars but one missing word.
struct Lausetapaus {
    const char* oikea;
    const char* oppilaan;
    int pisteet;
    const char* koodit;
    const char* merkitty;
    int puuttuvat;
};

class Lausetarkastus : public ::testing::Test {};

TEST_F(Lausetarkastus, WorkedSentenceCases) {
    // V marks a letter of a word in its place, K one of a word found elsewhere, P a wrong letter
    // or a star. In "das Buch habe ich" the last word gets PKK because i differs from I. The empty
    // answer scores -80, which is -20 for each of four missing words.
    const Lausetapaus tapaukset[] = {
        {"Ich habe das Buch", "Ich habe das Buch", 400, "VVV VVVV VVV VVVV ", "Ich habe das Buch ",
         0},
        {"Ich habe das Buch", "Ich hab Buch", 200, "VVV VVVP P KKKK ", "Ich hab* * Buch ", 1},
        {"Ich habe das Buch", "das Buch habe ich", 177, "KKK KKKK KKKK PKK ", "das Buch habe ich ",
         0},
        {"Ich habe das Buch", "", -80, "P P P P ", "* * * * ", 4},
        {"Ich habe das Buch", "Ich habe das rote Buch", 330, "VVV VVVV VVV PPPP KKKK ",
         "Ich habe das rote Buch ", 0},
        {"der Hund", "die Hunde", 96, "VPP VVVVP ", "die Hunde ", 0},
        {"Das ist gut", "Das ist gut.", 270, "VVV VVV VVVP ", "Das ist gut. ", 0},
        {"kommt", "komt", 52, "VVVPP ", "komt* ", 0},
        {"Er kommt", "Er  kommt ", 200, "VV VVVVV ", "Er kommt ", 0},
    };
    for (const auto& t : tapaukset) {
        QString koodit, merkitty;
        // No count can be -7, so a call that left the argument unset would show even where 0 is
        // expected.
        std::int16_t puuttuvat = -7;
        const auto p = Tarkista_lause(QString::fromUtf8(t.oikea), QString::fromUtf8(t.oppilaan),
                                      koodit, merkitty, puuttuvat);
        SCOPED_TRACE(std::string(t.oikea) + " / " + t.oppilaan);
        EXPECT_EQ(p, t.pisteet);
        EXPECT_EQ(koodit.toStdString(), t.koodit);
        EXPECT_EQ(merkitty.toStdString(), t.merkitty);
        EXPECT_EQ(puuttuvat, t.puuttuvat);
    }
}

TEST_F(Lausetarkastus, WordComparisonScoresAndColours) {
    const Sanavertailu muter = Vertaa_sanat("Mutter", "Muter", 3);
    EXPECT_EQ(muter.Pisteet, 400);
    // One colour per letter of the learner's word. M, u and t match in place; e and r stand one
    // place earlier than in Mutter and get Väri_muualla.
    EXPECT_EQ(muter.Kirjainvärikoodit,
              (std::vector<std::int32_t>{Väri_oikea, Väri_oikea, Väri_oikea, Väri_muualla,
                                         Väri_muualla}));

    EXPECT_EQ(Vertaa_sanat("Hund", "Hunde", 2).Pisteet, 390);
    const Sanavertailu xyz = Vertaa_sanat("abc", "xyz", 2);
    EXPECT_EQ(xyz.Pisteet, 0);
    EXPECT_EQ(xyz.Kirjainvärikoodit, (std::vector<std::int32_t>(3, Väri_väärä)));

    // An empty word compares to nothing and colours nothing.
    for (const auto& [oikea, oppilaan] : {std::pair{"", "xyz"}, std::pair{"Hund", ""}}) {
        const Sanavertailu tyhjä = Vertaa_sanat(oikea, oppilaan, 2);
        EXPECT_EQ(tyhjä.Pisteet, 0);
        EXPECT_TRUE(tyhjä.Kirjainvärikoodit.empty());
    }

    // Positional mode finds a shifted piece of a run.
    EXPECT_EQ(Vertaa_sanat("Mutter", "Muter", 1).Pisteet, 400);
}

TEST_F(Lausetarkastus, SeveralPlaceholdersStandBeforeTheirNextWord) {
    // Two missing words in a row and one further on.
    QString koodit, merkitty;
    std::int16_t puuttuvat = 0;
    Tarkista_lause("Ich habe heute das neue Buch", "Ich das Buch", koodit, merkitty, puuttuvat);
    // A placeholder goes before the next word that was found: habe and heute before das, neue
    // before Buch.
    EXPECT_EQ(merkitty, "Ich * * das * Buch ");
    EXPECT_EQ(puuttuvat, 3);
    Tarkista_lause("a b c d e", "a e", koodit, merkitty, puuttuvat);
    EXPECT_EQ(merkitty, "a * * * e ");
    // The e gets K because it is second in the answer and fifth in the right sentence. The three
    // stars put in before it do not count towards its place.
    EXPECT_EQ(koodit, "V P P P K ");
}

TEST_F(Lausetarkastus, BetterMatchTakesTheRightWordOnce) {
    // "Kaatzex" takes "Katze" first; "Katz" fits it better and moves in.
    // "Katzen" fits better still, but a right word keeps a single holder.
    QString koodit, merkitty;
    std::int16_t puuttuvat = 0;
    Tarkista_lause("Katze", "Kaatzex Katz", koodit, merkitty, puuttuvat);
    EXPECT_EQ(koodit, "PPPPPPP KKKK ");
    Tarkista_lause("Katze", "Kaatzex Katz Katzen", koodit, merkitty, puuttuvat);
    EXPECT_EQ(koodit, "PPPPPPP KKKK PPPPPP ");
    // The only right word has a holder, so nothing is missing and no placeholder appears.
    EXPECT_EQ(merkitty, "Kaatzex Katz Katzen ");
}

TEST_F(Lausetarkastus, TextRoutines) {
    EXPECT_EQ(Poista_kaikki_välimerkit("Ja, nein! Wer? So: ja; gut."), "Ja nein Wer So ja gut");
    EXPECT_EQ(Poista_merkki("a*b**c", "*"), "abc");
    EXPECT_EQ(Poista_merkki("abc", "*"), "abc");
    // The word goes in as given, beside the spaces already there, hence two spaces on each side.
    // Index 0 puts it first, and an index past the last word puts it at the end.
    EXPECT_EQ(Lisää_sana("Ich hab Buch", 2, " * "), "Ich hab  *  Buch");
    EXPECT_EQ(Lisää_sana("Ich Buch", 0, "* "), "* Ich Buch");
    EXPECT_EQ(Lisää_sana("Ich Buch", 5, "*"), "Ich Buch *");
    // The matches start at indexes 1 and 5. A limit of 2 takes in the first although it ends at
    // index 3.
    EXPECT_EQ(Laske_esiintymät("a * b * c", 2, " * "), 1);
    EXPECT_EQ(Laske_esiintymät("a * b * c", 9, " * "), 2);
    EXPECT_EQ(Laske_esiintymät("a * b * c", 0, " * "), 0);
}

TEST_F(Lausetarkastus, LongAnswersSumBeyondSixteenBits) {
    QString oikea;
    for (int i = 0; i < 400; ++i)
        oikea += QStringLiteral("Wort%1 ").arg(i);
    QString koodit, merkitty;
    std::int16_t puuttuvat = 0;
    // 400 right words at 100 points each make 40000, above the 32767 a signed 16-bit sum can hold.
    EXPECT_EQ(Tarkista_lause(oikea.trimmed(), oikea.trimmed(), koodit, merkitty, puuttuvat), 40000);
}

TEST_F(Lausetarkastus, RandomSentencesKeepTheirShape) {
    // Whatever the words, every student character gets one code and the
    // marked text keeps the student's words in order.
    QRandomGenerator rng(1234);
    // Near twins such as Hund and Hunde or Ich and ich make words compete for the same match.
    // Lengths run from 0 to 6, so empty sentences and repeated words come up too.
    const QStringList sanat{"der", "die", "das", "Hund", "Hunde", "ist",
                            "gut", "Ich", "ich", "x",    "ab"};
    for (int n = 0; n < 400; ++n) {
        QStringList o, s;
        for (int k = 0, m = static_cast<int>(rng.bounded(7)); k < m; ++k)
            o << sanat[rng.bounded(sanat.size())];
        for (int k = 0, m = static_cast<int>(rng.bounded(7)); k < m; ++k)
            s << sanat[rng.bounded(sanat.size())];
        QString koodit, merkitty;
        std::int16_t puuttuvat = 0;
        Tarkista_lause(o.join(u' '), s.join(u' '), koodit, merkitty, puuttuvat);
        ASSERT_EQ(koodit.size(), merkitty.size());
        QString ilman = merkitty;
        ilman.remove(u'*');
        EXPECT_EQ(ilman.simplified(), s.join(u' ').simplified());
        // A short word's star also ends in "* ", as in "hab* ", so the count may exceed the
        // missing words but never fall below them.
        EXPECT_EQ(merkitty.count(QStringLiteral("* ")) - 0 >= puuttuvat, true);
    }
}

} // namespace
