/*
 * Checks how a learner's events in an exercise turn into points, penalties and counters, and how
 * the penalty table behind them is loaded. The fixture puts an exercise, a topic list and a small
 * table into shared program state, and aloita() then sets up the items, which has to happen before
 * events are recorded. From there Kirjaa_vastaus carries each event on to the item, the totals in
 * element 0, the topic counters, the learner's record and the progress strip. The loading tests
 * write table files and read them back through the same state, and the last test covers the choice
 * by level.
 */
#include "fixture.h"

#include "exercise/harjoitustila.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "fake_contracts.h"
#include "startup/konteksti.h"
#include "users/kayttajatila.h"
#include "users/tasot.h"

using namespace exercise;
using exercise_tests::Asennus;
using testing_support::ProcessEnded;

namespace {

// Common ground for the scoring tests: one exercise whose table row is known, an empty learner's
// record, and a recorder in place of the progress strip.
class Pisteytys : public Asennus {
  protected:
    void SetUp() override {
        // The base class sets up first; the values below then replace what it left in the shared
        // state.
        Asennus::SetUp();
        // A topic's position here is also its counter's index: "2.1" is 2 and "2.2" is 3. The
        // empty element 0 takes the events whose key is not in the list.
        Harjoitusten_tila().Aiheluettelo = {
            {}, {"2", "Verbit"}, {"2.1", "Preesens"}, {"2.2", "Perfekti"}};
        Alusta_aihelaskurit();
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        // Type 4, subtype 1 and level 2 together choose the row of the penalty table; the main
        // topic decides which of the learner's main-topic counters grow.
        h.Harjoituksen_tyyppi = 4;
        h.Harjoituksen_alalaji = 1;
        h.Harjoituksen_taso = 2;
        h.Harjoituksen_pääaihe = 2;
        // Strictness multiplies the penalty, so 1 leaves the table's percentages as they are.
        startup::Konteksti().Ohjelma_asetukset.Arvostelutiukkuus = 1;
        // After the three selecting numbers come the percentages for a wrong answer, help,
        // dictionary and listening. The first row has another level, and the last repeats the key
        // of the second, so a 90 or 99 per cent penalty would reveal a wrong choice of row.
        exercise::Harjoitusten_tila().Pistetaulukko = {
            {4, 1, 1, 90, 90, 90, 90}, {4, 1, 2, 50, 20, 10, 5}, {4, 1, 2, 99, 99, 99, 99}};
        Oppilaan_istunto().Oppilaan_tiedot() = {};
        // Runs after the record is emptied, so that the record is fitted afresh before events are
        // counted into it.
        Sovita_oppilastiedot(Oppilaan_istunto().Oppilaan_tiedot(), 10);
    }
    void aloita(int määrä, std::vector<QString> avaimet = {}) {
        // Element 0 belongs to the totals, so there is one key more than there are items. Keys not
        // given become empty: aloita(5, {"", "2.1"}) gives item 1 a topic and leaves items 2 to 5
        // without one.
        avaimet.resize(static_cast<size_t>(määrä) + 1);
        exercise::Nykyinen_ajo().Pisteet.Alusta_pisteet(static_cast<std::int16_t>(määrä), avaimet);
    }
    // k is 1 or more for an item; 0 reads the totals element, which holds the value of one item
    // and is not reduced.
    float jäljellä(int k) const {
        return exercise::Nykyinen_ajo()
            .Pisteet.Kohtatulokset[static_cast<size_t>(k)]
            .Jäljellä_olevat_pisteet;
    }
    // The score of the whole exercise is kept in element 0, beside the items' own results.
    float tulos() const { return exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Saadut_pisteet; }

