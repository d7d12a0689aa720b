// The dictation round: the list kept for the mode, shuffled, and the first
// rows of at most 18 words or 9 sentences, with their scoring keys.
#include "fixture.h"

#include "exercise/nykyinen_harjoitus.h"
#include "platform/clock.h"
#include "testing.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <QSet>
#include <gtest/gtest.h>

using namespace dictation;
using namespace dictation_tests;

namespace {

// The program's conversion of the loaded exercise in practice mode.
Sanelumuunnos hae(Sanelun_tiedot& s) {
    // Reads the exercise that Lataa last stored in the shared running state, so Lataa must come
    // first. The result fills the caller's s, which several tests hand in again for the next
    // exercise.
    return Hae_sanelutehtävä(s, exercise::Nykyinen_ajo().Ladattu_harjoitus, 0, Fonttimitta);
}

// The words are numbered from 1, so no two texts are alike; the shuffle test counts distinct texts
// and depends on that.
QJsonArray sanat(int n, int testi = 0) {
    QJsonArray a;
    for (int i = 1; i <= n; ++i)
        a.append(Sana(QStringLiteral("Wort%1").arg(i), {}, testi));
    return a;
}

TEST(Sanelukierros, KindsAndSizes) {
    struct Tapaus {
        const char* tyyppi;
        const char* alatyyppi;
        int kohtia;
        Sanelumuunnos tulos;
        int rivejä;
        std::int16_t sanelutyyppi;
        std::int16_t tehtävälaji;
    };
    // The sizes sit on both sides of the limits: 20 words are cut to 18 rows and 12 sentences to
    // 9, while 5 of either kind all fit. The mixed-case spellings check that type and subtype are
    // matched without regard to case.
    const Tapaus tapaukset[] = {
        {"sanelu", "sanasanelu", 5, Sanelumuunnos::Muunnettu, 5, 1, 15},
        {"Sanelu", "", 20, Sanelumuunnos::Muunnettu, 18, 1, 15}, // any other subtype: words
        {"sanelu", "lausesanelu", 5, Sanelumuunnos::Muunnettu, 5, 2, 16},
        {"sanelu", "LauseSanelu", 12, Sanelumuunnos::Muunnettu, 9, 2, 16},
        {"sanelu", "sanasanelu", 1, Sanelumuunnos::Muunnettu, 1, 1, 15},
        {"sijoittelu", "sanasijoittelu", 3, Sanelumuunnos::Ei_sanelu, 0, 0, 0},
        {"sanelu", "sanasanelu", 0, Sanelumuunnos::Tyhjä, 0, 1, 15},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.alatyyppi) + " " + std::to_string(t.kohtia));
        Sanelun_tiedot s;
        QJsonArray kohdat;
        // The items must have the shape that the subtype asks for, so the choice ignores case as
        // well: "LauseSanelu" gets sentences, and the empty subtype gets words.
        for (int i = 1; i <= t.kohtia; ++i)
            kohdat.append(QString(t.alatyyppi).toLower() == "lausesanelu"
                              ? Lause(QStringLiteral("Satz %1.").arg(i))
                              : Sana(QStringLiteral("Wort%1").arg(i)));
        Lataa(Sanelu(t.alatyyppi, kohdat, t.tyyppi));
        EXPECT_EQ(hae(s), t.tulos);
        EXPECT_EQ(s.Kierroksen_koko, t.rivejä);
        // Without a round there are no rows to index, so the type and task kind columns are
        // compared for converted exercises alone.
        if (t.tulos != Sanelumuunnos::Muunnettu) continue;
        ASSERT_EQ(static_cast<int>(s.Sanelukierros.size()), t.rivejä);
        EXPECT_EQ(s.Sanelutyyppi, t.sanelutyyppi);
        EXPECT_EQ(s.Tehtävälaji, t.tehtävälaji);
        // The list keeps the items that did not fit in the round, plus the blank element 0: 20
        // words give 21 elements but 18 rows.
        EXPECT_EQ(static_cast<int>(s.Sanelulista.size()), t.kohtia + 1);
        EXPECT_TRUE(s.Sanelulista[0].Oikea_teksti.isEmpty());
        // The rows take the list in its shuffled order.
        for (int r = 0; r < t.rivejä; ++r) {
            const Sanelurivi& rivi = s.Sanelukierros[static_cast<size_t>(r)];
            // Row r takes list element r + 1, because element 0 is the blank one.
            EXPECT_EQ(rivi.Kohdan_indeksi, r + 1);
            EXPECT_EQ(rivi.Oikea_teksti,
                      s.Sanelulista[static_cast<size_t>(r + 1)].Oikea_teksti.trimmed());
        }
    }
}

