// The status report's figures worked out from a learner's record.
#include "help/raporttitiedot.h"

#include <gtest/gtest.h>

#include <limits>

using help::Laske_raporttitiedot;
using help::Raportin_luvut;
using help::Raportin_lähteet;

namespace {

// Topics 1..6: two chapters and their sections.
std::vector<exercise::Aihe> tietojenAiheet() {
    // Entry 0 is an empty placeholder, so an index in this list is also the topic number from 1 to
    // 6. The code "12.3" begins with the same character as chapter "1", which the label test below
    // relies on.
    return {{"", ""},        {"1", "Substantiivit"}, {"1.1", "Artikkelit"}, {"1.2", "Monikko"},
            {"2", "Verbit"}, {"2.1", "Preesens"},    {"12.3", "Outo"}};
}

// The default level codes also start with a placeholder: exercise 1 has level "A", exercise 2 "K"
// and exercise 3 "E". The vector is taken by value and moved in, so a test can pass a longer list
// of its own.
Raportin_lähteet lähteet(std::vector<QString> tasot = {"", "A", "K", "E"}) {
    Raportin_lähteet l;
    l.Taso = QStringLiteral("2");
    l.Tasokoodit = std::move(tasot);
    l.Aiheluettelo = tietojenAiheet();
    // This count, 7, has to agree with the seven topic counters that oppilas() allocates,
    // placeholder included.
    l.Aihelaskureita = int(l.Aiheluettelo.size());
    l.Pääaiheet = {"Substantiivit", "Verbit", "Prepositiot"};
    l.Tänään = QDate(2026, 12, 4);
    return l;
}

// A learner with the given topic answers (answers, wrong) from topic 1 on.
exercise::Oppilastietue oppilas(std::vector<std::pair<int, int>> vastaukset = {}) {
    exercise::Oppilastietue o;
    o.Nimi = QStringLiteral("Anna");
    o.Aloituspäivä = QStringLiteral("02.09.2026");
    // Slot 0 plus three exercises, the same length as the default level codes in lähteet(). A test
    // that changes one of these lengths has to change the others with it.
    o.Parhaat_tulokset.assign(4, 0);
    o.Suorituskerrat.assign(4, 0);
    o.Aiheiden_vastaukset.assign(7, 0);
    o.Aiheiden_virheet.assign(7, 0);
    // Pair i goes to topic i + 1 because slot 0 is unused. The counters have seven slots, so at
    // most six pairs fit; a seventh would write past the end.
    for (size_t i = 0; i < vastaukset.size(); ++i) {
        o.Aiheiden_vastaukset[i + 1] = vastaukset[i].first;
        o.Aiheiden_virheet[i + 1] = vastaukset[i].second;
    }
    return o;
}

// Runs the calculation with a save step that does nothing. The record comes in by value, so a test
// whose save step changes the record must call Laske_raporttitiedot itself with a lambda that
// refers to its own record.
Raportin_luvut laske(exercise::Oppilastietue o, Raportin_lähteet l = lähteet()) {
    return Laske_raporttitiedot(l, o, [] {});
}

// Drops the unused slot 0, so that places 1 to 5 compare directly with a five-element list.
std::vector<QString> indeksit(const std::array<QString, 6>& a) {
    return {a.begin() + 1, a.end()};
}

} // namespace

// With no exercise done the averages have nothing to divide by and must come out as 0. Empty
// places differ between the two lists: the best list is filled with 0 and the weakest with 100,
// the worst value in each list's own order.
TEST(Raporttitiedot, NothingDoneGivesZerosAndEmptyTopicLists) {
    const Raportin_luvut r = laske(oppilas());
    const help::Raporttitietue& t = r.Tiedot;
    EXPECT_EQ(t.TehdytHarjoitukset, 0);
    EXPECT_EQ(t.Kokonaispisteet, 0);
    EXPECT_EQ(t.Keskiarvo, 0);
    EXPECT_EQ(t.Apu2, 0);
    EXPECT_EQ(t.Sk2, 0);
    EXPECT_EQ(r.Vastattujen_aiheiden_määrä, 0);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(t.Ptul[size_t(k)], 0);
        EXPECT_EQ(t.Htul[size_t(k)], 100);
        EXPECT_TRUE(t.Paihe[size_t(k)].isEmpty());
        EXPECT_TRUE(t.Haihe[size_t(k)].isEmpty());
    }
    EXPECT_EQ(t.Harjoitusmäärä, 2); // "E" is not a level of course 2
    EXPECT_EQ(t.Pvm, QStringLiteral("4.12.2026"));
    // The record holds "02.09.2026"; the report rewrites the date without leading zeros, in the
    // same form as today's date.
    EXPECT_EQ(t.Aika1, QStringLiteral("2.9.2026"));
    EXPECT_EQ(t.Oppilas, QStringLiteral("Anna"));
}