    // The bar's progress strip as a test records it.
    struct Palkki : Pisteytysliitännät {
        std::vector<std::pair<float, float>> edistyminen;
        void Aseta_edistyminen(float jäljellä, float arvo) override {
            // Keeps every call in order, so a test can check both how often the strip was told and
            // what it was told.
            edistyminen.emplace_back(jäljellä, arvo);
        }
    } palkki;
    // Declared after palkki on purpose: members are destroyed in reverse order, so this one goes
    // while palkki still exists.
    testing_support::Installed<Pisteytysliitännät> asennettu{
        exercise::Harjoitusten_tila().Pisteytyksen_liitännät, palkki};
    std::vector<std::pair<float, float>>& edistyminen = palkki.edistyminen;
};

TEST_F(Pisteytys, DeductionsFollowTheTableAndTheSecondHelpRule) {
    // Five items share 100 points, 20 each.
    aloita(5);
    const std::pair<std::int16_t, float> vaiheet[] = {
        {Vastaus_väärin, 10}, // 20 - 0.5 x 20
        {Vastaus_apu, 6},     // first help by the table: 10 - 0.2 x 20
        {Vastaus_apu, 4},     // second and later: a tenth of 20
        {Vastaus_apu, 2},     {Vastaus_apu, 0}, {Vastaus_apu, 0}, // nothing left to deduct
    };
    for (const auto& [tapahtuma, odotettu] : vaiheet) {
        // The arguments are the item, the event, whether penalties apply (-1 yes, 0 no) and a
        // weight in per cent.
        exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, tapahtuma, -1, 100);
        EXPECT_FLOAT_EQ(jäljellä(1), odotettu) << "event " << tapahtuma;
    }
    // A right answer is worth what is left of the item, here nothing, so the score stays 0.
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_oikein, -1, 100);
    EXPECT_FLOAT_EQ(tulos(), 0);
    // All five helps are counted, including the two that had nothing left to take.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Apukerrat, 5);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Apukerrat, 5);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Väärät_vastaukset, 1);
    // Six events and the right answer: the strip is told each time, even when the points did not
    // change.
    ASSERT_EQ(edistyminen.size(), 7u);
    EXPECT_FLOAT_EQ(edistyminen[0].first, 10);
    EXPECT_FLOAT_EQ(edistyminen[0].second, 20);
}

TEST_F(Pisteytys, WeightAndStrictnessScaleTheDeduction) {
    aloita(4); // value 25
    // Changed after aloita() and still in force below, so strictness is read when an event is
    // recorded, not when the exercise starts.
    startup::Konteksti().Ohjelma_asetukset.Arvostelutiukkuus = 0.5f;
    // Weight 0.4, table 0.5 and strictness 0.5 multiply to 0.1, which takes 2.5 of the 25 points.
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_väärin, -1,
                                                    40); // 25 - 0.4 x 0.25 x 25
    EXPECT_FLOAT_EQ(jäljellä(1), 22.5f);
    // The table's 10 per cent for the dictionary, halved by the strictness, takes 1.25.
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(2, Vastaus_sanakirja, -1,
                                                    100); // 25 - 0.05 x 25
    EXPECT_FLOAT_EQ(jäljellä(2), 23.75f);
    // 9 x 0.25 x 25 = 56.25 would exceed the 25 points; a penalty by the table stops at zero.
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(3, Vastaus_väärin, -1,
                                                    900); // more than the item is worth
    EXPECT_FLOAT_EQ(jäljellä(3), 0);
}

