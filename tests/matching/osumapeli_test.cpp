// The hit game: dealing, motion, speed, the hit check with its refills and
// slot states, the end of the round and the spoken words of listening mode.
#include "osuma_fixture.h"

#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "startup/kayttajaasetukset.h"

#include <gtest/gtest.h>

using namespace matching;
using namespace osuma_tests;

namespace {

// The game runs against a recording view and a scripted random source, so results are read from
// its public fields and from what the view wrote down. aloita has to come first, because it reads
// the items, lays out the boxes and deals the slots.
class Osumapelitesti : public ::testing::Test {
  protected:
    // n items; four pictures on the strip and three labels.
    void aloita(int n) {
        // ASSERT_EQ leaves aloita, not the test that called it; the failure is recorded and the
        // test body goes on with an undealt game.
        ASSERT_EQ(lue(peli.Tiedot, sanoja(n)), Osumalistan_tulos::Luettu);
        peli.Alusta();
        Osumalomakkeen_asettelu a;
        a.Kuvia_rivissä = std::min(4, n);
        a.Tekstilaatikoita = 3;
        a.Kuvakoko = 1000;
        peli.Aseta_asettelu(a);
        peli.Aloita_osumakierros();
        peli.Aseta_nopeusarvo(peli.Nopeuden_valitsin.Value);
    }
    std::vector<std::int16_t> tilat() const {
        std::vector<std::int16_t> t;
        for (int j = 0; j < peli.Tiedot.Osumapaikkoja; ++j)
            t.push_back(peli.Tiedot.Osumapaikat[static_cast<size_t>(j)].Tila);
        return t;
    }

    // The view and the random source stand before the game because members are built in
    // declaration order and the game is handed both.
    Näkymä näkymä;
    Arpa arpa;
    Osumapeli peli{näkymä, exercise::Nykyinen_ajo().Pisteet, [this] { return arpa(); }};
};

} // namespace