TEST(Raporttitiedot, OverallResultTakesOnlyExercisesOfTheLevelsAndStaysWithin100) {
    exercise::Oppilastietue o = oppilas();
    // Exercise 3 is of level "E": neither counted nor summed.
    o.Parhaat_tulokset = {0, 90, 80, 100};
    o.Suorituskerrat = {0, 1, 1, 1};
    const help::Raporttitietue t = laske(o).Tiedot;
    EXPECT_EQ(t.Harjoitusmäärä, 2);
    // (90 + 80) / 2 = 85. Taking in exercise 3 as well would give 90.
    EXPECT_DOUBLE_EQ(t.Kokonaispisteet, 85);
    // The count of exercises done and their average do not look at the level: three exercises, (90
    // + 80 + 100) / 3 = 90.
    EXPECT_EQ(t.TehdytHarjoitukset, 3);
    EXPECT_DOUBLE_EQ(t.Keskiarvo, 90);
}

// The sum is rounded after an addition, not once at the end. 240.5 goes to the even 240, and 240 /
// 3 = 80; rounding the half up would give 241 and an average of about 80.33. Help and dictionary
// uses are divided by the three exercises done, not by the four attempts: 6 / 3 = 2 and 3 / 3 = 1.
TEST(Raporttitiedot, RunningSumRoundsHalvesToEven) {
    exercise::Oppilastietue o = oppilas();
    o.Parhaat_tulokset = {0, 70, 80, 90.5};
    o.Suorituskerrat = {0, 1, 2, 1};
    o.Apukerrat = 6;
    o.Sanakirjakerrat = 3;
    const help::Raporttitietue t = laske(o).Tiedot;
    EXPECT_DOUBLE_EQ(t.Keskiarvo, 80); // 70, 150, 240.5 -> 240
    EXPECT_DOUBLE_EQ(t.Apu2, 2);
    EXPECT_DOUBLE_EQ(t.Sk2, 1);
}

// The callback stands for the save, which brings the time of use up to date. The session count
// must be taken before it, hence 4 and not 5, while days, hours and minutes must be read after it.
// Working days are hours divided by 7: (2 * 24 + 5 + 0.5) / 7 = 7.642857.
TEST(Raporttitiedot, TimeOfUseIsReadAfterTheSave) {
    exercise::Oppilastietue o = oppilas();
    o.Istuntoja = 4;
    const help::Raporttitietue t = Laske_raporttitiedot(lähteet(), o, [&] {
                                       o.Istuntoja = 5;
                                       o.Käyttöpäivät = 2;
                                       o.Käyttötunnit = 5;
                                       o.Käyttöminuutit = 30;
                                   }).Tiedot;
    EXPECT_EQ(t.Käyttömäärä, 4);
    EXPECT_EQ(t.P, 2);
    EXPECT_EQ(t.H, 5);
    EXPECT_EQ(t.M, 30);
    EXPECT_NEAR(t.Työpäivät, 7.642857, 1e-6);
}

TEST(Raporttitiedot, RankingAndTheBestAndWeakestLists) {
    // One learner and the two lists expected from it. A topic's percentage is its right answers
    // out of its answers, so {5, 1} gives 80. Unfilled places have an empty index, with 0 among
    // the best and 100 among the weakest.
    struct Tapaus {
        const char* nimi;
        std::vector<std::pair<int, int>> vastaukset; // topics 1..
        std::vector<QString> parhaat;                // Paiheindeksi 1..5
        std::vector<double> parhaat_pros;
        std::vector<QString> heikoimmat; // Haiheindeksi 1..5
        std::vector<double> heikoimmat_pros;
    };
    // In the first case a stable sort would give 2, 4, 1, 3. The expected 2, 4, 3, 1 comes from
    // swapping a place with a later one that is strictly better: topic 1 swaps with 2, then with
    // 4, and ends last. Where the weakest list is filled, it is the same ranking read backwards.
    const std::vector<Tapaus> tapaukset = {
        // Ties are never exchanged: 50, 80, 50, 80 rank as 2, 4, 3, 1.
        {"ties",
         {{2, 1}, {5, 1}, {4, 2}, {10, 2}},
         {"2", "4", "3", "1", ""},
         {80, 80, 50, 50, 0},
         {"1", "3", "4", "2", ""},
         {50, 50, 80, 80, 100}},
        // Two topics at 80 and 40: both best, the weakest from 40 upwards.
        {"two",
         {{5, 1}, {5, 3}},
         {"1", "2", "", "", ""},
         {80, 40, 0, 0, 0},
         {"2", "1", "", "", ""},
         {40, 80, 100, 100, 100}},
        // Only right answers never start the weakest list.
        {"all right",
         {{3, 0}, {4, 0}},
         {"1", "2", "", "", ""},
         {100, 100, 0, 0, 0},
         {"", "", "", "", ""},
         {100, 100, 100, 100, 100}},
        // A topic answered only wrongly is the weakest, even after
        // unanswered topics in the index.
        {"only wrong",
         {{0, 0}, {0, 0}, {4, 4}, {5, 1}},
         {"4", "3", "", "", ""},
         {80, 0, 0, 0, 0},
         {"3", "4", "", "", ""},
         {0, 80, 100, 100, 100}},
    };
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        const help::Raporttitietue t = laske(oppilas(c.vastaukset)).Tiedot;
        EXPECT_EQ(indeksit(t.Paiheindeksi), c.parhaat);
        EXPECT_EQ(indeksit(t.Haiheindeksi), c.heikoimmat);
        EXPECT_EQ(std::vector<double>(t.Ptul.begin() + 1, t.Ptul.end()), c.parhaat_pros);
        EXPECT_EQ(std::vector<double>(t.Htul.begin() + 1, t.Htul.end()), c.heikoimmat_pros);
    }
}