// The second and later help uses of an item cost a tenth of its value each
// with no floor: what is left may fall below zero, and a later right answer
// adds that negative amount to the score. A penalty by the table stops at zero.
TEST_F(Pisteytys, LateHelpMayLeaveAnItemBelowZero) {
    struct Vaihe {
        std::int16_t tapahtuma;
        float paino;
        float jäljellä; // after the event
    };
    // A weight such as 155 is chosen to leave a small remainder: 16 - 15.5 = 0.5. The next help
    // costs a fixed 2 and takes it to -1.5, where later events no longer change it. In the last
    // case the first help would cost 4 by the table, but only 1 is left, so it ends at 0.
    const struct {
        const char* nimi;
        std::vector<Vaihe> vaiheet;
        float tulos; // item 1 and item 2 (worth 20) answered right
    } tapaukset[] = {
        {"0.5 left before the second help",
         {{Vastaus_apu, 100, 16},      // first help by the table: 20 - 4
          {Vastaus_väärin, 155, 0.5f}, // 16 - 1.55 x 0.5 x 20
          {Vastaus_apu, 100, -1.5f},   // second help: 0.5 - 2
          {Vastaus_apu, 100, -1.5f},   // nothing left to deduct from
          {Vastaus_väärin, 100, -1.5f}},
         18.5f},
        {"1 left before the third help",
         {{Vastaus_väärin, 100, 10},
          {Vastaus_apu, 100, 6},
          {Vastaus_väärin, 50, 1},
          {Vastaus_apu, 100, -1}},
         19},
        {"the first help goes by the table and stops at zero",
         {{Vastaus_väärin, 190, 1}, {Vastaus_apu, 100, 0}, {Vastaus_apu, 100, 0}},
         20},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Starts the item afresh for each case; otherwise the count of helps already used would
        // make the first one cost a tenth.
        aloita(5);
        for (const Vaihe& v : t.vaiheet) {
            exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, v.tapahtuma, -1, v.paino);
            EXPECT_FLOAT_EQ(jäljellä(1), v.jäljellä) << "event " << v.tapahtuma;
        }
        // The bar's strip is told what is left, below zero too.
        EXPECT_FLOAT_EQ(edistyminen.back().first, t.vaiheet.back().jäljellä);
        exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_oikein, -1, 100);
        // The item's own result takes over the remainder with its sign.
        EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Saadut_pisteet,
                        t.vaiheet.back().jäljellä);
        // Item 2 is untouched and adds its full 20, so the first case gives 20 - 1.5 = 18.5.
        exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(2, Vastaus_oikein, -1, 100);
        EXPECT_FLOAT_EQ(tulos(), t.tulos);
        // Solved, the item is not deducted again.
        exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_apu, -1, 100);
        EXPECT_FLOAT_EQ(tulos(), t.tulos);
        // The recorder lives as long as the fixture, so the pairs of this case are removed before
        // the next.
        edistyminen.clear();
    }
}

// An exercise whose only right answer came after late help has a score below
// zero; it counts as answered.
TEST_F(Pisteytys, AScoreMayFallBelowZero) {
    aloita(5);
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(3, Vastaus_apu, -1, 100);    // 16
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(3, Vastaus_väärin, -1, 155); // 0.5
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(3, Vastaus_apu, -1, 100);    // -1.5
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(3, Vastaus_oikein, -1, 100);
    EXPECT_FLOAT_EQ(tulos(), -1.5f);
    // Yes is -1 here, not 1. The test for having answered cannot rest on a score above zero.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Onko_vastattu(), -1);
}

// A run with every item right scores exactly 100, whatever the item count
// and the order of the answers; one penalty keeps the total below it.
TEST_F(Pisteytys, AFullRunIsExactlyAHundred) {
    // 100 / n has no exact float value for counts such as 3, 6 or 7, so a plain sum of shares can
    // miss 100 by a rounding error, and by a different one in another order.
    for (int n = 1; n <= 20; ++n) {
        for (bool takaperin : {false, true}) {
            aloita(n);
            for (int i = 1; i <= n; ++i)
                exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(
                    static_cast<std::int16_t>(takaperin ? n + 1 - i : i), Vastaus_oikein, -1, 100);
            // Compared exactly, since EXPECT_FLOAT_EQ would let a small rounding error pass.
            EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Saadut_pisteet, 100.0f)
                << n << " items";
        }
    }
    aloita(6);
    // Costs half of item 1, about 8.3 points, so the score ends near 91.7. Whatever makes a full
    // run exact must not round a real penalty away.
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_väärin, -1, 100);
    for (int i = 1; i <= 6; ++i)
        exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(static_cast<std::int16_t>(i),
                                                        Vastaus_oikein, -1, 100);
    EXPECT_LT(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Saadut_pisteet, 99.9f);
}

TEST_F(Pisteytys, ARightAnswerCountsOncePerItem) {
    aloita(5, {"", "2.1"});
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_oikein, -1, 100);
    // The repeat must change nothing: the score stays 20, not 40, and the topic counters below
    // stay at 1.
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_oikein, -1, 100);
    EXPECT_FLOAT_EQ(tulos(), 20);
    EXPECT_EQ(exercise::Harjoitusten_tila().Aihelaskurit[2].Oikein_harjoituksessa, 1);
    EXPECT_EQ(exercise::Harjoitusten_tila().Aihelaskurit[2].Oikein_yhteensä, 1);
    // Wrong answers on a solved item are counted, never deducted.
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_väärin, -1, 100);
    EXPECT_FLOAT_EQ(jäljellä(1), 20);
    // The wrong answer is counted although the points are settled.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Väärät_vastaukset, 1);
    EXPECT_FLOAT_EQ(tulos(), 20);
}

