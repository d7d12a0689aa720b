// The hit exercise's data: the list, the slots in play, their score weights,
// and the exercises refused at load.
#include "osuma_fixture.h"

#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "platform/cp1252.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace matching;
using namespace osuma_tests;

// The helper lue passes a shuffle that does nothing, so slot i holds list element i + 1: slot 2
// shows "Sana3" with sound 100 + 3 = 103. The list has six elements for five items because element
// 0 is an empty placeholder.
TEST(Osumalista, WordItemsFillSlotsInListOrderWithTheirFieldsAndStateZero) {
    Osumatiedot tiedot;
    ASSERT_EQ(lue(tiedot, sanoja(5)), Osumalistan_tulos::Luettu);
    ASSERT_EQ(tiedot.Osumapaikkoja, 5);
    ASSERT_EQ(tiedot.Osumalista.size(), 6u);
    EXPECT_TRUE(tiedot.Osumalista[0].Teksti.isEmpty());
    const Osumapaikka& p = tiedot.Osumapaikat[2];
    EXPECT_EQ(p.Listaindeksi, 3);
    EXPECT_EQ(p.Teksti, QStringLiteral("Sana3"));
    EXPECT_EQ(p.Kuvanumero, 3);
    EXPECT_EQ(p.Äänenumero, 103);
    EXPECT_EQ(p.Vihjeteksti, QStringLiteral("vihje Sana3"));
    EXPECT_EQ(p.Hakuvihje1, QStringLiteral("fi Sana3"));
    EXPECT_EQ(p.Hakuvihje2, QStringLiteral("perus Sana3"));
    EXPECT_EQ(p.Tila, Piilossa);
    // The slots count from 0, so five items fill 0 to 4 and slot 5 must still be blank.
    EXPECT_TRUE(tiedot.Osumapaikat[5].Teksti.isEmpty());
    EXPECT_EQ(tiedot.Osuman_aiheteksti, QStringLiteral("Substantiivit"));
}

TEST(Osumalista, SentenceSubtypeTakesTheItemsSentenceFieldsWhateverTheCase) {
    Osumatiedot tiedot;
    // The type is written in capitals to show that its case does not matter. Four items are used
    // because an exercise with fewer playable ones is refused.
    ASSERT_EQ(lue(tiedot, osumaharjoitus({{"Ich gehe.", 1, "7"},
                                          {"Du gehst.", 2, "8"},
                                          {"Er geht.", 3, "9"},
                                          {"Wir gehen.", 4, "10"}},
                                         true, QStringLiteral("OSUMA"))),
              Osumalistan_tulos::Luettu);
    EXPECT_EQ(tiedot.Osumapaikat[0].Teksti, QStringLiteral("Ich gehe."));
    EXPECT_EQ(tiedot.Osumapaikat[0].Äänenumero, 7);
    EXPECT_EQ(tiedot.Osumapaikat[0].Vihjeteksti, QStringLiteral("lausevihje Ich gehe."));
    // The second hint comes from a word's base form, and these sentence items have no word parts
    // to supply one.
    EXPECT_TRUE(tiedot.Osumapaikat[0].Hakuvihje2.isEmpty());
}

// Texts are compared without regard to case or surrounding blanks, and the first of two alike
// items wins. " hund " falls to the text of "Hund" and "Katze" to its picture 1, which leaves
// Hund, Maus, Haus and Baum for the slots.
TEST(Osumalista, DuplicateTextsOrPicturesAreListedButNotPlayed) {
    Osumatiedot tiedot;
    ASSERT_EQ(lue(tiedot, osumaharjoitus({{"Hund", 1},
                                          {" hund ", 2}, // the same text, other case and blanks
                                          {"Katze", 1},  // the same picture
                                          {"Maus", 3},
                                          {"Haus", 4},
                                          {"Baum", 5}})),
              Osumalistan_tulos::Luettu);
    // All six items are listed, plus element 0; only the slots leave the duplicates out.
    EXPECT_EQ(tiedot.Osumalista.size(), 7u);
    EXPECT_EQ(tiedot.Osumapaikkoja, 4);
    // Slot 1 goes to the fourth item, so a skipped duplicate leaves no empty slot behind.
    EXPECT_EQ(tiedot.Osumapaikat[1].Teksti, QStringLiteral("Maus"));
}

