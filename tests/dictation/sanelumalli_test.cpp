// The dictation round without a window: what Enter checks and in which
// order, what follows a right and a wrong row, where the current row and the
// focus go, the sounds around them, and the end of the round.
#include "fixture.h"

#include "dictation/sanelumalli.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

using namespace dictation;
using namespace dictation_tests;

namespace {

// The window as the round sees it: every request on one line of the log. A
// focus given arrives at the row as the window's focus handler brings it.
class Näkymä : public Sanelunäkymä {
  public:
    void Näytä_tuomio(int r, const Sanelutuomio& t) override {
        loki << QStringLiteral("tuomio %1 %2").arg(r).arg(t.teksti);
        if (tuomion_aikana) tuomion_aikana(r);
    }
    void Näytä_ratkaistuna(int r, bool palautelaatikkoon) override {
        loki << QStringLiteral("ratkaistu %1%2").arg(r).arg(palautelaatikkoon ? " laatikkoon" : "");
    }
    void Anna_fokus(int r) override {
        loki << QStringLiteral("fokus %1").arg(r);
        if (malli) malli->Rivi_sai_fokuksen(r);
    }
    void Sijoita_kehykset(int r) override { loki << QStringLiteral("kehykset %1").arg(r); }
    void Piilota_kaiutinkehys() override { loki << QStringLiteral("kaiutinkehys pois"); }
    void Piilota_kehykset() override { loki << QStringLiteral("kehykset pois"); }
    void Näytä_INFO(int r) override { loki << QStringLiteral("vihje %1").arg(r); }
    void AsetaINFO() override { loki << QStringLiteral("tulosrivi"); }
    void Aseta_edistyminen(float, float) override {}
    void Lopeta_äänet() override { loki << QStringLiteral("hiljaa"); }
    void Soita_sanelu(int r, int laji, int) override {
        loki << QStringLiteral("soita %1 %2").arg(r).arg(laji);
    }
    void Kierros_valmis() override { loki << QStringLiteral("valmis"); }
    bool Palauteäänet() const override { return palauteäänet; }

    QStringList loki;
    bool palauteäänet = false;
    Sanelumalli* malli = nullptr;
    std::function<void(int)> tuomion_aikana;
};

// Three words on three rows; the program's seeded shuffle puts "drei" on row 2.
class Kierros : public ::testing::Test {
  protected:
    void SetUp() override {
        Lataa(Sanelu("sanasanelu", QJsonArray{Sana("eins"), Sana("zwei"), Sana("drei")}));
        näkymä.malli = &malli;
        ASSERT_EQ(malli.Hae_sanelutehtävä(exercise::Nykyinen_ajo().Ladattu_harjoitus),
                  Sanelumuunnos::Muunnettu);
        malli.Aloita_kierros();
        malli.Alusta_pisteet();
        ASSERT_EQ(malli.Rivejä(), 3);
        malli.Rivit_käytössä();
        näkymä.loki.clear();
    }
    QString oikea(int r) const {
        return malli.Tiedot().Sanelukierros[static_cast<size_t>(r)].Oikea_teksti;
    }
    // The row's scored item.
    const exercise::KohtaTulos& tulos(int r) const {
        return exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.at(
            static_cast<size_t>(malli.Kohdan_tulos(r)));
    }