TEST_F(Pisteytys, WithoutApplyOnlyCountersChange) {
    aloita(2);
    // With penalties on, this would leave 25 of the 50 points.
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_väärin, 0, 100);
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_kuuntelu, 0, 100);
    EXPECT_FLOAT_EQ(jäljellä(1), 50);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Väärät_vastaukset, 1);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Kuuntelukerrat, 1);
    // Element 0 counts along with the item, with or without penalties.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Kuuntelukerrat, 1);
    // A wrong answer is enough for the exercise to count as answered.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Onko_vastattu(), -1);
}

TEST_F(Pisteytys, TopicAndStudentCountersFollowEachEvent) {
    // "2.2#x" is found as topic "2.2", so what follows the # does not take part in the search.
    // "7.7" is not in the list, and item 3 has no key.
    aloita(3, {"", "2.2#x", "7.7", ""});
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_väärin, -1, 100);
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_oikein, -1, 100);
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(2, Vastaus_väärin, -1,
                                                    100); // unknown key counts under 0
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(3, Vastaus_apu, -1, 100);
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(3, Vastaus_sanakirja, -1, 100);
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(3, Vastaus_kuuntelu, -1, 100);
    // The learner's record counts the same events.
    const auto& t = Oppilaan_istunto().Oppilaan_tiedot();
    EXPECT_EQ(t.Aiheiden_virheet[3], 1);
    // One wrong and one right: answers include the errors, they are not the right ones alone.
    EXPECT_EQ(t.Aiheiden_vastaukset[3], 2);
    EXPECT_EQ(t.Aiheiden_virheet[0], 1);
    // Only the wrong answer of item 2. The help, dictionary and listening events of item 3 are not
    // answers and leave this count alone.
    EXPECT_EQ(t.Aiheiden_vastaukset[0], 1);
    // The main topic comes from the exercise and not from the item's key, so the error under the
    // unknown key is included: two errors in three answers.
    EXPECT_EQ(t.Pääaihevirheet[2], 2);
    EXPECT_EQ(t.Pääaihevastaukset[2], 3);
    EXPECT_EQ(t.Apukerrat, 1);
    EXPECT_EQ(t.Sanakirjakerrat, 1);
    EXPECT_EQ(exercise::Harjoitusten_tila().Aihelaskurit[3].Väärin_harjoituksessa, 1);
    EXPECT_EQ(exercise::Harjoitusten_tila().Aihelaskurit[3].Oikein_harjoituksessa, 1);
    EXPECT_EQ(exercise::Harjoitusten_tila().Aihelaskurit[0].Väärin_yhteensä, 1);

    // A new exercise clears only the counters of the exercise.
    aloita(1);
    EXPECT_EQ(exercise::Harjoitusten_tila().Aihelaskurit[3].Väärin_harjoituksessa, 0);
    EXPECT_EQ(exercise::Harjoitusten_tila().Aihelaskurit[3].Väärin_yhteensä, 1);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Loppupalaute_näytetty, 0);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Pisteytys_käynnissä, -1);
}

TEST_F(Pisteytys, BadItemNumbersAndFullCountersAreSkipped) {
    aloita(2);
    // The totals element, one past the last item, and a negative number: none of them may be
    // credited as an item.
    for (std::int16_t kohta : {std::int16_t(0), std::int16_t(3), std::int16_t(-1)})
        exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(kohta, Vastaus_oikein, -1, 100);
    EXPECT_FLOAT_EQ(tulos(), 0);
    // There is no item 9 to charge, yet the event still shows in the totals' count of wrong
    // answers.
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(9, Vastaus_väärin, -1, 100);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Väärät_vastaukset, 1);
    EXPECT_FLOAT_EQ(jäljellä(0), 50); // the totals are never deducted

    // The largest 16-bit value. One more must leave it as it is, for wrapping round would turn the
    // count negative.
    exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Väärät_vastaukset = 32767;
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_väärin, 0, 100);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Väärät_vastaukset, 32767);
}