TEST(Osumalista, PracticeFlagsChooseWhatIsListedAndPlayed) {
    Osumatiedot tiedot;
    // Flag 1 is left out, flag 0 played, any other flag listed but never played.
    ASSERT_EQ(lue(tiedot, osumaharjoitus({{"A", 1, "0", 0},
                                          {"B", 2, "0", 1},
                                          {"C", 3, "0", 2},
                                          {"D", 4, "0", 0},
                                          {"E", 5, "0", 0},
                                          {"F", 6, "0", 0}})),
              Osumalistan_tulos::Luettu);
    EXPECT_EQ(tiedot.Osumalista.size(), 6u); // element 0 and A, C, D, E, F
    // A, D, E and F play. C is in the list but takes no slot, so list size and slot count must not
    // be used for one another.
    EXPECT_EQ(tiedot.Osumapaikkoja, 4);
}

TEST(Osumalista, OnlyTheItemsInPlayShareThePoints) {
    Osumatiedot tiedot;
    ASSERT_EQ(lue(tiedot, sanoja(20)), Osumalistan_tulos::Luettu);
    EXPECT_EQ(tiedot.Osumapaikkoja, 15);
    const auto& t = exercise::Nykyinen_ajo().Pisteet.Kohtatulokset;
    // One result for each of the 20 listed items and one for element 0.
    ASSERT_EQ(t.size(), 21u);
    const float arvo = 100.0f / 15;
    EXPECT_FLOAT_EQ(t[0].Jäljellä_olevat_pisteet, arvo);
    float yhteensä = 0;
    // The sum starts at 1 because element 0 carries the same weight as a played item and would
    // push the total past 100.
    for (size_t i = 1; i < t.size(); ++i)
        yhteensä += t[i].Jäljellä_olevat_pisteet;
    EXPECT_NEAR(yhteensä, 100.0f, 0.01f);
    // With the list unshuffled, items 1 to 15 are in play and 16 is the first one outside.
    EXPECT_FLOAT_EQ(t[16].Jäljellä_olevat_pisteet, 0.0f);
}

// A record of another type is told apart from a faulty hit exercise. Here the list shrinks to
// element 0 while the slot count keeps its old value of 5, whereas a faulty exercise sets the
// count to 0. A caller therefore has to look at the returned result, not at the slot count.
TEST(Osumalista, AnotherExerciseTypeEmptiesTheListAndKeepsTheSlots) {
    Osumatiedot tiedot;
    ASSERT_EQ(lue(tiedot, sanoja(5)), Osumalistan_tulos::Luettu);
    EXPECT_EQ(lue(tiedot, osumaharjoitus({{"A", 1}}, false, QStringLiteral("ristikko"))),
              Osumalistan_tulos::Ei_osumaharjoitus);
    EXPECT_EQ(tiedot.Osumalista.size(), 1u);
    EXPECT_EQ(tiedot.Osumapaikkoja, 5);
}

// Faults of the exercise as a whole are reported with item number 0, faults of one item with that
// item's number counted from 1. The reader and the separate checker must name the same first
// fault.
TEST(Osumalista, ExercisesThatCannotBePlayedAreRefusedByTheProgramAndTheBuilder) {
    Osumatiedot tiedot;
    exercise::Harjoitusaineisto ilman_sanaosia = sanoja(5);
    // Index 2 is also the item number expected in the error, since element 0 of Kohdat is not an
    // item.
    ilman_sanaosia.Kohdat[2].Sanaosat.clear();
    exercise::Harjoitusaineisto kirjain_numerona = sanoja(5);
    kirjain_numerona.Kohdat[4].Sanaosat[0].Äänenumero = QStringLiteral("l2");
    exercise::Harjoitusaineisto liian_iso = sanoja(5);
    // Sound numbers are held in 16 signed bits, which end at 32767.
    liian_iso.Kohdat[1].Sanaosat[0].Äänenumero = QStringLiteral("70000");
    struct Tapaus {
        const char* nimi;
        exercise::Harjoitusaineisto aineisto;
        Osumavika vika;
        int kohta;
    } tapaukset[] = {
        {"every item a test item", osumaharjoitus({{"A", 1, "0", 1}, {"B", 2, "0", 1}}),
         Osumavika::Ei_kohtia, 0},
        {"three items", sanoja(3), Osumavika::Liian_harvoja_kohtia, 0},
        {"five items, two pairs alike",
         osumaharjoitus({{"A", 1}, {"a", 2}, {"B", 3}, {"C", 3}, {"D", 4}}),
         Osumavika::Liian_harvoja_kohtia, 0},
        {"a word item without word parts", ilman_sanaosia, Osumavika::Ei_sanaosia, 2},
        {"a sound number with a letter", kirjain_numerona, Osumavika::Virheellinen_numero, 4},
        {"a sound number beyond 16 bits", liian_iso, Osumavika::Virheellinen_numero, 1},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Three blank results serve as a mark: if they are still three after the refusal, the
        // scoring was left alone.
        exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.assign(3, {});
        // Item number -1 is a value no case expects, so an error that was never filled in shows
        // up.
        Osumavirhe v{Osumavika::Ei_kohtia, -1, {}};
        EXPECT_EQ(lue(tiedot, t.aineisto, &v), Osumalistan_tulos::Virheellinen);
        EXPECT_EQ(v.laji, t.vika);
        EXPECT_EQ(v.kohta, t.kohta);
        EXPECT_FALSE(Osumavirheen_viesti(v).isEmpty());
        // Nothing is left to play and the scoring is not replaced.
        EXPECT_EQ(tiedot.Osumapaikkoja, 0);
        EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), 3u);
        const std::vector<Osumavirhe> viat = Tarkista_osuma_aineisto(t.aineisto);
        ASSERT_FALSE(viat.empty());
        // Only the first fault is compared; the checker may list more.
        EXPECT_EQ(viat.front().laji, t.vika);
    }
    // Four distinct items are the smallest exercise that passes. The case with two alike pairs
    // above has five items but only three playable ones, A, B and D.
    EXPECT_TRUE(Tarkista_osuma_aineisto(sanoja(4)).empty());
}