TEST_F(Osumapelitesti, DealingPutsTheFirstSlotsOnPicturesAndLabels) {
    aloita(6);
    // State 3 is a slot on both a picture and a label, 1 on a picture alone and 0 not dealt yet.
    // Four pictures and three labels over six slots give three 3s, one 1 and two 0s.
    EXPECT_EQ(tilat(), (std::vector<std::int16_t>{3, 3, 3, 1, 0, 0}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(peli.P2[static_cast<size_t>(i)].Tag, QString::number(i));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(peli.L1[static_cast<size_t>(i)].Tag, QString::number(i));
        EXPECT_EQ(peli.L1[static_cast<size_t>(i)].Caption, QStringLiteral("Sana%1").arg(i + 1));
        EXPECT_TRUE(peli.L1[static_cast<size_t>(i)].Visible);
    }
    EXPECT_FALSE(peli.L1[3].Visible);
    EXPECT_EQ(näkymä.ladatut, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(peli.Viimeinen_kuva, 3);
    EXPECT_EQ(peli.Valittu_laatikko, 0);
    EXPECT_EQ(peli.L1[0].ForeColor, Valitun_väri);
    EXPECT_EQ(peli.Oikein_kuvaan, 0);
}

TEST_F(Osumapelitesti, TextsThatDoNotFitAPictureAtSixteenPointsOrASentenceLayoutGiveOikein) {
    struct Tapaus {
        float koko;
        std::int16_t tila;
        std::int16_t oikein_kuvaan;
    };
    // A sentence layout (state -1) reads "OIKEIN!" whatever its texts' size.
    for (const Tapaus t : {Tapaus{20, 0, 0}, Tapaus{16, 0, 0}, Tapaus{15, 0, -1},
                           Tapaus{20, -1, -1}, Tapaus{15, -1, -1}}) {
        SCOPED_TRACE(testing::Message() << "size " << t.koko << ", layout " << t.tila);
        // Both inputs are set before aloita, since the value is settled once the round is dealt.
        // Size 16 still fits and gives 0, 15 gives -1.
        näkymä.koko = t.koko;
        peli.Tiedot.Osuman_harjoitustila = t.tila;
        aloita(4);
        EXPECT_EQ(peli.Oikein_kuvaan, t.oikein_kuvaan);
    }
}

TEST_F(Osumapelitesti, PicturesMoveBySpeedAndTheRightmostWrapsToTheLeft) {
    aloita(6);
    EXPECT_EQ(peli.Nopeus, 31);
    // Boxes of 1000 twips stand 1100 apart. After 25 ticks the left edge is at 2200 + 775 = 2975,
    // still inside 3000; the 26th takes it to 3006.
    EXPECT_EQ(peli.P2[3].Left, 2200);
    // 26 ticks of 31 twips take the rightmost picture past a strip of 3000.
    for (int t = 0; t < 25; ++t)
        peli.Siirto(3000);
    EXPECT_EQ(peli.Viimeinen_kuva, 3);
    peli.Siirto(3000);
    EXPECT_EQ(peli.Viimeinen_kuva, 2);
    EXPECT_DOUBLE_EQ(peli.P2[3].Left, peli.P2[0].Left - 1000 - 100);
    EXPECT_EQ(näkymä.ladatut.size(), 4u); // no reload was pending
}

TEST_F(Osumapelitesti, ARightHitScoresBandsAndRefillsTheLabelAndThePicture) {
    aloita(6);
    arpa.arvot = {0.3, 0.0}; // label refill from slot 4, picture refill from slot 0
    // Slots 0 to 3 are hit or already on pictures, so the picture search that starts at slot 0
    // ends at slot 4, which the label refill has just taken.
    peli.Osuma(0);
    EXPECT_EQ(peli.Osumia, 1);
    EXPECT_EQ(peli.Oikeita, 1);
    // Results are indexed from 1 by item, so slot 0 scores in entry 1; six items share 100 points.
    // Entry 0 holds the total of the round.
    EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Saadut_pisteet, 100.0f / 6);
    EXPECT_EQ(näkymä.nauhat, std::vector<int>{0});
    EXPECT_EQ(peli.P2[0].Nauhateksti, QStringLiteral("Sana1"));
    // A hit picture stays disabled under its band until it wraps and is redrawn with its new slot,
    // so one item cannot be hit twice on it.
    EXPECT_FALSE(peli.P2[0].Enabled);
    // Slot 0 hit; slot 4 went to label 0 and then to picture 0, to be drawn when it wraps.
    EXPECT_EQ(tilat(), (std::vector<std::int16_t>{4, 3, 3, 1, 3, 0}));
    EXPECT_EQ(peli.L1[0].Tag, QStringLiteral("4"));
    EXPECT_EQ(peli.L1[0].Caption, QStringLiteral("Sana5"));
    EXPECT_EQ(peli.P2[0].Tag, QStringLiteral("4"));
    EXPECT_EQ(peli.Tiedot.Osumapaikat[4].Kuvan_lataus, 1);
    EXPECT_EQ(peli.Valittu_laatikko, 1);
    EXPECT_EQ(peli.L1[1].ForeColor, Valitun_väri);

    // Picture 0 wraps after pictures 3, 2 and 1: then it draws slot 4.
    for (int t = 0; t < 2000 && peli.Tiedot.Osumapaikat[4].Kuvan_lataus == 1; ++t)
        peli.Siirto(3000);
    EXPECT_EQ(peli.Viimeinen_kuva, 3);
    EXPECT_EQ(näkymä.ladatut.back(), (std::pair<int, int>{0, 4}));
    EXPECT_TRUE(peli.P2[0].Enabled);
    EXPECT_FALSE(peli.P2[0].Nauha);
    EXPECT_EQ(peli.Tiedot.Osumapaikat[4].Kuvan_lataus, 0);
}

TEST_F(Osumapelitesti, AWrongHitChargesThePicturesItemAndKeepsTheSelection) {
    aloita(6);
    peli.Laatikko_alas(1, QPoint(10, 10));
    peli.Osuma(0);
    // Label 1 is asked but picture 0 is hit: the error goes to entry 1, the item of slot 0, while
    // entry 2, the asked item, stays clear.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Väärät_vastaukset, 1);
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[2].Väärät_vastaukset, 0);
    EXPECT_EQ(peli.L1[1].ForeColor, Väärän_väri);
    EXPECT_EQ(peli.Valittu_laatikko, 1);
    EXPECT_EQ(peli.Vääriä, 1);
    EXPECT_EQ(peli.Osumia, 0);
    EXPECT_FALSE(peli.Tarkistus_kesken());
}