TEST_F(Pisteytys, NoItemsDivideNothing) {
    // No items, but still one key for the totals element. The share 100 / 0 must not be
    // calculated; it is set to 0.
    exercise::Nykyinen_ajo().Pisteet.Alusta_pisteet(0, {QString()});
    ASSERT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(), 1u);
    EXPECT_EQ(jäljellä(0), 0.0f);
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_oikein, -1, 100);
    EXPECT_EQ(tulos(), 0.0f);
    // The event was for an item that does not exist, so the exercise still counts as not answered.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Onko_vastattu(), 0);
}

TEST_F(Pisteytys, PenaltyFactorTakesTheFirstMatchingRow) {
    // Needs only the exercise and the table, so no items are set up yet. The factor is the row's
    // percentage divided by 100.
    EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Hae_virhekerroin(Vastaus_väärin), 0.5f);
    EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Hae_virhekerroin(Vastaus_kuuntelu), 0.05f);
    // No row has level 3. The factor is then 0 and not that of a neighbouring level.
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_taso = 3;
    EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Hae_virhekerroin(Vastaus_väärin), 0);
    exercise::Harjoitusten_tila().Pistetaulukko.clear();
    EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Hae_virhekerroin(Vastaus_väärin), 0);
    // Without a row only the second and later helps cost.
    aloita(5);
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_apu, -1, 100);
    exercise::Nykyinen_ajo().Pisteet.Kirjaa_vastaus(1, Vastaus_apu, -1, 100);
    // The first help goes by the missing row and is free, the second costs a tenth of 20.
    EXPECT_FLOAT_EQ(jäljellä(1), 18);
}

TEST_F(Pisteytys, PenaltyTableBuiltFromSourceLoads) {
    // Covers an empty first line, a repeated key, blanks round a number, and an eighth field,
    // which is left out of the row.
    rakenna({{"p.txt", "\n4;1;2;50;20;10;5\n4;1;2;1;1;1;1\n6;2;1; 40 ;10;0;0;99\n"}},
            {merkintä("penalty-table", "p.txt", "Data/Pisteet.qpz")});
    ASSERT_TRUE(Lataa_pistetaulukko(startup::Konteksti().Ohjelma_asetukset.Data + "Pisteet.qpz")
                    .onnistui());
    ASSERT_EQ(exercise::Harjoitusten_tila().Pistetaulukko.size(),
              4u); // one row per line, the empty first one too
    // The empty line becomes a row of zeros and keeps its place, so the rows after it are not
    // moved.
    EXPECT_EQ(exercise::Harjoitusten_tila().Pistetaulukko[0], (Pisterivi{}));
    EXPECT_EQ(exercise::Harjoitusten_tila().Pistetaulukko[3], (Pisterivi{6, 2, 1, 40, 10, 0, 0}));
    // 0.2 comes from the first row for this exercise; the repeated one would give 0.01.
    EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Hae_virhekerroin(Vastaus_apu), 0.2f);
}

TEST_F(Pisteytys, DamagedPenaltyTableGivesItsMessageAndAMissingOneEndsTheProgram) {
    QString liikaa;
    // One row more than the 501 that fit.
    for (int i = 0; i < 502; ++i)
        liikaa += "1;1;1;1;1;1;1\n";
    // A field short, a letter for a number, too many rows, and a value beyond 16 bits.
    const QString vialliset[] = {"1;1;1;50;20;10\n", "1;1;1;50;x;10;5\n", liikaa,
                                 "1;1;1;99999;1;1;1\n"};
    const QString polku = startup::Konteksti().Ohjelma_asetukset.Data + "Pisteet.qpz";
    for (const QString& sisältö : vialliset) {
        testing_support::writeDataText(polku, sisältö, true);
        // A damaged file is reported through the return value; no message is shown here, so the
        // caller has to pass the text on.
        const startup::Lataustulos tulos = Lataa_pistetaulukko(polku);
        ASSERT_FALSE(tulos.onnistui());
        EXPECT_TRUE(tulos.ilmoitus().contains("Pisteet.qpz voi olla varattu tai vioittunut"));
        EXPECT_TRUE(viestit.shown.empty()); // start-up ends with it
    }
    viestit.shown.clear();
    // A missing file is handled differently: the loader shows the message itself and ends the
    // program with the start-up error code.
    EXPECT_EQ(testing_support::exitCodeOf([] {
                  (void)Lataa_pistetaulukko(startup::Konteksti().Ohjelma_asetukset.Data +
                                            "Puuttuu.qpz");
              }),
              startup::Virhekoodi);
    ASSERT_EQ(viestit.shown.size(), 1u);
    EXPECT_TRUE(viestit.shown[0].text.contains("Puuttuu.qpz"));
}

