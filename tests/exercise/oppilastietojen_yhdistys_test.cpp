// One learner saved from two copies of the program: the record written keeps
// what both sessions did.
#include "exercise/oppilastietojen_yhdistys.h"

#include <gtest/gtest.h>

#include <functional>

using namespace exercise;

namespace {

// A learner's record as a login reads it: exercise 14 at 71, once done.
Oppilastietue alku() {
    Oppilastietue t;
    t.Nimi = QStringLiteral("Maija Meikäläinen");
    t.Aloituspäivä = QStringLiteral("01.09.2026");
    t.Käyttöpäivä = QStringLiteral("10.12.2026");
    // The counters start above zero on purpose: a merge has to add each side's growth to the
    // shared start. One more session on each side gives 5 + 1 + 1 = 7, while adding the two saved
    // totals would give 12.
    t.Istuntoja = 5;
    t.Käyttöpäivät = 1;
    // Ten minutes short of a full day, so a quarter of an hour more carries through minutes, hours
    // and days at once.
    t.Käyttötunnit = 23;
    t.Käyttöminuutit = 50;
    t.Apukerrat = 10;
    t.Sanakirjakerrat = 3;
    // 21 elements make 20 the highest valid index. The tests write straight to 14 and 20, so a
    // shorter array here would be overrun.
    t.Aiheiden_vastaukset.assign(21, 0);
    t.Aiheiden_virheet.assign(21, 0);
    t.Parhaat_tulokset.assign(21, 0);
    t.Suorituskerrat.assign(21, 0);
    t.Parhaat_tulokset[14] = 71;
    t.Suorituskerrat[14] = 1;
    t.Aiheiden_vastaukset[3] = 8;
    t.Pääaihesuoritukset[2] = 1;
    t.Pääaihekeskiarvot[2] = 71;
    return t;
}

// A session's work on exercise e: done once more, with the result.
void tee(Oppilastietue& t, int e, double tulos, int vastaukset) {
    // There is no range check: e must already lie inside both arrays, since nothing here makes
    // them longer.
    t.Suorituskerrat[static_cast<size_t>(e)] += 1;
    auto& paras = t.Parhaat_tulokset[static_cast<size_t>(e)];
    // The best result is only ever raised. From the start value 71, a result of 80 is stored,
    // while one of 60 would leave 71 but still count as a run.
    if (paras < tulos) paras = tulos;
    t.Aiheiden_vastaukset[3] += vastaukset;
    // Topic 3 and main topic 2 are fixed, whichever exercise is done. The main-topic average is
    // left alone, so a test that needs a new average sets it itself.
    t.Pääaihesuoritukset[2] += 1;
}

// One merge case. The two change functions each get their own copy of the same starting record, so
// neither sees what the other did; odotus then inspects the merged record, and korvatut holds
// texts that the merge's list of replaced things must mention.
struct Tapaus {
    const char* mitä;
    std::function<void(Oppilastietue&)> toinen; // what the other copy saved meanwhile
    std::function<void(Oppilastietue&)> oma;    // what this session changed
    std::function<void(const Oppilastietue&)> odotus;
    QStringList korvatut;
};

// Runs every case through the same steps: copy the start, change both copies, merge, check the
// record and then the list of replaced things.
TEST(Oppilastietojen_yhdistys, EachSessionsWorkIsKept) {
    const Tapaus tapaukset[] = {
        {"the other copy improved a result; this one only ran its time",
         [](Oppilastietue& t) {
             tee(t, 14, 92.9, 12);
             t.Istuntoja += 1;
         },
         [](Oppilastietue& t) {
             t.Istuntoja += 1;
             t.Käyttöminuutit += 15; // 23 h 65 min is carried below
             t.Käyttöpäivä = QStringLiteral("11.12.2026");
         },
         [](const Oppilastietue& m) {
             EXPECT_DOUBLE_EQ(m.Parhaat_tulokset[14], 92.9);
             EXPECT_EQ(m.Suorituskerrat[14], 2);
             // 8 at the start and 12 from the other copy; this session answered nothing.
             EXPECT_EQ(m.Aiheiden_vastaukset[3], 20);
             EXPECT_EQ(m.Istuntoja, 7);
             // 23 h 50 min + 15 min = 24 h 5 min: the full day moves to the day count, 1 + 1, and
             // 0 h 5 min remain.
             EXPECT_EQ(m.Käyttöpäivät, 2);
             EXPECT_EQ(m.Käyttötunnit, 0);
             EXPECT_EQ(m.Käyttöminuutit, 5);
             EXPECT_EQ(m.Käyttöpäivä, QStringLiteral("11.12.2026"));
             EXPECT_EQ(m.Pääaihesuoritukset[2], 2);
         },
         {}},
        {"both did the same exercise: counts added, the better result kept",
         [](Oppilastietue& t) { tee(t, 14, 80, 5); },
         [](Oppilastietue& t) {
             tee(t, 14, 92.9, 7);
             t.Apukerrat += 2;
         },
         [](const Oppilastietue& m) {
             EXPECT_DOUBLE_EQ(m.Parhaat_tulokset[14], 92.9);
             // One run at the start and one from each side. The answers go the same way, 8 + 5 + 7
             // = 20.
             EXPECT_EQ(m.Suorituskerrat[14], 3);
             EXPECT_EQ(m.Aiheiden_vastaukset[3], 20);
             EXPECT_EQ(m.Apukerrat, 12);
             EXPECT_EQ(m.Pääaihesuoritukset[2], 3);
         },
         {}},
        {"the better result of the other copy is not lowered by this one's",
         [](Oppilastietue& t) { tee(t, 14, 95, 1); },
         [](Oppilastietue& t) { tee(t, 14, 80, 1); },
         [](const Oppilastietue& m) { EXPECT_DOUBLE_EQ(m.Parhaat_tulokset[14], 95); },
         {}},
        {"different exercises on each side",
         [](Oppilastietue& t) { tee(t, 5, 60, 1); },
         [](Oppilastietue& t) { tee(t, 6, 70, 1); },
         [](const Oppilastietue& m) {
             EXPECT_DOUBLE_EQ(m.Parhaat_tulokset[5], 60);
             EXPECT_DOUBLE_EQ(m.Parhaat_tulokset[6], 70);
             EXPECT_DOUBLE_EQ(m.Parhaat_tulokset[14], 71);
         },
         {}},
        {"a multi-part exercise keeps each part's better result",
         [](Oppilastietue& t) { t.Parhaat_tulokset[20] = 57.5730000001; },
         [](Oppilastietue& t) { t.Parhaat_tulokset[20] = 100.0001000001; },
         // Part 1 57.3 from the other, part 2 100 from this one: (57.3 + 100) / 2 -> 79.
         [](const Oppilastietue& m) { EXPECT_DOUBLE_EQ(m.Parhaat_tulokset[20], 79.5731000001); },
         {}},
        {"the exercise table grew in this session: the longer arrays stay",
         [](Oppilastietue& t) { tee(t, 14, 90, 1); },
         [](Oppilastietue& t) {
             // Only this session's arrays grow to 31. The other copy still has 21 elements, so the
             // merge must not read its elements 21 to 30.
             t.Parhaat_tulokset.resize(31, 0);
             t.Suorituskerrat.resize(31, 0);
             t.Parhaat_tulokset[30] = 40;
             t.Suorituskerrat[30] = 1;
         },
         [](const Oppilastietue& m) {
             ASSERT_EQ(m.Parhaat_tulokset.size(), 31u);
             EXPECT_DOUBLE_EQ(m.Parhaat_tulokset[30], 40);
             EXPECT_EQ(m.Suorituskerrat[30], 1);
             EXPECT_DOUBLE_EQ(m.Parhaat_tulokset[14], 90);
         },
         {}},
        {"preferences changed on the other side only stay",
         [](Oppilastietue& t) { t.Asetukset.Numeroi_aukot = 0; },
         [](Oppilastietue& t) { tee(t, 14, 75, 1); },
         [](const Oppilastietue& m) { EXPECT_EQ(m.Asetukset.Numeroi_aukot, 0); },
         {}},
        {"preferences changed on both sides: this session's, and the learner is told",
         [](Oppilastietue& t) { t.Asetukset.Numeroi_aukot = 0; },
         [](Oppilastietue& t) { t.Asetukset.Painikevihjeet = 0; },
         [](const Oppilastietue& m) {
             EXPECT_EQ(m.Asetukset.Painikevihjeet, 0);
             // Preferences are taken as one set, not field by field: the other copy's 0 is dropped
             // although this session never touched that field. The check needs a starting value
             // other than 0.
             EXPECT_NE(m.Asetukset.Numeroi_aukot, 0);
         },
         {QStringLiteral("asetukset")}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.mitä);
        // Both copies must come from this same record, because the merge tells each side's changes
        // by comparing with it.
        const Oppilastietue pohja = alku();
        Oppilastietue levyllä = pohja;
        t.toinen(levyllä);
        Oppilastietue oma = pohja;
        t.oma(oma);
        // The starting record is passed twice, once as the base of each side. The function at the
        // end says which exercises hold several part results in one number; here that is exercise
        // 20.
        const auto tulos =
            Yhdistä_oppilastiedot({&pohja, &oma, &pohja, &levyllä, [](int e) { return e == 20; }});
        t.odotus(tulos.Tietue);
        // The sizes are compared first, since the loop below would not notice an extra entry in
        // the list.
        EXPECT_EQ(tulos.Korvatut.size(), t.korvatut.size())
            << tulos.Korvatut.join(u'|').toStdString();
        for (const QString& k : t.korvatut)
            EXPECT_TRUE(tulos.Korvatut.join(u' ').contains(k));
    }
}

// Nothing changed on the other side: the merge is exactly this session's
// record, so a save writes what it always wrote.
TEST(Oppilastietojen_yhdistys, AnUnchangedFileGivesThisSessionsRecord) {
    const Oppilastietue pohja = alku();
    Oppilastietue oma = pohja;
    tee(oma, 14, 92.9, 4);
    // Set by hand because tee() does not touch averages; it shows that this session's own average
    // comes through the merge.
    oma.Pääaihekeskiarvot[2] = 92.9f;
    const auto tulos =
        Yhdistä_oppilastiedot({&pohja, &oma, &pohja, &pohja, [](int) { return false; }});
    // Comparing the written form covers every field the writer puts out, without naming them one
    // by one here.
    EXPECT_EQ(Kirjoita_oppilastietue(tulos.Tietue), Kirjoita_oppilastietue(oma));
    EXPECT_FALSE(tulos.Keskiarvot_laskettava);
    EXPECT_TRUE(tulos.Korvatut.isEmpty());
}

// Results that changed on both sides need the main-topic averages counted
// again; the other side's alone keep its averages.
TEST(Oppilastietojen_yhdistys, AveragesFollowTheResults) {
    const Oppilastietue pohja = alku();
    Oppilastietue levyllä = pohja;
    tee(levyllä, 14, 90, 1);
    levyllä.Pääaihekeskiarvot[2] = 90;
    Oppilastietue oma = pohja;
    // A help use is a change but not a result, so the other side's average of 90 can still be
    // taken as it is.
    oma.Apukerrat += 1;
    auto tulos = Yhdistä_oppilastiedot({&pohja, &oma, &pohja, &levyllä, {}});
    EXPECT_FALSE(tulos.Keskiarvot_laskettava);
    EXPECT_FLOAT_EQ(tulos.Tietue.Pääaihekeskiarvot[2], 90);
    // Now both sides have new results. Although the exercises differ, 14 and 6, neither side's
    // average includes the other's work, so the merge asks for a recount.
    tee(oma, 6, 50, 1);
    tulos = Yhdistä_oppilastiedot({&pohja, &oma, &pohja, &levyllä, {}});
    EXPECT_TRUE(tulos.Keskiarvot_laskettava);
}

} // namespace
