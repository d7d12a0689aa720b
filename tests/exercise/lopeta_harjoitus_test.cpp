// Leaving an exercise: the result goes into the learner's record once and is saved.
#include "users/rekisterikiinnitys.h"

#include "builder/oppijat.h"
#include "common/fake_contracts.h"
#include "exercise/harjoitustila.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/pisteytys.h"
#include "startup/konteksti.h"

using namespace exercise;

namespace {

// Starts each test with Leena logged in and exercise 3 open, as type 4 under main topic 2. Her
// record holds a best result of 70 and two attempts for it, so the 50 points of pelaa lie below
// her best unless a test lowers it.
class Lopetus : public testing_support::Rekisteri {
  protected:
    void SetUp() override {
        Rekisteri::SetUp();
        builder::Oppija o;
        o.nimi = QStringLiteral("Leena");
        o.salasana = QStringLiteral("pw");
        // The arrays are indexed by exercise number, so the last of the four entries belongs to
        // exercise 3.
        o.tiedot.Parhaat_tulokset = {0, 0, 0, 70};
        o.tiedot.Suorituskerrat = {0, 0, 0, 2};
        o.tiedot.Aiheiden_vastaukset = {0};
        o.tiedot.Aiheiden_virheet = {0};
        builder::Kirjoita_oppija(rekisteri(), o);
        // The record is written first, then read from the register, then loaded into the session.
        // Each step needs the one before, so a failure stops the test here.
        ASSERT_TRUE(users::Lue_käyttäjätiedosto(o.nimi));
        ASSERT_TRUE(Oppilaan_istunto().Lataa_oppilastiedot(o.nimi, o.salasana));
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        h.Harjoituksen_numero = 3;
        h.Harjoituksen_tyyppi = 4;
        h.Harjoituksen_pääaihe = 2;
    }
    // Two items; the first answered right gives 50 points.
    void pelaa(bool vastaa) {
        // Items count from 1, so two items take three entries and the first goes unused. One right
        // answer out of two makes the 50 points.
        exercise::Nykyinen_ajo().Pisteet.Alusta_pisteet(2, {QString(), QString(), QString()});
        if (vastaa) exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_oikein, -1, 100);
    }
    // Reads the file again at each call, so it shows what was saved and not what the session holds
    // in memory.
    Oppilastietue tallennettu() const {
        return Lue_oppilastietue(lue(users::Datatiedoston_polku(2)));
    }
    // The final feedback as a test records it.
    struct Palaute : Loppupalautteen_näyttäjä_t {
        std::vector<int> näytetty;
        void Näytä_loppupalaute(int tila) override {
            näytetty.push_back(tila);
            // Sets the flag that tells Lopeta_harjoitus the feedback has been seen;
            // FeedbackAlreadyShownIsNotShownAgain sets the same flag by hand.
            exercise::Nykyinen_ajo().Pisteet.Loppupalaute_näytetty = -1;
        }
    } palaute;
    // Must stay below palaute: members are built in order and destroyed in reverse, so the
    // installation starts after the object exists and ends before it goes.
    testing_support::Installed<Loppupalautteen_näyttäjä_t> asennettu{
        exercise::Harjoitusten_tila().Loppupalautteen_näyttäjä, palaute};
    const std::vector<int>& näytetty = palaute.näytetty;
};

TEST_F(Lopetus, AnsweredExerciseIsCountedOnceAndSaved) {
    pelaa(true);
    exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
    EXPECT_EQ(näytetty, std::vector<int>{-1}); // the feedback came first
    // A reference into the session, so the checks below read the values as they are after leaving.
    const auto& t = Oppilaan_istunto().Oppilaan_tiedot();
    EXPECT_EQ(t.Suorituskerrat[3], 3);
    EXPECT_EQ(t.Parhaat_tulokset[3], 70); // a lower score never lowers the best
    EXPECT_EQ(t.Pääaihesuoritukset[2], 1);
    EXPECT_EQ(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi, 0);
    EXPECT_EQ(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_alalaji, 1);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Pisteytys_käynnissä, 0);
    EXPECT_EQ(tallennettu().Suorituskerrat[3], 3);

    // Leaving again counts nothing.
    exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat[3], 3);
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Pääaihesuoritukset[2], 1);
    EXPECT_EQ(näytetty.size(), 1u);
}

TEST_F(Lopetus, BestResultRisesOnlyOnAHigherScore) {
    // Lowered in memory only, while the file still holds 70. Reading back 50 therefore also shows
    // that saving puts the session's value in place of the stored one.
    Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[3] = 40;
    pelaa(true);
    exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[3], 50);
    EXPECT_EQ(tallennettu().Parhaat_tulokset[3], 50);
}