// Only lines with content count against the 501 rows: a full table may end
// with a line break or with empty lines.
TEST_F(Pisteytys, FullPenaltyTableMayEndInEmptyLines) {
    QString täysi;
    for (int i = 0; i < 500; ++i)
        täysi += "1;1;1;1;1;1;1\n";
    // The 501st row, without a line break, and the only one that matches the exercise. Finding it
    // later proves that the search reaches the last row.
    täysi += "4;1;2;30;20;10;5";
    // A line with one blank is not empty, so it is refused. Empty lines are allowed only at the
    // end: with a row after them there are 502 lines with content.
    const struct {
        QString loppu;
        bool latautuu;
    } tapaukset[] = {
        {"", true},
        {"\n", true},
        {"\n\n\n", true},
        {"\n \n", false},
        {"\n\n1;1;1;1;1;1;1\n", false},
    };
    const QString polku = startup::Konteksti().Ohjelma_asetukset.Data + "Pisteet.qpz";
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.loppu.toStdString());
        viestit.shown.clear();
        // Emptied so that the size check below cannot be met by rows from the previous case.
        exercise::Harjoitusten_tila().Pistetaulukko.clear();
        testing_support::writeDataText(polku, täysi + t.loppu, true);
        const startup::Lataustulos tulos = Lataa_pistetaulukko(polku);
        if (!t.latautuu) {
            EXPECT_FALSE(tulos.onnistui());
            continue;
        }
        EXPECT_TRUE(tulos.onnistui());
        EXPECT_TRUE(viestit.shown.empty());
        // The empty lines at the end add no rows, unlike an empty line before the data.
        ASSERT_EQ(exercise::Harjoitusten_tila().Pistetaulukko.size(), 501u);
        EXPECT_EQ(exercise::Harjoitusten_tila().Pistetaulukko[500],
                  (Pisterivi{4, 1, 2, 30, 20, 10, 5}));
        EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Hae_virhekerroin(Vastaus_apu), 0.2f);
    }
}

TEST_F(Pisteytys, LevelFilter) {
    using T = std::array<std::int16_t, 3>;
    // With no list of codes, the letters of the code are checked against the level flags, K with
    // the second and E with the third, and one hit is enough. With a list, the whole code must be
    // one of its entries in the same case: "K" is not found in "A AK KA ", although "AK" is. An
    // empty code matches an empty entry, which a double or a trailing blank creates.
    struct {
        const char* koodi;
        const char* koodit;
        T tasot;
        int odotettu;
    } tapaukset[] = {
        {"KE", "", {0, -1, 0}, -1},       {"KE", "", {0, 0, -1}, -1},
        {"KE", "", {-1, 0, 0}, 0},        {"K", "A AK KA ", {0, 0, 0}, 0},
        {"AK", "A AK KA", {0, 0, 0}, -1}, {"ak", "A AK KA", {0, 0, 0}, 0},
        {"E", "", {-1, -1, -1}, -1},      {"", "A  K", {0, 0, 0}, -1},
        {"A", "", {0, 0, 0}, 0},          {"", "", {0, 0, 0}, 0},
        {"", "A AK KA ", {0, 0, 0}, -1},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(OnkoTasolla(t.koodi, t.koodit, t.tasot), t.odotettu)
            << t.koodi << " in '" << t.koodit << "'";
    // Called without levels, the function uses the learner's own from the shared state.
    users::Käyttäjien_tila().Tasot = T{0, -1, 0}; // the learner's levels
    EXPECT_EQ(OnkoTasolla("EK", ""), -1);
    // E belongs to the third flag, which is off; "EK" passed above through its K.
    EXPECT_EQ(OnkoTasolla("E", ""), 0);
}

} // namespace