TEST(Osumalista, ShuffleKeepsElementZeroAndEveryItem) {
    Osumatiedot tiedot;
    exercise::Nykyinen_ajo().Ladattu_harjoitus = sanoja(12);
    // Called without the shuffle argument, unlike lue, so that the default shuffle runs.
    ASSERT_EQ(Lue_osumalista(tiedot, exercise::Nykyinen_ajo().Ladattu_harjoitus,
                             exercise::Nykyinen_ajo().Pisteet, 0),
              Osumalistan_tulos::Luettu);
    EXPECT_TRUE(tiedot.Osumalista[0].Teksti.isEmpty());
    QStringList tekstit;
    for (size_t i = 1; i < tiedot.Osumalista.size(); ++i)
        tekstit << tiedot.Osumalista[i].Teksti;
    // Both lists are sorted as text, which puts "Sana10" before "Sana2"; sorting just one of them
    // would make equal contents look different. Comparing whole lists also catches a lost or
    // doubled item.
    tekstit.sort();
    QStringList odotetut;
    for (int i = 1; i <= 12; ++i)
        odotetut << QStringLiteral("Sana%1").arg(i);
    odotetut.sort();
    EXPECT_EQ(tekstit, odotetut);
}

// The search tries the numbers 1 to 5 one step at a time, wraps at either end and does not try the
// number it started from. From 1 with step -1 it tries 5, which fails, and then 4, so it makes two
// attempts. From 3 with step 1 it tries 4, 5, 1 and 2 and gives up after four.
TEST(Osumaharjoituksen_haku, StepsAndWrapsToTheNextHitExerciseInOnePassAtMost) {
    Osumatiedot tiedot;
    struct Tapaus {
        std::int16_t nykyinen;
        int askel;
        std::vector<int> osumat; // the numbers that load as hit exercises
        std::optional<std::int16_t> tulos;
        int yrityksiä;
    } tapaukset[] = {
        {2, 1, {3, 5}, 3, 1},
        {5, 1, {1, 5}, 1, 1},
        {1, -1, {2, 4}, 4, 2},
        {3, 1, {3}, std::nullopt, 4}, // nothing but itself: one pass, then none
    };
    for (const Tapaus& t : tapaukset) {
        int yrityksiä = 0;
        // The callback stands for loading an exercise. It loads nothing here, only counts the call
        // and says whether that number would have worked.
        const auto n = Etsi_osumaharjoitus(
            tiedot, exercise::Nykyinen_ajo(), t.nykyinen, t.askel, 5, [&](std::int16_t n) {
                ++yrityksiä;
                return std::find(t.osumat.begin(), t.osumat.end(), n) != t.osumat.end();
            });
        EXPECT_EQ(n, t.tulos) << t.nykyinen << " " << t.askel;
        EXPECT_EQ(yrityksiä, t.yrityksiä) << t.nykyinen << " " << t.askel;
    }
}