TEST(Sanelukierros, RowsAreTrimmedAndKeepTheItemsFields) {
    Sanelun_tiedot s;
    QJsonObject sana = Sana(QStringLiteral("  Straße "), {QStringLiteral("Strasse")});
    // Replaces the translation made by Sana, to have blanks at both ends of this field too.
    sana["suomennos"] = " katu ";
    Lataa(Sanelu("sanasanelu", {sana}));
    ASSERT_EQ(hae(s), Sanelumuunnos::Muunnettu);
    const Sanelurivi& r = s.Sanelukierros[0];
    EXPECT_EQ(r.Oikea_teksti, QStringLiteral("Straße"));
    EXPECT_EQ(r.Hakusana, QStringLiteral("katu"));
    // Sana puts "vihje " before the untrimmed word, which makes three blanks in the middle.
    // Trimming takes the one at the end and leaves those inside.
    EXPECT_EQ(r.Vihje, QStringLiteral("vihje   Straße"));
    EXPECT_EQ(r.Äänenumero, 3);
    EXPECT_EQ(r.Kuvanumero, 2);
    // The item keeps its text as it is and its alternatives.
    EXPECT_EQ(s.Sanelulista[1].Oikea_teksti, QStringLiteral("  Straße "));
    // One alternative gives two entries, since Sana puts an empty entry 0 before it.
    ASSERT_EQ(s.Sanelulista[1].Vaihtoehdot.size(), 2u);
    EXPECT_EQ(s.Sanelulista[1].Vaihtoehdot[1].Vastaus, QStringLiteral("Strasse"));
    EXPECT_EQ(s.Levein_teksti, QStringLiteral("Straße"));
}

TEST(Sanelukierros, TestItemsAreLeftOutAndAnEmptyFirstRowGivesWay) {
    Sanelun_tiedot s;
    QJsonArray kohdat{Sana("eins"), Sana("zwei", {}, 1), Sana("drei")};
    Lataa(Sanelu("sanasanelu", kohdat));
    platform::rng().seed(7);
    ASSERT_EQ(hae(s), Sanelumuunnos::Muunnettu);
    // Element 0, "eins" and "drei".
    EXPECT_EQ(s.Sanelulista.size(), 3u); // the test item is not kept
    EXPECT_EQ(s.Kierroksen_koko, 2);

    // Only test items: nothing to dictate.
    Lataa(Sanelu("sanasanelu", sanat(3, 1)));
    // The same s still holds the round of two rows from above, so this also checks that an
    // exercise with nothing to dictate sets the size back to 0.
    EXPECT_EQ(hae(s), Sanelumuunnos::Tyhjä);
    EXPECT_EQ(s.Kierroksen_koko, 0);
}

