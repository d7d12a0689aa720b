// The text of the final feedback: score, grade, comparison with the best
// result, encouragement and the topic summary.
#include "exercise/aiheluettelo.h"
#include "exercise/aihepalaute.h"
#include "exercise/harjoitustila.h"
#include "exercise/loppupalaute.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/palautetekstit.h"
#include "exercise/pisteytys.h"
#include "exercise/tulosluku.h"
#include "platform/clock.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace exercise;

namespace {

// Checks the composed feedback text from its single steps up to the whole string. The tests of
// single steps hand a score, a draw value or counts straight to one function, while the later ones
// fill the shared exercise state and compose everything from it. That state is global and outlives
// a test, so the fixture refills it before each one, and tests that loop over cases reset the
// topic counters themselves. Expected texts are built with this line break, so blank lines and
// line ends are part of what is compared.
const QString RV = QStringLiteral("\r\n");

class Tulosasteikko : public Tulosnäyttö {
  public:
    std::int32_t Tuloksen_näyttötapa() const override { return tapa; }
    std::vector<Arvosana> Arvosana_asteikko() const override { return asteikko; }
    std::int32_t tapa = 0;
    std::vector<Arvosana> asteikko;
};

class Loppupalaute : public ::testing::Test {
  protected:
    // Order matters here: the topic list stands before its counters are reset, and the comments
    // stand before their bands are counted. The empty first topic keeps index 0 unused, so topics
    // are numbered from 1.
    void SetUp() override {
        exercise::Harjoitusten_tila().Tulosnäytön_liitäntä.Asenna(&näyttö);
        Harjoitusten_tila().Aiheluettelo = {{},
                                            {"A1", "Artikkelit"},
                                            {"V1", "Verbit"},
                                            {"P1", "Prepositiot"},
                                            {"S1", "Sanajärjestys"}};
        Alusta_aihelaskurit();
        // One comment per band, each naming its band.
        Harjoitusten_tila().Aihekommentit = {"1yksi",  "2kaksi", "3kolme",
                                             "4neljä", "5viisi", "6kuusi"};
        // Band positions are derived from the comment list, so this has to run again whenever a
        // test replaces that list.
        Laske_kommenttiryhmät();
        // The last two numbers of an entry are the lowest and highest score it covers, both
        // included. Scores 0 to 9 are left uncovered on purpose: the whole-text test relies on 0
        // getting no encouragement.
        Harjoitusten_tila().Palautetekstit = {{"Yritä!", "Kertaa.", 0, 10, 49},
                                              {"Hyvä!", "Hienoa.", 5, 50, 100}};
        // A fixed seed makes the draws repeatable. With one comment per band and ranges that don't
        // overlap, the expected texts don't depend on what is drawn.
        platform::rng().seed(1);
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_numero = 3;
        // Both lists are indexed by exercise number. Exercise 3 has a best result of 70 after
        // three attempts, so the next one is announced as the "4. kerran".
        Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset = {0, 0, 0, 70};
        Oppilaan_istunto().Oppilaan_tiedot().Suorituskerrat = {0, 0, 0, 3};
    }
    // The installed display is a member of the fixture, or a local of a test, so its address must
    // not stay installed after the test ends.
    void TearDown() override { exercise::Harjoitusten_tila().Tulosnäytön_liitäntä.Asenna(nullptr); }
    // Leaves one result, at index 0, which carries the score of the whole exercise. Items start at
    // index 1, so after this call no item can count as left unanswered.
    void pisteet(float p) {
        exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.assign(1, KohtaTulos{});
        exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Saadut_pisteet = p;
    }
    // Overwrites the counts of one topic and leaves the others as they were. The topic must be an
    // index of the topic list.
    void vastaukset(int aihe, int oikein, int väärin) {
        exercise::Harjoitusten_tila()
            .Aihelaskurit[static_cast<size_t>(aihe)]
            .Oikein_harjoituksessa = std::int16_t(oikein);
        exercise::Harjoitusten_tila()
            .Aihelaskurit[static_cast<size_t>(aihe)]
            .Väärin_harjoituksessa = std::int16_t(väärin);
    }
    Tulosasteikko näyttö;
};

TEST_F(Loppupalaute, ScoreIsRoundedHalfToEvenAndKeptBetween0And100) {
    // A tie goes to the even neighbour: 72.5 gives 72, but 73.5 gives 74 and 0.5 gives 0. Results
    // outside the range are cut to its ends, so 250 gives 100 and -1.5 gives 0.
    const struct {
        float saadut;
        int s;
    } tapaukset[] = {{72.5f, 72}, {73.5f, 74}, {100.4f, 100}, {250.f, 100},
                     {0.f, 0},    {0.5f, 0},   {-0.4f, 0},    {-1.5f, 0}};
    for (const auto& t : tapaukset)
        EXPECT_EQ(Loppupalautteen_pisteet(t.saadut), t.s) << t.saadut;
}

TEST_F(Loppupalaute, GradeIsTheFirstWhoseLimitReachesTheScore) {
    std::vector<Arvosana> asteikko;
    int n = 4;
    // Builds grades 4 to 9 with rising upper limits. A score of 65 passes 49 and 59 and stops at
    // 69, the third limit, hence grade 6. A limit belongs to its own grade, so 100 still gets 9.
    for (int raja : {49, 59, 69, 79, 89, 100})
        asteikko.push_back({std::int16_t(raja), QString::number(n++)});
    EXPECT_EQ(Pistemerkintä(65, 10, asteikko), "Arvosana: 6  Pisteet: ");
    EXPECT_EQ(Pistemerkintä(100, 10, asteikko), "Arvosana: 9  Pisteet: ");
    EXPECT_EQ(Pistemerkintä(0, 10, asteikko), "Arvosana: 4  Pisteet: ");
    // Without the limit of 100 the highest is 89, so 95 finds no grade and only the score label is
    // left.
    asteikko.pop_back();
    EXPECT_EQ(Pistemerkintä(95, 10, asteikko), "Pisteet: "); // above every limit
    EXPECT_EQ(Pistemerkintä(65, 4, asteikko), "Pisteet: ");  // grades not shown
}

TEST_F(Loppupalaute, ComparisonWithTheBestResult) {
    const QString L = QStringLiteral("Pisteet: ");
    // An empty name or "oletus" in either case means an unnamed learner, who gets impersonal
    // wording. Part 0 is the whole exercise, whose best is rounded before comparing: 70.5 becomes
    // 70 and equals a score of 70. For part 2 the raw best counts, so 30 beats 29.5 but falls
    // short of 30.4, although that best is then displayed as 30. With no earlier attempts the
    // sentence speaks of a first time, whatever the score.
    const struct {
        const char* nimi;
        int osa;
        double paras;
        float osan_paras;
        int kerrat;
        int s;
        QString odotettu;
    } tapaukset[] = {
        {"Leena", 0, 70, 0, 3, 70, "Sait saman tuloksen kuin harjoituksen paras tulos." + RV + RV},
        {"Leena", 0, 70, 0, 3, 71,
         "Hyvä Leena, teit harjoituksen 4. kerran ja onnistuit parantamaan tulostasi tässä "
         "harjoituksessa!" +
             RV + RV},
        {"Leena", 0, 70, 0, 3, 69,
         "Et yltänyt tällä kertaa parhaan suorituksesi tasolle, joka on 70." + RV + RV},
        {"Leena", 0, 0, 0, 0, 55, "Teit tämän harjoituksen ensimmäisen kerran." + RV},
        {"Leena", 0, 70.5, 0, 2, 70,
         "Sait saman tuloksen kuin harjoituksen paras tulos." + RV + RV},
        {"", 0, 0, 0, 2, 0,
         "Tämä harjoitus on tehty aikaisemmin 2 kertaa, mutta et ole saanut vielä yhtään "
         "pistettä!" +
             RV + RV},
        {"OLETUS", 0, 0, 0, 0, 40, "Tämä harjoitus tehtiin ensimmäisen kerran." + RV + RV},
        {"oletus", 0, 60, 0, 5, 61,
         "Hyvä, tämä harjoitus on tehty aikaisemmin 5 kertaa ja onnistuit saamaan parhaan "
         "tuloksen tässä harjoituksessa!" +
             RV + RV},
        {"", 0, 60, 0, 5, 60,
         "Hyvä, tämä harjoitus on tehty aikaisemmin 5 kertaa ja sait saman tuloksen kuin "
         "harjoituksen paras tulos." +
             RV + RV},
        {"", 0, 60, 0, 5, 20,
         "Tämä harjoitus on tehty aikaisemmin 5 kertaa ja paras tulos on tähän mennessä 60." + RV +
             RV},
        // A part of a multi-part exercise compares with the part's best unrounded.
        {"Leena", 2, 0, 0, 0, 30, "Teit tämän harjoituksen ensimmäisen kerran." + RV},
        {"Leena", 2, 0, 29.5f, 1, 30,
         "Hyvä Leena, onnistuit parantamaan tulostasi tässä harjoituksessa!" + RV + RV},
        {"", 2, 0, 29.5f, 1, 30,
         "Hyvä, onnistuit saamaan parhaan tuloksen tässä harjoituksessa!" + RV + RV},
        {"", 2, 0, 30, 1, 30, "Sait saman tuloksen kuin harjoituksen paras tulos." + RV + RV},
        {"Leena", 2, 0, 30.4f, 1, 30,
         "Et yltänyt tällä kertaa parhaan suorituksesi tasolle, joka on 30." + RV + RV},
        {"", 2, 0, 44.6f, 1, 30, "Paras tulos on tähän mennessä 45." + RV + RV},
    };
    for (const auto& t : tapaukset) {
        Vertailu v{QString::fromUtf8(t.nimi), std::int16_t(t.osa), t.paras, t.osan_paras, t.kerrat};
        // The label passed in comes back after the sentence, followed by the score and one line
        // break, so the function yields the score line as well.
        EXPECT_EQ(Vertailulause(std::int16_t(t.s), v, L),
                  t.odotettu + L + QString::number(t.s) + RV)
            << t.nimi << " " << t.s;
    }
}

TEST_F(Loppupalaute, EncouragementIsDrawnOnlyAmongCoveringEntries) {
    Harjoitusten_tila().Palautetekstit = {
        {"a", "", 0, 0, 10}, {"b", "", 0, 90, 100}, {"c", "", 0, 95, 100}};
    // The draw value is a fraction from 0 up to but not including 1, spread over the covering
    // entries only. For 97 these are "b" and "c", so values below 0.5 give "b" and the rest "c";
    // 0.999 must still land on the last one.
    for (double r : {0.0, 0.3, 0.7, 0.999}) {
        const auto k = Valitse_kannustus(97, r);
        // Stops the test before an empty result is dereferenced on the next line.
        ASSERT_TRUE(k);
        EXPECT_EQ(k->Otsikko, r < 0.5 ? "b" : "c");
    }
    const auto täysi = Valitse_kannustus(100, 0.99);
    ASSERT_TRUE(täysi);
    EXPECT_EQ(täysi->Otsikko, "c");
    const auto nolla = Valitse_kannustus(0, 0.5);
    ASSERT_TRUE(nolla);
    EXPECT_EQ(nolla->Otsikko, "a");
    // No entry covers 50: none, and the draw ends.
    EXPECT_FALSE(Valitse_kannustus(50, 0.5));
}

TEST_F(Loppupalaute, SummaryTopicsByAnswersAndPercentages) {
    // The first topic is the one with the most answers, the lower index winning a tie. The second
    // is the first different topic found by trying the least answered, then the strongest, then
    // the weakest. In the last case topic 2 leads with five answers and topic 1 follows with one,
    // although topic 4 has the best percentage. When no candidate differs, one topic is returned.
    const struct {
        std::vector<std::pair<int, std::pair<int, int>>> aiheet; // topic, answers, percent
        std::vector<int> odotettu;
    } tapaukset[] = {
        {{}, {}},
        {{{3, {4, 50}}}, {3}},
        {{{3, {4, 50}}, {7, {2, 100}}}, {3, 7}}, // most and least answered
        {{{3, {2, 50}}, {7, {2, 100}}}, {3, 7}}, // then the strongest
        {{{3, {2, 100}}, {7, {2, 50}}}, {3, 7}}, // then the weakest
        {{{3, {2, 50}}, {7, {2, 50}}}, {3}},     // all alike
        {{{1, {1, 0}}, {2, {5, 80}}, {4, {3, 100}}}, {2, 1}},
    };
    for (const auto& t : tapaukset) {
        // Slots are indexed by topic, and those left at 0 answers count as unanswered. They must
        // not be picked as least answered or weakest.
        std::vector<std::int16_t> v(9, 0);
        std::vector<std::int32_t> p(9, 0);
        for (const auto& [i, ap] : t.aiheet) {
            v[size_t(i)] = std::int16_t(ap.first);
            p[size_t(i)] = ap.second;
        }
        EXPECT_EQ(Valitse_yhteenvedon_aiheet(v, p), t.odotettu);
    }
}

TEST_F(Loppupalaute, TopicLinesGetTheCommentOfTheirBand) {
    vastaukset(1, 1, 1); // 50 %: band 3
    vastaukset(2, 0, 3); // 0 %: band 1
    vastaukset(3, 1, 7); // 13 % (12.5 to even 12): band 1
    vastaukset(4, 3, 5); // 38 % (37.5 to even 38): band 2
    exercise::Muodosta_aihepalaute(exercise::Nykyinen_ajo().Pisteet, -1);
    EXPECT_EQ(exercise::Harjoitusten_tila().Aiheprosentit[1], 50);
    EXPECT_EQ(exercise::Harjoitusten_tila().Aiheprosentit[2], 0);
    EXPECT_EQ(exercise::Harjoitusten_tila().Aiheprosentit[3], 12);
    EXPECT_EQ(exercise::Harjoitusten_tila().Aiheprosentit[4], 38);
    // The line holds the topic's key and name, its index after the § sign and a literal %%%, then
    // the comment without the band digit that opens it in the list.
    EXPECT_EQ(exercise::Harjoitusten_tila().Aiherivit[1], "A1 Artikkelit §1%%%" + RV + "kolme");
    EXPECT_EQ(exercise::Harjoitusten_tila().Aiherivit[2], "V1 Verbit §2%%%" + RV + "yksi");
    EXPECT_EQ(exercise::Harjoitusten_tila().Aiherivit[4], "S1 Sanajärjestys §4%%%" + RV + "kaksi");
    // Composing again after the counts drop to zero must clear the line and the answer count, or
    // the summary would show a topic from an earlier round.
    vastaukset(2, 0, 0);
    exercise::Muodosta_aihepalaute(exercise::Nykyinen_ajo().Pisteet, -1);
    EXPECT_TRUE(exercise::Harjoitusten_tila().Aiherivit[2].isEmpty());
    EXPECT_EQ(exercise::Harjoitusten_tila().Aihevastaukset[2], 0);
}

TEST_F(Loppupalaute, BandStartsFollowTheCommentCounts) {
    Harjoitusten_tila().Aihekommentit.clear();
    // Lines per band. Added up, they put the band starts at 0, 3, 5, 9, 10 and 12.
    const int koot[] = {3, 2, 4, 1, 2, 5};
    for (int r = 0; r < 6; ++r)
        for (int k = 0; k < koot[r]; ++k)
            Harjoitusten_tila().Aihekommentit << QString::number(r + 1) + QStringLiteral("x");
    // A line that doesn't open with a band digit belongs to no band. Counted into band 6, it would
    // make six lines there, and a draw of 0.999 would reach index 17 instead of 16.
    Harjoitusten_tila().Aihekommentit << QStringLiteral(";remark");
    Laske_kommenttiryhmät();
    EXPECT_EQ(Kommentin_indeksi(6, 0.0), 12);
    EXPECT_EQ(Kommentin_indeksi(6, 0.999), 16);
    // 40 % falls in band 2, whose two lines are at 3 and 4; the two draws reach its first and last
    // line.
    EXPECT_EQ(Kommentin_indeksi(Kommenttiryhmä_prosentille(40), 0.0), 3);
    EXPECT_EQ(Kommentin_indeksi(Kommenttiryhmä_prosentille(40), 0.99), 4);
    // A band without lines gives no comment instead of another band's.
    Harjoitusten_tila().Aihekommentit = {"1a", "3c"};
    // Only bands 1 and 3 have lines now, so band 3 starts at index 1 and band 2 must answer -1.
    Laske_kommenttiryhmät();
    EXPECT_EQ(Kommentin_indeksi(2, 0.5), -1);
    EXPECT_EQ(Kommentin_indeksi(3, 0.5), 1);
}

// One learner's result with the entire text it should give. The cases share the earlier best of 70
// and the three attempts set up by the fixture.
struct Koostetapaus {
    const char* nimi;
    float pisteet;
    std::vector<std::pair<int, std::pair<int, int>>> aiheet; // topic, right, wrong
    QString odotettu;
};

TEST_F(Loppupalaute, WholeFeedbackText) {
    const QString otsikko = "Osaamisesi syntaroasioittain:" + RV;
    // The text runs from comparison through score and encouragement to the topics, with a blank
    // line between two topics and no break after the last. In the first case topic 1 has three
    // right of four, 75 %, which is band 4, and topic 3 has one of one, 100 %, band 6.
    const Koostetapaus tapaukset[] = {
        // A named learner who improved, two topics.
        {"Leena",
         80.f,
         {{1, {3, 1}}, {3, {1, 0}}},
         "Hyvä Leena, teit harjoituksen 4. kerran ja onnistuit parantamaan tulostasi tässä "
         "harjoituksessa!" +
             RV + RV + "Pisteet: 80" + RV + RV + "Hyvä!" + RV + "Hienoa." + RV + RV + otsikko + RV +
             "A1 Artikkelit §1%%%" + RV + "neljä" + RV + RV + "P1 Prepositiot §3%%%" + RV +
             "kuusi"},
        // Nothing answered per topic (the hit game): no heading over an empty
        // summary, which would read as a text cut short.
        {"Leena",
         70.f,
         {},
         "Sait saman tuloksen kuin harjoituksen paras tulos." + RV + RV + "Pisteet: 70" + RV + RV +
             "Hyvä!" + RV + "Hienoa." + RV + RV},
        // 0: no entry covers it here, so no encouragement.
        {"Leena",
         0.f,
         {{2, {0, 3}}},
         "Et yltänyt tällä kertaa parhaan suorituksesi tasolle, joka on 70." + RV + RV +
             "Pisteet: 0" + RV + RV + otsikko + RV + "V1 Verbit §2%%%" + RV + "yksi"},
        // 100 %.
        {"",
         100.f,
         {{4, {2, 0}}},
         "Hyvä, tämä harjoitus on tehty aikaisemmin 3 kertaa ja onnistuit saamaan parhaan "
         "tuloksen tässä harjoituksessa!" +
             RV + RV + "Pisteet: 100" + RV + RV + "Hyvä!" + RV + "Hienoa." + RV + RV + otsikko +
             RV + "S1 Sanajärjestys §4%%%" + RV + "kuusi"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.pisteet);
        // Only the topics named by a case are written below, so counts left from the previous case
        // would otherwise appear in this one.
        Alusta_aihelaskurit();
        for (const auto& [i, ow] : t.aiheet)
            vastaukset(i, ow.first, ow.second);
        Oppilaan_istunto().Oppilaan_tiedot().Nimi = QString::fromUtf8(t.nimi);
        pisteet(t.pisteet);
        const auto s = exercise::Muodosta_loppupalaute(exercise::Nykyinen_ajo());
        EXPECT_EQ(s.teksti, t.odotettu);
        EXPECT_EQ(s.vastatut_aiheet.size(), t.aiheet.size());
        // The limit of 50 holds for these cases only: the one lower score is 0, which no entry
        // covers. A case scoring 30 would get the entry for 10 to 49 and need another condition.
        EXPECT_EQ(bool(s.kannustus), t.pisteet >= 50);
    }
}

// Late help can leave an exercise's total below zero: the learner is shown 0,
// on the result line too, and told as for any first try.
TEST_F(Loppupalaute, ATotalBelowZeroIsShownAsZero) {
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_numero = 2; // never done before
    Oppilaan_istunto().Oppilaan_tiedot().Nimi = QStringLiteral("Leena");
    // The lower entry now starts at 0, so the raised score finds an encouragement; the fixture's
    // range from 10 would give none.
    Harjoitusten_tila().Palautetekstit = {{"Yritä!", "Kertaa.", 0, 0, 49},
                                          {"Hyvä!", "Hienoa.", 5, 50, 100}};
    pisteet(-1.5f);
    const auto s = exercise::Muodosta_loppupalaute(exercise::Nykyinen_ajo());
    EXPECT_TRUE(s.teksti.startsWith("Teit tämän harjoituksen ensimmäisen kerran." + RV +
                                    "Pisteet: 0" + RV + RV + "Yritä!"))
        << s.teksti.toStdString();
    // The number on the result line has the same floor at 0. A half keeps one decimal, and
    // comparing through QLocale lets the test pass with either decimal separator.
    EXPECT_EQ(Tulosluku(-1.5), Tulosluku(0));
    EXPECT_EQ(Tulosluku(18.5), QLocale().toString(18.5, 'f', 1));
}

TEST_F(Loppupalaute, AFailingStepIsSkippedAndTheRestComposed) {
    // The grade step fails: the result display cannot be read.
    struct Rikkinäinen : Tulosnäyttö {
        // Both readings throw, so the grade step fails whichever it makes first.
        std::int32_t Tuloksen_näyttötapa() const override {
            throw std::runtime_error("no result display");
        }
        std::vector<Arvosana> Arvosana_asteikko() const override {
            throw std::runtime_error("no result display");
        }
    } rikkinäinen;
    // The local display must outlive the composing call below; it replaces the fixture's until
    // TearDown removes it.
    exercise::Harjoitusten_tila().Tulosnäytön_liitäntä.Asenna(&rikkinäinen);
    exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.clear(); // and so does the score step: s stays 0
    Oppilaan_istunto().Oppilaan_tiedot().Nimi = QStringLiteral("Leena");
    vastaukset(2, 0, 1);
    const auto s = exercise::Muodosta_loppupalaute(exercise::Nykyinen_ajo());
    // With the score left at 0 against a best of 70, the comparison still runs and reports a
    // result below the best. The steps after the failed ones go on too, down to the topic summary.
    EXPECT_TRUE(s.teksti.startsWith("Et yltänyt")) << s.teksti.toStdString();
    EXPECT_TRUE(s.teksti.contains("Pisteet: 0" + RV));
    EXPECT_TRUE(s.teksti.endsWith("Osaamisesi syntaroasioittain:" + RV + RV + "V1 Verbit §2%%%" +
                                  RV + "yksi"))
        << s.teksti.toStdString();
}

// The items of a topic that never got their right answer (the learner left
// the exercise) count against the topic: three right of seven is no longer
// a mastered topic beside a score of 43.
TEST_F(Loppupalaute, ItemsLeftUnansweredCountAgainstTheirTopic) {
    // The percentage is the right answers divided by all answers plus the topic's unsolved items.
    // Three right with four left open gives 3 / 7, or 43 %, in band 3. Two right and two wrong
    // with nothing open gives 2 / 4, or 50 %. Open items of another topic, or of none, don't enter
    // the sum.
    const struct {
        const char* nimi;
        std::vector<const char*> aiheet; // per item from 1
        std::vector<bool> ratkaistu;     // per item from 1
        int oikein, väärin;              // of topic A1
        std::int32_t prosentti;
        const char* kommentti;
    } tapaukset[] = {
        {"three of seven right, then left",
         {"A1", "A1", "A1", "A1", "A1", "A1", "A1"},
         {true, true, true, false, false, false, false},
         3,
         0,
         43,
         "kolme"},
        {"all right", {"A1", "A1", "A1"}, {true, true, true}, 3, 0, 100, "kuusi"},
        {"a wrong answer before each right one", {"A1", "A1"}, {true, true}, 2, 2, 50, "kolme"},
        {"the other topic's items left open",
         {"A1", "A1", "V1", "V1"},
         {true, true, false, false},
         2,
         0,
         100,
         "kuusi"},
        {"an item without a topic left open",
         {"A1", "", ""},
         {true, false, false},
         1,
         0,
         100,
         "kuusi"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Alusta_aihelaskurit();
        // One slot more than there are items, because index 0 is not an item; the loop below
        // therefore writes to k + 1.
        exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.assign(t.aiheet.size() + 1, KohtaTulos{});
        for (size_t k = 0; k < t.aiheet.size(); ++k) {
            // Items are tied to a topic by its key from the topic list, such as "A1"; an empty key
            // ties the item to none.
            exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[k + 1].Aiheavain =
                QString::fromLatin1(t.aiheet[k]);
            exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[k + 1].Ratkaistu = t.ratkaistu[k];
        }
        vastaukset(1, t.oikein, t.väärin);
        exercise::Muodosta_aihepalaute(exercise::Nykyinen_ajo().Pisteet, -1);
        // Unsolved items lower the percentage but are not answers: in the first case the count
        // stays 3, not 7.
        EXPECT_EQ(exercise::Harjoitusten_tila().Aihevastaukset[1], t.oikein + t.väärin);
        EXPECT_EQ(exercise::Harjoitusten_tila().Aiheprosentit[1], t.prosentti);
        // Including the line break makes the whole comment line match, not just its ending.
        EXPECT_TRUE(exercise::Harjoitusten_tila().Aiherivit[1].endsWith(
            RV + QString::fromUtf8(t.kommentti)))
            << exercise::Harjoitusten_tila().Aiherivit[1].toStdString();
    }
}

} // namespace