// A search that finds no other hit exercise leaves the round on its own
// data: the attempts loaded other exercises over it, which emptied the list.
TEST(Osumaharjoituksen_haku, WhenNoOtherExerciseLoadsTheRoundKeepsItsData) {
    Osumatiedot tiedot;
    ASSERT_EQ(lue(tiedot, sanoja(6)), Osumalistan_tulos::Luettu);
    // These are copies, not references, since the search below overwrites the originals.
    const auto lista = tiedot.Osumalista;
    const auto paikat = tiedot.Osumapaikat;
    const std::int16_t paikkoja = tiedot.Osumapaikkoja;
    const QString aihe = tiedot.Osuman_aiheteksti;
    const size_t tuloksia = exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size();
    // Of another type, so reading it fails and empties the list on every attempt.
    const exercise::Harjoitusaineisto muu = osumaharjoitus({{"Hund", 1}}, false, "ristikko");
    const auto n =
        Etsi_osumaharjoitus(tiedot, exercise::Nykyinen_ajo(), 2, 1, 4, [&](std::int16_t) {
            exercise::Nykyinen_ajo().Ladattu_harjoitus = muu;
            // A refused exercise leaves the scoring as it was, so the callback clears the results
            // itself to give the search something to restore.
            exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.clear();
            return Lue_osumalista(tiedot, exercise::Nykyinen_ajo().Ladattu_harjoitus,
                                  exercise::Nykyinen_ajo().Pisteet, 0) == Osumalistan_tulos::Luettu;
        });
    EXPECT_FALSE(n.has_value());
    ASSERT_EQ(tiedot.Osumalista.size(), lista.size());
    for (size_t i = 0; i < lista.size(); ++i)
        EXPECT_EQ(tiedot.Osumalista[i].Teksti, lista[i].Teksti) << i;
    EXPECT_EQ(tiedot.Osumapaikkoja, paikkoja);
    for (size_t i = 0; i < paikat.size(); ++i)
        EXPECT_EQ(tiedot.Osumapaikat[i].Teksti, paikat[i].Teksti) << i;
    EXPECT_EQ(tiedot.Osuman_aiheteksti, aihe);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), tuloksia);
    // The loaded exercise must come back too, or the round's slots would belong to a different
    // record than the one in memory.
    EXPECT_EQ(platform::lower1252(exercise::Nykyinen_ajo().Ladattu_harjoitus.Tyyppi),
              QStringLiteral("osuma"));
}

// Runs the real exercise writer on a JSON file. A source that could not be played has to stop the
// build with a BuildError instead of producing a file.
TEST(Osumalista, TheBuilderWritesAPlayableHitExerciseAndRefusesOneThatIsNot) {
    Osumatiedot tiedot;
    // Builds one word item. The sound number under test is the word's own; the item's is fixed at
    // "0". An empty word sound is accepted, as item C of the first case shows.
    const auto kohta = [](const QString& sana, int kuva, const QString& ääni) {
        return QJsonObject{{"sanaosat", QJsonArray{QJsonObject{{"sana", sana}, {"aani", ääni}}}},
                           {"kuva", kuva},
                           {"aani", "0"}};
    };
    struct Tapaus {
        const char* nimi;
        QJsonArray kohdat;
        bool kelpaa;
    } tapaukset[] = {
        {"four items",
         QJsonArray{kohta("A", 1, "0"), kohta("B", 2, "0"), kohta("C", 3, ""), kohta("D", 4, "0")},
         true},
        {"three items", QJsonArray{kohta("A", 1, "0"), kohta("B", 2, "0"), kohta("C", 3, "0")},
         false},
        {"a sound number that is no number",
         QJsonArray{kohta("A", 1, "0"), kohta("B", 2, "x"), kohta("C", 3, "0"), kohta("D", 4, "0")},
         false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // A new folder for each case, deleted at the end of the pass, so no case finds files of
        // the one before.
        QTemporaryDir dir;
        // The path comes without a final slash, and file names are simply appended to it.
        const QString kansio = dir.path() + u'/';
        QFile f(kansio + QStringLiteral("osuma.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{"tyyppi", "osuma"}, {"kohdat", t.kohdat}}).toJson());
        // Closing flushes the text to disk before the writer opens the file by name.
        f.close();
        const builder::Context c{kansio, kansio,
                                 QJsonObject{{"source", "osuma.json"}, {"target", "001.eat"}}};
        // The lookup with at throws a different exception if no "exercise" writer is registered,
        // so a missing writer fails the refused cases too and does not pass for a BuildError.
        if (t.kelpaa)
            EXPECT_NO_THROW(builder::writers().at(QStringLiteral("exercise"))(c));
        else
            EXPECT_THROW(builder::writers().at(QStringLiteral("exercise"))(c), builder::BuildError);
    }
}