// A row without a right text could never be solved and the round never end:
// such an exercise is refused at load, wherever the shuffle would put the
// item, and by the data builder, with a message that names the item.
TEST(Sanelukierros, AnItemWithoutARightTextIsRefusedAtLoadAndByTheBuilder) {
    Sanelun_tiedot s;
    const struct {
        const char* nimi;
        QJsonObject harjoitus;
        // Positions in the exercise's own order, counted from 1. A test item counts too, although
        // it would never reach a round.
        std::vector<int> tyhjät;
    } tapaukset[] = {
        {"a blank word", Sanelu("sanasanelu", QJsonArray{Sana(" "), Sana("vier")}), {1}},
        {"an empty sentence late",
         Sanelu("lausesanelu", QJsonArray{Lause("Ich gehe."), Lause("Du gehst."), Lause("")}),
         {3}},
        {"an empty test item",
         Sanelu("sanasanelu", QJsonArray{Sana("eins"), Sana("", {}, 1)}),
         {2}},
        {"all answered", Sanelu("lausesanelu", QJsonArray{Lause("Ich gehe.")}), {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Lataa(t.harjoitus);
        EXPECT_EQ(Vastauksettomat_sanelukohdat(exercise::Nykyinen_ajo().Ladattu_harjoitus),
                  t.tyhjät);
        // The refusal must not depend on where the shuffle puts the blank item, so several seeds
        // have to give the same result.
        for (std::uint32_t siemen = 1; siemen <= 4; ++siemen) {
            platform::rng().seed(siemen);
            EXPECT_EQ(hae(s),
                      t.tyhjät.empty() ? Sanelumuunnos::Muunnettu : Sanelumuunnos::Ei_vastausta);
        }
        if (!t.tyhjät.empty()) {
            EXPECT_TRUE(
                Vastauksettomien_ilmoitus(t.tyhjät).contains(QString::number(t.tyhjät.front())));
        }

        QTemporaryDir lähde, kohde;
        // The builder gets the same JSON as the loader did, through a source folder with a
        // manifest that names the one exercise. New folders for every case keep an earlier build
        // out of the result.
        testing_support::writeFile(lähde.filePath("h.json"), QJsonDocument(t.harjoitus).toJson());
        testing_support::writeFile(
            lähde.filePath("rakenna.json"),
            R"({"files":[{"kind":"exercise","source":"h.json","target":"GER004.eat"}]})");
        if (t.tyhjät.empty())
            EXPECT_NO_THROW(builder::buildCourse(lähde.path(), kohde.path()));
        else
            EXPECT_THROW(builder::buildCourse(lähde.path(), kohde.path()), builder::BuildError);
    }
}

TEST(Sekoita_sanelut, APermutationOfTheItemsWithElementZeroInPlace) {
    Sanelun_tiedot s;
    Lataa(Sanelu("sanasanelu", sanat(6)));
    QSet<QString> ensimmäiset;
    // Fixed seeds make the outcome repeatable. With a fair shuffle a given item would miss first
    // place 60 times running with a chance of (5/6)^60, about 0.00002.
    for (std::uint32_t siemen = 1; siemen <= 60; ++siemen) {
        platform::rng().seed(siemen);
        ASSERT_EQ(hae(s), Sanelumuunnos::Muunnettu);
        QSet<QString> kaikki;
        for (size_t i = 1; i < s.Sanelulista.size(); ++i)
            kaikki.insert(s.Sanelulista[i].Oikea_teksti);
        // A set drops duplicates, so an item overwritten by another during the shuffle would leave
        // fewer than 6 texts.
        EXPECT_EQ(kaikki.size(), 6);
        EXPECT_TRUE(s.Sanelulista[0].Oikea_teksti.isEmpty());
        ensimmäiset.insert(s.Sanelulista[1].Oikea_teksti);
    }
    // Every item comes first in some order.
    EXPECT_EQ(ensimmäiset.size(), 6);

    // With a single item there is nothing to swap, and it must stay at element 1.
    Lataa(Sanelu("sanasanelu", sanat(1)));
    ASSERT_EQ(hae(s), Sanelumuunnos::Muunnettu);
    EXPECT_EQ(s.Sanelulista[1].Oikea_teksti, QStringLiteral("Wort1"));
}

TEST(Sanelukierros, ScoringKeysAndTheLongestAnswer) {
    Sanelun_tiedot s;
    QJsonArray kohdat{Sana("eins", {}, 0, "2.2"), Sana("zwei"),
                      Sana("drei", {QStringLiteral("dreiundzwanzig")})};
    Lataa(Sanelu("sanasanelu", kohdat));
    ASSERT_EQ(hae(s), Sanelumuunnos::Muunnettu);
    const std::vector<QString> avaimet = Kierroksen_aiheavaimet(s);
    // Three rows with an empty key at either end; Rivin_tulos gives the place of a row's key
    // between them.
    ASSERT_EQ(avaimet.size(), 5u);
    EXPECT_TRUE(avaimet.front().isEmpty());
    EXPECT_TRUE(avaimet.back().isEmpty());
    for (int r = 0; r < 3; ++r) {
        // The rows come shuffled, so the expected key is chosen by the row's word and not by its
        // number.
        const QString& sana = s.Sanelukierros[static_cast<size_t>(r)].Oikea_teksti;
        // An item without a topic of its own takes the exercise's.
        EXPECT_EQ(avaimet[static_cast<size_t>(Rivin_tulos(r))],
                  sana == "eins" ? QStringLiteral("2.2") : QStringLiteral("2.1"));
    }
    // The longest answer is an alternative: 14 characters, against 4 in the right text "drei".
    EXPECT_EQ(Pisin_vastaus(s), QStringLiteral("dreiundzwanzig").size());
}

} // namespace