TEST_F(Lopetus, UnansweredExerciseCountsNothingButStillSaves) {
    // Scoring is started but no item is answered. That alone brings neither feedback nor a count,
    // so the attempts stay at 2 and the main topic at 0.
    pelaa(false);
    Oppilaan_istunto().Oppilaan_tiedot().Istuntoja = 77; // only a save can put this in the file
    exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
    EXPECT_TRUE(näytetty.empty());
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat[3], 2);
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Pääaihesuoritukset[2], 0);
    EXPECT_EQ(tallennettu().Istuntoja, 77);
    EXPECT_EQ(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi, 0);
}

TEST_F(Lopetus, FeedbackAlreadyShownIsNotShownAgain) {
    pelaa(true);
    // The flag holds back only the feedback. The attempt is still counted, from 2 to 3.
    exercise::Nykyinen_ajo().Pisteet.Loppupalaute_näytetty = -1;
    exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
    EXPECT_TRUE(näytetty.empty());
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat[3], 3);
}

TEST_F(Lopetus, RegisterOffCountsInMemoryOnceAndWritesNothing) {
    // Switched off only after SetUp has loaded Leena, so the session has a record to count in.
    startup::Konteksti().Ohjelma_asetukset.Rekisteri = 0;
    // The raw bytes are taken before the exercise is played, so any write to the file that changes
    // it would show in the comparison at the end.
    const QByteArray ennen = lue(users::Datatiedoston_polku(2));
    pelaa(true);
    exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
    // The finished exercise's type stays until the next exercise starts.
    EXPECT_EQ(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi, 4);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Pisteytys_käynnissä, 0);
    // The type is still 4, so this second call cannot go by a type of 0 to see that the exercise
    // is over. Scoring has already stopped, and the count stays at 3.
    exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat[3], 3);
    EXPECT_EQ(lue(users::Datatiedoston_polku(2)), ennen);
}

TEST_F(Lopetus, NumbersOutsideTheRecordAreHandled) {
    // An exercise beyond the record's arrays grows them; a main topic outside
    // 1..20 is not counted.
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_numero = 12;
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_pääaihe = 25;
    pelaa(true);
    exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
    // The record began with four entries, and number 12 needs at least thirteen. The check stops
    // the test before the lines below would read past the end.
    ASSERT_GT(Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat.size(), 12u);
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat[12], 1);
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[12], 50);
}

// Every main topic from the first to the last (20) counts the finished
// exercise, in memory and in the saved record; none outside them does.
TEST_F(Lopetus, EachMainTopicFromOneToTwentyCountsTheExercise) {
    const struct {
        int pääaihe;
        bool lasketaan;
    } tapaukset[] = {{0, false}, {1, true}, {2, true}, {19, true}, {20, true}, {21, false}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.pääaihe);
        // A copy, because the same learner goes through all the rows and the counts of earlier
        // rows remain.
        const auto ennen = Oppilaan_istunto().Oppilaan_tiedot().Pääaihesuoritukset;
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_numero = 3;
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_pääaihe =
            static_cast<std::int16_t>(t.pääaihe);
        // Starting the scoring anew is what lets one test finish several exercises. The type is
        // not set again: it is 0 after the first row, and topics 1, 2, 19 and 20 must still count.
        pelaa(true);
        exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
        auto odotettu = ennen;
        if (t.lasketaan) {
            // Topic 20 needs a record of at least 21 entries. Without this check the increment
            // could write outside the array.
            ASSERT_LT(static_cast<std::size_t>(t.pääaihe), odotettu.size());
            ++odotettu[static_cast<std::size_t>(t.pääaihe)];
        }
        // Whole arrays are compared, so a count that landed under another topic would fail as
        // well.
        EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Pääaihesuoritukset, odotettu);
        EXPECT_EQ(tallennettu().Pääaihesuoritukset, odotettu);
    }
}

TEST_F(Lopetus, PartOfAMultiPartExerciseStoresThePackedValue) {
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_osa = 2;
    pelaa(true);
    // Worked out before leaving, while the record still has its old values; leaving changes the
    // record and sets Harjoituksen_osa back to 0. The best result must then be this packed number
    // instead of the bare 50.
    const double odotettu = Oppilaan_istunto().Koodaa_osatulos(50, 3, 2);
    exercise::Lopeta_harjoitus(exercise::Nykyinen_ajo());
    EXPECT_EQ(Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[3], odotettu);
    EXPECT_EQ(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_osa, 0);
}

} // namespace