TEST_F(Osumapelitesti, TheLastHitEndsTheRoundAndPicturesThenOnlySpeak) {
    aloita(4);
    // Label 0 takes slot 3 after the first hit; labels 1 and 2 find nothing later.
    const int järjestys[][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 3}};
    for (const auto& [laatikko, kuva] : järjestys) {
        peli.Laatikko_alas(laatikko, QPoint());
        peli.Osuma(kuva);
    }
    // After two hits the two open slots are both on labels already, slot 2 on label 2 and slot 3
    // on label 0, so label 1 gets the tag -1 and is hidden.
    EXPECT_EQ(peli.L1[1].Tag, QStringLiteral("-1"));
    EXPECT_FALSE(peli.L1[1].Visible);
    EXPECT_EQ(peli.Osumia, 4);
    EXPECT_EQ(näkymä.loput, 1);
    EXPECT_TRUE(peli.Osuma_päättymässä());
    EXPECT_EQ(peli.Nopeus, 1);
    EXPECT_FLOAT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Saadut_pisteet, 100.0f);
    for (const Kuvalaatikko& k : peli.P2)
        EXPECT_TRUE(k.Enabled);
    EXPECT_EQ(tilat(), (std::vector<std::int16_t>{4, 4, 4, 4}));

    // A picture of the finished round plays its word and scores nothing.
    näkymä.soitetut.clear();
    peli.Kuvan_painallus(2);
    peli.Osuma(2);
    EXPECT_EQ(peli.Kuunneltava_paikka, 2);
    EXPECT_EQ(näkymä.soitetut, std::vector<std::int16_t>{103});
    EXPECT_EQ(peli.Oikeita, 4);
    // A speed change no longer starts the motion.
    const int ennen = näkymä.käynnistykset;
    peli.Nopeammin();
    EXPECT_EQ(näkymä.käynnistykset, ennen);
}

TEST(Osumanopeus, ValuesButtonsAndKnobMapToTwipsPerTick) {
    // The speed is 201 less the value, so a small value is fast: 150 gives 51 and 200 gives 1.
    struct Tapaus {
        int arvo;
        int nopeus;
    } arvot[] = {{170, 31}, {150, 51}, {190, 11}, {1, 200}, {200, 1}};
    for (const Tapaus& t : arvot)
        EXPECT_EQ(Nopeus_arvolle(t.arvo), t.nopeus) << t.arvo;

    Näkymä n;
    Osumapeli peli(n, exercise::Nykyinen_ajo().Pisteet, [] { return 0.0; });
    // A button moves the value by 20 and the result is held within 1 to 200: 15 - 20 = -5 becomes
    // 1, and 190 + 20 = 210 becomes 200.
    struct Nappi {
        int alku;
        bool nopeammin;
        int arvo;
    } napit[] = {{170, true, 150}, {170, false, 190}, {15, true, 1}, {190, false, 200}};
    for (const Nappi& t : napit) {
        peli.Aseta_nopeusarvo(t.alku);
        t.nopeammin ? peli.Nopeammin() : peli.Hitaammin();
        EXPECT_EQ(peli.Nopeuden_valitsin.Value, t.arvo) << t.alku;
        EXPECT_EQ(peli.Nopeus, Nopeus_arvolle(t.arvo));
    }
    // The knob at the right end is the fastest, at the left end the slowest.
    EXPECT_EQ(Arvo_nupin_paikasta(3000 - 225, 3000, 225), 1);
    EXPECT_EQ(Arvo_nupin_paikasta(0, 3000, 225), 200);
    // The knob can travel 3000 - 225 = 2775 twips, so 100 of 200 puts its left edge halfway, at
    // 1387.5.
    EXPECT_DOUBLE_EQ(Nupin_vasen(100, 3000, 225), 100.0 / 200 * 2775);
}