TEST(Raporttitiedot, TopicLabelLooksUpTheFirstCharacterOfTheCode) {
    EXPECT_EQ(help::Aiheen_otsake(tietojenAiheet(), 2),
              QStringLiteral("(Substantiivit)   Artikkelit"));
    // Code "12.3" is looked up by "1", not by "12", and so falls under the first chapter. A
    // chapter itself finds its own name, and a code without a chapter leaves the brackets empty.
    EXPECT_EQ(help::Aiheen_otsake(tietojenAiheet(), 6), QStringLiteral("(Substantiivit)   Outo"));
    EXPECT_EQ(help::Aiheen_otsake(tietojenAiheet(), 4), QStringLiteral("(Verbit)   Verbit"));
    std::vector<exercise::Aihe> ilman = {{"", ""}, {"9.1", "Yksin"}};
    EXPECT_EQ(help::Aiheen_otsake(ilman, 1), QStringLiteral("()   Yksin"));
}

TEST(Raporttitiedot, MainTopicsFollowTheTopColumnUpToTwenty) {
    exercise::Oppilastietue o = oppilas();
    for (size_t k = 1; k <= 20; ++k) {
        o.Pääaihevastaukset[k] = int(k) * 10;
        o.Pääaihevirheet[k] = int(k);
        o.Pääaihesuoritukset[k] = k == 2 ? 0 : 1;
        // 50.5 is exact in both float and double, so the comparison below can be an exact one.
        o.Pääaihekeskiarvot[k] = 50.5f;
    }
    help::Raporttitietue t = laske(o).Tiedot;
    EXPECT_EQ(t.Y[3], 30);
    EXPECT_EQ(t.Aihe[3], QStringLiteral("Prepositiot"));
    EXPECT_EQ(t.Atul[1], 50.5);
    EXPECT_EQ(t.Atul[2], 0); // answers but no finished exercise
    // Counters exist for twenty main topics but only three headings were given, so from place 4 on
    // the report stays empty.
    EXPECT_EQ(t.Y[4], 0);
    EXPECT_TRUE(t.Aihe[4].isEmpty());

    Raportin_lähteet l = lähteet();
    l.Pääaiheet.clear();
    // More headings than the twenty counters: place 20 must still be filled, and the surplus
    // headings must do no harm.
    for (int k = 1; k <= 25; ++k)
        l.Pääaiheet << QStringLiteral("Luku %1").arg(k);
    t = laske(o, l).Tiedot;
    EXPECT_EQ(t.Aihe[20], QStringLiteral("Luku 20"));
    EXPECT_EQ(t.Y[20], 200);
}

// The figures are chosen to pass the range of 16-bit or 32-bit arithmetic on the way to a result:
// 2147483647 answers times 100, 32000 days times 24, and a sum of 300000. Topic 1, with one wrong
// answer, ranks just under 100 percent, and topic 2 is at exactly 50.
TEST(Raporttitiedot, LongHistoriesDoNotOverflow) {
    exercise::Oppilastietue o =
        oppilas({{std::numeric_limits<std::int32_t>::max(), 1}, {40000, 20000}});
    o.Istuntoja = 100000;
    o.Apukerrat = std::numeric_limits<std::int32_t>::max();
    const size_t n = 3000;
    // Slot 0 is filled like the rest, so the expected count of 3000 also shows that it is left
    // out.
    o.Parhaat_tulokset.assign(n + 1, 100);
    o.Suorituskerrat.assign(n + 1, 1);
    std::vector<QString> tasot(n + 1, QStringLiteral("A"));
    const help::Raporttitietue t = Laske_raporttitiedot(lähteet(tasot), o, [&] {
                                       o.Käyttöpäivät = 32000;
                                       o.Käyttötunnit = 23;
                                   }).Tiedot;
    EXPECT_EQ(t.Käyttömäärä, 100000);
    EXPECT_EQ(t.TehdytHarjoitukset, 3000);
    EXPECT_DOUBLE_EQ(t.Keskiarvo, 100); // a running sum of 300000
    EXPECT_DOUBLE_EQ(t.Kokonaispisteet, 100);
    EXPECT_NEAR(t.Työpäivät, (32000.0 * 24 + 23) / 7, 1e-6);
    EXPECT_EQ(t.Apu1, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(t.Paiheindeksi[1], QStringLiteral("1"));
    EXPECT_EQ(t.Haiheindeksi[1], QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(t.Htul[1], 50);
}