    Näkymä näkymä;
    Sanelumalli malli{näkymä, exercise::Nykyinen_ajo().Pisteet, Sääntömitta};
};

TEST_F(Kierros, TheFocusTimerMakesRowZeroCurrentAndPlaysIt) {
    Lataa(Sanelu("sanasanelu", QJsonArray{Sana("eins"), Sana("zwei")}));
    ASSERT_EQ(malli.Hae_sanelutehtävä(exercise::Nykyinen_ajo().Ladattu_harjoitus),
              Sanelumuunnos::Muunnettu);
    malli.Aloita_kierros();
    EXPECT_EQ(malli.Fokusrivi(), -1);
    malli.Rivit_käytössä();
    EXPECT_EQ(malli.Nykyinen_rivi(), 0);
    EXPECT_EQ(malli.Fokusrivi(), 0);
    EXPECT_EQ(näkymä.loki.join(u'|'), QStringLiteral("fokus 0|soita 0 1|kehykset 0|vihje 0"));
    // The same row's focus again does nothing.
    näkymä.loki.clear();
    malli.Rivi_sai_fokuksen(0);
    EXPECT_TRUE(näkymä.loki.isEmpty());
}

TEST_F(Kierros, EnterChecksTheChangedRowsInOrderAndMovesToTheNextUnsolved) {
    ASSERT_EQ(oikea(2), QStringLiteral("drei"));
    malli.Vastaus_muuttui(2, QStringLiteral("drie"));
    malli.Vastaus_muuttui(0, oikea(0));
    malli.Vastaus_muuttui(1, QStringLiteral(" * ")); // stars and blanks are no answer
    EXPECT_FALSE(malli.Muutettu(1));
    malli.Enter(0);
    // Row 0 right, row 2 wrong; row 1 was not changed and is not checked.
    EXPECT_TRUE(malli.Ratkaistu(0));
    EXPECT_FALSE(malli.Ratkaistu(1));
    EXPECT_FALSE(malli.Ratkaistu(2));
    EXPECT_EQ(malli.Oikeat_vastaukset(), 1);
    EXPECT_EQ(malli.Väärät_vastaukset(), 1);
    EXPECT_GT(tulos(0).Saadut_pisteet, 0.0f);
    EXPECT_EQ(tulos(1).Väärät_vastaukset, 0);
    EXPECT_EQ(tulos(2).Väärät_vastaukset, 1);
    EXPECT_FALSE(malli.Muutettu(0));
    EXPECT_FALSE(malli.Muutettu(2));
    // Row 0's verdict first, its picture in place of the speaker frame, the
    // move to row 1 (which plays), then row 2's verdict; two rows were
    // changed, so no row is heard after its check. The focus goes to the
    // first unsolved row from row 0 on.
    const QStringList odotettu{QStringLiteral("tuomio 0 ") + oikea(0),
                               "ratkaistu 0 laatikkoon",
                               "kaiutinkehys pois",
                               "fokus 1",
                               "soita 1 1",
                               "kehykset 1",
                               "vihje 1",
                               "kehykset 1",
                               "fokus 1",
                               "tuomio 2 drie",
                               "fokus 1",
                               "tulosrivi"};
    EXPECT_EQ(näkymä.loki.join(u'|'), odotettu.join(u'|'));
    EXPECT_EQ(malli.Nykyinen_rivi(), 1);
}

TEST_F(Kierros, OneChangedRowIsHeardAfterItsCheckWithFeedbackSoundsOn) {
    struct Tapaus {
        bool palauteäänet;
        bool oikein;
        QStringList äänet; // the sound lines of the log after the verdict
    };
    const Tapaus tapaukset[] = {
        // A wrong word is heard again; a right one plays the row it came from.
        {true, false, {"hiljaa", "soita 0 0"}},
        {false, false, {}},
        {true, true, {"soita 1 1", "soita 0 0"}},
        {false, true, {"soita 1 1", "soita 0 0"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(
            QStringLiteral("sounds %1, right %2").arg(t.palauteäänet).arg(t.oikein).toStdString());
        SetUp();
        näkymä.palauteäänet = t.palauteäänet;
        malli.Vastaus_muuttui(0, t.oikein ? oikea(0) : QStringLiteral("x"));
        malli.Enter(0);
        QStringList äänet;
        for (const QString& l : näkymä.loki)
            if (l.startsWith(QStringLiteral("soita")) || l == QStringLiteral("hiljaa")) äänet << l;
        EXPECT_EQ(äänet.join(u'|'), t.äänet.join(u'|'));
    }
}

TEST_F(Kierros, EnterOnASolvedRowOnlyReplaysTheCurrentRow) {
    malli.Vastaus_muuttui(0, oikea(0));
    malli.Enter(0);
    ASSERT_TRUE(malli.Ratkaistu(0));
    malli.Vastaus_muuttui(2, QStringLiteral("falsch"));
    näkymä.loki.clear();
    malli.Enter(0);
    EXPECT_EQ(näkymä.loki.join(u'|'), QStringLiteral("hiljaa|soita 1 1"));
    EXPECT_TRUE(malli.Muutettu(2)) << "the changed row waits for a check of its own";
    EXPECT_EQ(malli.Väärät_vastaukset(), 0);
}

TEST_F(Kierros, TheLastRightRowEndsTheRoundOnceAndHidesTheFrames) {
    for (int r = 0; r < 3; ++r)
        malli.Vastaus_muuttui(r, oikea(r));
    malli.Enter(2);
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(malli.Ratkaistu(r)) << r;
    EXPECT_EQ(malli.Ratkaistuja_rivejä(), 3);
    EXPECT_EQ(näkymä.loki.count(QStringLiteral("valmis")), 1);
    EXPECT_EQ(näkymä.loki.count(QStringLiteral("kehykset pois")), 1);
    // Every row has a picture: the speaker frame goes with each solved row.
    EXPECT_EQ(näkymä.loki.count(QStringLiteral("kaiutinkehys pois")), 3);
    EXPECT_NEAR(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Saadut_pisteet, 100.0f, 0.01f);
}

TEST_F(Kierros, ASpeakerClickDuringTheCheckIsIgnored) {
    malli.Vastaus_muuttui(1, QStringLiteral("x"));
    malli.Kaiutin_napsautettu(2);
    ASSERT_EQ(malli.Nykyinen_rivi(), 2);
    int kesken = 0;
    näkymä.tuomion_aikana = [&](int) {
        kesken += malli.Tarkistus_käynnissä() ? 1 : 0;
        malli.Kaiutin_napsautettu(0);
    };
    näkymä.loki.clear();
    malli.Enter(1);
    EXPECT_EQ(kesken, 1);
    EXPECT_FALSE(malli.Tarkistus_käynnissä());
    EXPECT_EQ(malli.Nykyinen_rivi(), 1) << "the click changed no row";
    EXPECT_EQ(näkymä.loki.count(QStringLiteral("vihje 0")), 0);
    // After the check it is heard.
    näkymä.tuomion_aikana = nullptr;
    malli.Kaiutin_napsautettu(0);
    EXPECT_EQ(malli.Nykyinen_rivi(), 0);
}

TEST_F(Kierros, TabStopsTheLeftRowsClipBeforeTheNextPlays) {
    malli.Näppäin_alas(0, true);
    näkymä.loki.clear();
    malli.Rivi_sai_fokuksen(1);
    EXPECT_EQ(näkymä.loki.mid(0, 2).join(u'|'), QStringLiteral("hiljaa|soita 1 1"));
    // A click's focus lets the clip of the row left play on.
    malli.Näppäin_alas(1, false);
    näkymä.loki.clear();
    malli.Rivi_sai_fokuksen(2);
    EXPECT_EQ(näkymä.loki.first(), QStringLiteral("soita 2 1"));
}

} // namespace