TEST_F(Osumapelitesti, ARestingCursorRunsTheHoverOnceAndItsCountStaysInRange) {
    aloita(4);
    const QPoint p(50, 60);
    int hovers = 0;
    // 70000 ticks are more than a 16-bit count can hold. A count that wrapped would come back to
    // the hover's tick and fire it again.
    for (int t = 0; t < 70000; ++t)
        hovers += peli.Kohdistin(p) ? 1 : 0;
    EXPECT_EQ(hovers, 1);
    EXPECT_GE(peli.Paikallaolon_tikit, 0);
    // The call that reports a new point starts the count anew and nine more stay quiet; the hover
    // comes on the eleventh call there.
    EXPECT_FALSE(peli.Kohdistin(QPoint(51, 60)));
    for (int t = 0; t < 9; ++t)
        EXPECT_FALSE(peli.Kohdistin(QPoint(51, 60)));
    EXPECT_TRUE(peli.Kohdistin(QPoint(51, 60)));
}

TEST_F(Osumapelitesti, ListeningSpeaksTheAskedWordThreeTimesAndWaitsForAClick) {
    aloita(6);
    peli.Valitse_tila(4);
    EXPECT_FALSE(peli.L1[0].Visible);
    // Before a word is asked a click does nothing.
    peli.Osuma(0);
    EXPECT_EQ(peli.Oikeita + peli.Vääriä, 0);

    arpa.arvot = {0.6}; // label 2
    peli.Kuuntele();
    EXPECT_TRUE(peli.Lausunta_tauko.Enabled());
    EXPECT_EQ(peli.Lausunta_tauko.Interval(), 1);
    // Kuuntele arms the timer at 1 ms so that the first saying comes at once; the ticks set 3000
    // ms for the pause, and the third one stops the timer.
    for (int t = 0; t < 3; ++t)
        peli.Lausunta_tauko_Timer();
    EXPECT_EQ(peli.Lausunta_tauko.Interval(), 3000);
    EXPECT_FALSE(peli.Lausunta_tauko.Enabled());
    EXPECT_EQ(näkymä.soitetut, (std::vector<std::int16_t>{103, 103, 103}));
    EXPECT_EQ(peli.Kuunneltava_paikka, 2);

    // The bar's listen command repeats the word once more.
    peli.Kuuntele();
    EXPECT_EQ(peli.Lausuntakerrat, 2);
    peli.Lausunta_tauko_Timer();
    EXPECT_EQ(näkymä.soitetut.size(), 4u);

    peli.Osuma(2);
    EXPECT_EQ(peli.Oikeita, 1);
    EXPECT_EQ(peli.Uusi_sana_lausuttava, -1);
    peli.Osuma(1);
    EXPECT_EQ(peli.Oikeita + peli.Vääriä, 1);
}

TEST_F(Osumapelitesti, TheSpeakingTickStopsWhenNoLabelQualifies) {
    aloita(6);
    peli.Valitse_tila(4);
    struct Tapaus {
        const char* nimi;
        std::int16_t kerrat;
    } tapaukset[] = {{"no label dealt among 0..3", 0}, {"no label's item on a picture", 2}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Count 0 makes the tick pick a new label and empty tags give it none; count 2 repeats a
        // word, and slot 5 is on no picture. Both searches have to end, or the tick would hang.
        for (Tekstilaatikko& l : peli.L1)
            l.Tag = t.kerrat == 0 ? QString() : QStringLiteral("5");
        näkymä.soitetut.clear();
        peli.Lausuntakerrat = t.kerrat;
        peli.Lausunta_tauko.setEnabled(true);
        peli.Lausunta_tauko_Timer();
        EXPECT_FALSE(peli.Lausunta_tauko.Enabled());
        EXPECT_TRUE(näkymä.soitetut.empty());
    }
}

TEST_F(Osumapelitesti, TheHelpItemSearchEndsWhenNoLabelHoldsAnItem) {
    aloita(4);
    // The answer is the item's number from 1, so slot 0 gives 1; -1 says that no item was found.
    EXPECT_EQ(peli.Apunäytön_kohta(), 1);
    for (Tekstilaatikko& l : peli.L1)
        l.Tag = QStringLiteral("-1");
    EXPECT_EQ(peli.Apunäytön_kohta(), -1);
}
