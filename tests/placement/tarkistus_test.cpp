// The sentence and word placement checks: the events they record with their
// weights, the counters, the pause, the words sent back and what comes next.
#include "fixture.h"

#include "exercise/nykyinen_harjoitus.h"
#include "placement/lauseet.h"
#include "startup/konteksti.h"

using namespace placement_tests;
using placement::Nimikeväri;

namespace {

class Tarkistus : public Sijoittelutesti {
  protected:
    // Places pool entries at answer positions of a task, in sentence placement.
    void aseta(int t, std::initializer_list<std::pair<int, int>> parit) {
        for (const auto& [entry, paikka] : parit) {
            malli.Pudota_nimikkeelle({true, PoolIndex(t, entry)}, AnswerIndex(t, paikka), 1, 1);
            ASSERT_EQ(malli.Tiedot.Sijoittelutehtävät[static_cast<size_t>(t)]
                          .Sanat[static_cast<size_t>(paikka)]
                          .Sijoitettu,
                      entry);
        }
    }
    // Drops a pool entry of a word placement row after its last word.
    void lopuksi(int t, int entry) {
        const int N = malli.Tiedot.Sijoittelutehtävät[static_cast<size_t>(t)].Sanamäärä;
        const auto& viim = malli.Vastausnimike(t, N);
        malli.Pudota_pohjalle({true, PoolIndex(t, entry)}, viim.Oikea() + 50, viim.Ylä + 1);
    }
    // Drops a pool entry of a word placement row in front of answer position k.
    void eteen(int t, int entry, int k) {
        const auto& a = malli.Vastausnimike(t, k);
        malli.Pudota_pohjalle({true, PoolIndex(t, entry)}, a.Vasen - 1, a.Ylä + 1);
    }
    float jäljellä(int k) const {
        return exercise::Nykyinen_ajo()
            .Pisteet.Kohtatulokset[static_cast<size_t>(k)]
            .Jäljellä_olevat_pisteet;
    }
    float saatu(int k) const {
        return exercise::Nykyinen_ajo()
            .Pisteet.Kohtatulokset[static_cast<size_t>(k)]
            .Saadut_pisteet;
    }
    int väärin(int k) const {
        return exercise::Nykyinen_ajo()
            .Pisteet.Kohtatulokset[static_cast<size_t>(k)]
            .Väärät_vastaukset;
    }
    QStringList äänet() const {
        QStringList r;
        for (const QString& l : näkymä.loki)
            if (l.startsWith("soita") || l.startsWith("tauko") || l == "loppu" || l == "hiljaa")
                r << l;
        return r;
    }

    // Sentence placement: two tasks without alternatives, one with.
    void avaaLauseet() {
        QJsonObject frau =
            Kohta("Die Frau sieht die Katze.", Osat("Die Frau sieht die Katze ."), {}, 0);
        frau["aani"] = "5";
        QJsonObject hause = Kohta("Wir gehen nach Hause.", Osat("Wir gehen nach|Hause ."), {}, 0, 0,
                                  QJsonArray{QJsonArray{"Wir gehen nach Hause.", 6},
                                             QJsonArray{"Nach Hause gehen wir.", 7}});
        hause["aani"] = "6";
        QJsonObject kommt = Kohta("Er kommt.", Osat("Er kommt ."));
        kommt["aani"] = "8";
        ASSERT_EQ(avaa(Harjoitus("lausesijoittelu", {frau, hause, kommt})),
                  placement::Muunnos::Muunnettu);
        näkymä.loki.clear();
    }

    // Word placement: a row with a part of two words, and one with an alternative.
    void avaaSanat() {
        QJsonObject bus = Kohta("Ich fahre mit dem Bus nach Hause.", Osat("fahre nach|Hause"),
                                "Ich (1) mit dem Bus (2).");
        bus["aani"] = "11";
        QJsonObject morgen = Kohta("Morgen fahre ich nach Hause.", Osat("Morgen nach|Hause"),
                                   "(1) fahre ich (2).", 1, 0,
                                   QJsonArray{QJsonArray{"Morgen fahre ich nach Hause.", 12},
                                              QJsonArray{"nach Hause fahre ich morgen.", 13}});
        morgen["aani"] = "12";
        ASSERT_EQ(avaa(Harjoitus("sanasijoittelu", {bus, morgen})), placement::Muunnos::Muunnettu);
        näkymä.loki.clear();
    }
};

TEST_F(Tarkistus, PercentLost) {
    const struct {
        std::int32_t täydet, parhaat;
        float prosentti;
    } tapaukset[] = {{400, 400, 0}, {400, 200, 50}, {400, -80, 120}, {0, 0, 100}, {0, -40, 100}};
    for (const auto& t : tapaukset)
        EXPECT_FLOAT_EQ(placement::Menetetty_prosentti(t.täydet, t.parhaat), t.prosentti);
}

TEST_F(Tarkistus, SentenceTextRules) {
    const std::pair<const char*, const char*> kokoon[] = {
        {"a  b", "a b"}, {"a     b", "a b"}, {"a           b", "a  b"}, {"a    b", "a b"}};
    for (const auto& [s, o] : kokoon)
        EXPECT_EQ(placement::Yhdistä_välilyönnit(s), o) << s;
    const std::pair<const char*, const char*> alku[] = {
        {"Haus", "haus"}, {"\"Haus\"", "\"haus\""}, {"ÄPFEL", "äPFEL"}, {"", ""}, {"\"", "\""}};
    for (const auto& [s, o] : alku) {
        EXPECT_EQ(placement::Pienennä_alku(QString::fromUtf8(s)), QString::fromUtf8(o)) << s;
        EXPECT_EQ(placement::Pienennä_alku(placement::Pienennä_alku(QString::fromUtf8(s))),
                  QString::fromUtf8(o));
    }
    EXPECT_EQ(placement::Pilko_sanoiksi("ich  gehe nach Hause"),
              (QStringList{"ich", "gehe", "nach", "Hause"}));
    EXPECT_TRUE(placement::Pilko_sanoiksi("Hause").isEmpty());
}

TEST_F(Tarkistus, NothingChangedRecordsNothing) {
    avaaLauseet();
    malli.Nykyinen_kohta = 2;
    malli.Tarkista();
    EXPECT_EQ(äänet(), (QStringList{"tauko 3000"}));
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Väärät_vastaukset, 0);
    EXPECT_FLOAT_EQ(saatu(0), 0);
    EXPECT_EQ(malli.Nykyinen_kohta, 2);
    EXPECT_EQ(malli.Oikeat_vastaukset, 0);
}

TEST_F(Tarkistus, ARightRowIsSolvedAndItsSentencePlayed) {
    avaaLauseet();
    // The two articles stand in each other's places: both count as right.
    aseta(1, {{4, 1}, {2, 2}, {3, 3}, {1, 4}, {5, 5}});
    malli.Tarkista();
    const auto& tt = malli.Tiedot.Sijoittelutehtävät[1];
    EXPECT_EQ(tt.Ratkaistu, -1);
    EXPECT_FLOAT_EQ(saatu(1), 100.0f / 3);
    EXPECT_FLOAT_EQ(saatu(0), 100.0f / 3);
    EXPECT_EQ(väärin(1), 0);
    // One task checked and solved: a short pause, then its sentence, heard as a listening.
    EXPECT_EQ(äänet(), (QStringList{"tauko 500", "hiljaa", "soita 5 1"}));
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Kuuntelukerrat, 1);
    EXPECT_EQ(malli.Vastausnimike(1, 1).Teksti, "Die Frau sieht die Katze.");
    for (int j = 2; j <= 6; ++j) {
        EXPECT_FALSE(malli.Vastausnimike(1, j).Näkyvä);
        EXPECT_EQ(malli.Vastausnimike(1, j).Vasen, -10000);
    }
    EXPECT_EQ(malli.Oikeat_vastaukset, 1);
    EXPECT_EQ(malli.Nykyinen_kohta, 2);
    EXPECT_EQ(tt.Muutettu, 0);
}

TEST_F(Tarkistus, AWrongRowLocksItsRightWordsAndSendsTheOthersBack) {
    avaaLauseet();
    aseta(1, {{2, 1}, {3, 3}});
    bool tauolla = false;
    näkymä.tauolla = [&] {
        tauolla = true;
        // During the pause the wrong word still stands, coloured.
        EXPECT_EQ(Rivi(1), "Frau _ sieht _ _ .");
        EXPECT_EQ(malli.Vastausnimike(1, 1).Väri, Nimikeväri::Väärä);
        EXPECT_EQ(malli.Vastausnimike(1, 3).Väri, Nimikeväri::Oikea);
    };
    const std::int32_t leveys = malli.Vastausnimike(1, 1).Leveys;
    malli.Tarkista();
    EXPECT_TRUE(tauolla);
    näkymä.tauolla = nullptr;
    EXPECT_EQ(äänet(), (QStringList{"tauko 3000"}));
    EXPECT_EQ(väärin(1), 1);
    EXPECT_FLOAT_EQ(jäljellä(1), 100.0f / 3 / 2);
    EXPECT_EQ(malli.Väärät_vastaukset, 1);
    EXPECT_EQ(Rivi(1), "_ _ sieht _ _ .");
    EXPECT_EQ(Allas(1), "die Frau die Katze");
    const auto& tyhjä = malli.Vastausnimike(1, 1);
    EXPECT_EQ(tyhjä.Leveys, leveys);
    EXPECT_EQ(tyhjä.Väri, Nimikeväri::Musta);
    const auto& sieht = malli.Vastausnimike(1, 3);
    EXPECT_FALSE(sieht.Raahattava);
    EXPECT_FALSE(sieht.Reunus);
    EXPECT_EQ(malli.Tiedot.Sijoittelutehtävät[1].Sanat[3].Kiinteä, -1);
    // The locked word moves neither by a drop on a label nor on the canvas.
    malli.Pudota_nimikkeelle({true, AnswerIndex(1, 3)}, AnswerIndex(1, 1), 1, 1);
    const auto& a1 = malli.Vastausnimike(1, 1);
    malli.Pudota_pohjalle({true, AnswerIndex(1, 3)}, a1.Vasen - 1, a1.Ylä + 1);
    malli.Pudota_pohjalle({true, AnswerIndex(1, 3)}, 0, 0);
    EXPECT_EQ(Rivi(1), "_ _ sieht _ _ .");
    // Enter again without a change: nothing more is recorded.
    malli.Tarkista();
    EXPECT_EQ(väärin(1), 1);
}

TEST_F(Tarkistus, AnAlternativeSolvesTheRowWithItsOwnSentenceAndSound) {
    avaaLauseet();
    // "nach Hause gehen wir ."
    aseta(2, {{3, 1}, {2, 2}, {1, 3}});
    malli.Tarkista();
    const auto& tt = malli.Tiedot.Sijoittelutehtävät[2];
    EXPECT_EQ(tt.Ratkaistu, -1);
    EXPECT_EQ(tt.Äänenumero, 7);
    EXPECT_EQ(malli.Vastausnimike(2, 1).Teksti, " Nach Hause gehen wir. ");
    EXPECT_EQ(äänet(), (QStringList{"tauko 500", "hiljaa", "soita 7 1"}));
    EXPECT_EQ(väärin(2), 0);
    EXPECT_FLOAT_EQ(saatu(2), 100.0f / 3);
}

TEST_F(Tarkistus, AWrongRowWithAlternativesRecordsOneEventWeightedByTheComparison) {
    avaaLauseet();
    // "gehen wir ." against "wir gehen nach Hause".
    aseta(2, {{2, 1}, {1, 2}});
    const QString S = "gehen wir";
    const QString R = "wir gehen nach Hause";
    const QString A = "nach Hause gehen wir";
    const auto r = placement::Vertaa_lausetta(R, S);
    const auto a = placement::Vertaa_lausetta(A, S);
    const float paino =
        a.pisteet > r.pisteet
            ? placement::Menetetty_prosentti(placement::Täydet_pisteet(A), a.pisteet)
            : placement::Menetetty_prosentti(placement::Täydet_pisteet(R), r.pisteet);
    malli.Tarkista();
    EXPECT_EQ(väärin(2), 1);
    EXPECT_EQ(malli.Väärät_vastaukset, 1);
    EXPECT_FLOAT_EQ(jäljellä(2), 100.0f / 3 - paino / 100 * 0.5f * 100.0f / 3);
    EXPECT_EQ(malli.Tiedot.Sijoittelutehtävät[2].Ratkaistu, 0);
}

TEST_F(Tarkistus, TwoTasksSolvedAtOnceAndTheLastEndsTheExercise) {
    avaaLauseet();
    aseta(1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    aseta(3, {{1, 1}, {2, 2}});
    malli.Nykyinen_kohta = 3;
    malli.Tarkista();
    // No sound after two solved rows; the pointer goes on from the current task, wrapping.
    EXPECT_EQ(äänet(), (QStringList{"tauko 3000"}));
    EXPECT_EQ(malli.Oikeat_vastaukset, 2);
    EXPECT_EQ(malli.Nykyinen_kohta, 2);
    näkymä.loki.clear();
    aseta(2, {{1, 1}, {2, 2}, {3, 3}});
    malli.Tarkista();
    EXPECT_EQ(äänet(), (QStringList{"tauko 500", "hiljaa", "soita 6 1", "loppu"}));
    EXPECT_FALSE(malli.Näyttö.kohtaosoitin.Näkyvä);
    EXPECT_EQ(malli.Oikeat_vastaukset, 3);
    EXPECT_NEAR(saatu(0), 100.0f, 1e-3);
}

TEST_F(Tarkistus, WordPlacementRightRowPlaysWithoutAListeningEvent) {
    avaaSanat();
    eteen(1, 5, 2); // fahre in front of mit
    lopuksi(1, 6);  // nach Hause last
    ASSERT_EQ(Rivi(1), "Ich fahre mit dem Bus nach Hause");
    malli.Tarkista();
    EXPECT_EQ(malli.Tiedot.Sijoittelutehtävät[1].Ratkaistu, -1);
    EXPECT_EQ(äänet(), (QStringList{"tauko 500", "hiljaa", "soita 11 1"}));
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Kuuntelukerrat, 0);
    EXPECT_FLOAT_EQ(saatu(1), 50);
    EXPECT_EQ(malli.Nykyinen_kohta, 2);
    // With the feedback sounds off nothing is played.
    avaaSanat();
    startup::Konteksti().Käyttäjäasetukset.Palauteäänet = 0;
    eteen(1, 5, 2);
    lopuksi(1, 6);
    malli.Tarkista();
    EXPECT_EQ(äänet(), (QStringList{"tauko 500"}));
}

TEST_F(Tarkistus, WordPlacementWrongWordsGoBackAndRightOnesStay) {
    avaaSanat();
    lopuksi(1, 6);  // nach Hause after Bus: right place
    eteen(1, 5, 1); // fahre first: wrong
    ASSERT_EQ(Rivi(1), "fahre Ich mit dem Bus nach Hause");
    malli.Nykyinen_kohta = 2;
    bool tauolla = false;
    näkymä.tauolla = [&] {
        tauolla = true;
        EXPECT_EQ(malli.Vastausnimike(1, 1).Väri, Nimikeväri::Väärä);
        EXPECT_EQ(malli.Vastausnimike(1, 6).Väri, Nimikeväri::Oikea);
    };
    malli.Tarkista();
    EXPECT_TRUE(tauolla);
    näkymä.tauolla = nullptr;
    EXPECT_EQ(äänet(), (QStringList{"tauko 3000"}));
    EXPECT_EQ(väärin(1), 1);
    // The wrong row costs what its comparison with the right sentence lost,
    // not the full penalty.
    const QString R = "Ich fahre mit dem Bus nach Hause";
    const float paino = placement::Menetetty_prosentti(
        placement::Täydet_pisteet(R),
        placement::Vertaa_lausetta(R, "fahre Ich mit dem Bus nach Hause").pisteet);
    ASSERT_LT(paino, 100.0f);
    EXPECT_FLOAT_EQ(jäljellä(1), 50 - paino / 100 * 0.5f * 50);
    EXPECT_EQ(Rivi(1), "Ich mit dem Bus nach Hause _");
    EXPECT_EQ(Allas(1), "fahre");
    // The right word keeps its colour where the closing-up moved it.
    EXPECT_EQ(malli.Vastausnimike(1, 5).Väri, Nimikeväri::Oikea);
    // The pointer returns to the task current at Enter.
    EXPECT_EQ(malli.Nykyinen_kohta, 2);
    // Enter again without a change checks nothing.
    malli.Tarkista();
    EXPECT_EQ(väärin(1), 1);
}

TEST_F(Tarkistus, WordPlacementMissingWordOnlyColoursAndPausesShortly) {
    avaaSanat();
    eteen(1, 5, 2); // fahre at its place, nach Hause missing
    malli.Tarkista();
    EXPECT_EQ(äänet(), (QStringList{"tauko 500"}));
    EXPECT_EQ(väärin(1), 1);
    EXPECT_EQ(Rivi(1), "Ich fahre mit dem Bus _");
    EXPECT_EQ(malli.Vastausnimike(1, 2).Väri, Nimikeväri::Oikea);
    EXPECT_EQ(malli.Tiedot.Sijoittelutehtävät[1].Ratkaistu, 0);
}

TEST_F(Tarkistus, WordPlacementAlternativeMatchesWithoutRegardToCase) {
    avaaSanat();
    ASSERT_EQ(Rivi(2), "fahre ich _ _");
    eteen(2, 4, 1); // nach Hause first
    lopuksi(2, 3);  // Morgen last
    ASSERT_EQ(Rivi(2), "nach Hause fahre ich Morgen");
    malli.Nykyinen_kohta = 2;
    malli.Tarkista();
    EXPECT_EQ(malli.Tiedot.Sijoittelutehtävät[2].Ratkaistu, -1);
    EXPECT_EQ(malli.Tiedot.Sijoittelutehtävät[2].Äänenumero, 13);
    EXPECT_EQ(äänet(), (QStringList{"tauko 500", "hiljaa", "soita 13 1"}));
    EXPECT_EQ(malli.Vastausnimike(2, 1).Teksti, " nach Hause fahre ich morgen. ");
}

TEST_F(Tarkistus, BarCommandsRecordTheirEvents) {
    avaaLauseet();
    // Before any label was pressed the dictionary opens on no word.
    malli.Sanakirja();
    EXPECT_EQ(näkymä.loki.back(), "sanakirja '' '' ''");
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Sanakirjakerrat, 1);
    // A pressed word gives its caption and its word part's look-up word.
    QJsonObject k = Kohta("Er kommt.", QJsonArray{Osa("Er"), Osa("kommt", 0, "", "0", "kommen")});
    ASSERT_EQ(avaa(Harjoitus("lausesijoittelu", {k})), placement::Muunnos::Muunnettu);
    malli.Nimike_alas(PoolIndex(1, 2), 2, 1, 1);
    EXPECT_EQ(malli.Hakuvihje2, "kommen");
    malli.Sanakirja();
    EXPECT_EQ(näkymä.loki.back(), "sanakirja 'kommt' '' 'kommen'");
    // Listening: nothing without a sound, a play and an event with one.
    näkymä.loki.clear();
    malli.Kuuntele_lause();
    EXPECT_TRUE(näkymä.loki.isEmpty());
    malli.Tiedot.Sijoittelutehtävät[1].Äänenumero = 9;
    startup::Konteksti().Ohjelma_asetukset.Testi = -1;
    malli.Kuuntele_lause();
    EXPECT_TRUE(näkymä.loki.isEmpty());
    startup::Konteksti().Ohjelma_asetukset.Testi = 0;
    malli.Kuuntele_lause();
    EXPECT_EQ(näkymä.loki, (QStringList{"hiljaa", "soita 9 1"}));
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Kuuntelukerrat, 1);
    // Help: the item's texts, then a help event.
    malli.Apunäyttö();
    EXPECT_EQ(näkymä.apu.Oikea_vastaus, "Er kommt.");
    EXPECT_EQ(näkymä.apu.Kohdan_aiheet, QStringList{});
    EXPECT_EQ(näkymä.apu.Harjoituksen_aiheet, QStringList{"5#Lauseoppi"});
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Apukerrat, 1);
    // Dictionary 10 %, listening 5 % and help 20 % of the item.
    EXPECT_FLOAT_EQ(jäljellä(1), 65);
}

TEST_F(Tarkistus, ADictionaryOrHelpThatDoesNotOpenChargesNothing) {
    struct Case {
        const char* nimi;
        bool avautuu;
        std::int16_t kerrat;
        float osuus; // of the item's points left
    };
    const Case cases[] = {
        {"both open", true, 1, 0.7f},
        {"neither opens", false, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nimi);
        avaaLauseet();
        const float täysi = jäljellä(1);
        näkymä.avautuu = c.avautuu;
        malli.Sanakirja();
        malli.Apunäyttö();
        EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Sanakirjakerrat, c.kerrat);
        EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Apukerrat, c.kerrat);
        // Dictionary 10 % and help 20 % of the item when they were used.
        EXPECT_NEAR(jäljellä(1), c.osuus * täysi, 1e-3);
    }
}

TEST_F(Tarkistus, MenusAreMadeForEachOpening) {
    QJsonObject k = Kohta(
        "Er kommt.", Osat("Er kommt ."), {}, 1, 0, {},
        QJsonArray{QJsonArray{"5.1", "Sanajärjestys"}, QJsonArray{"", ""}, QJsonArray{"5.2", ""}});
    QJsonObject ilman = Kohta("Wir gehen.", Osat("Wir gehen ."));
    ASSERT_EQ(avaa(Harjoitus("lausesijoittelu", {k, ilman})), placement::Muunnos::Muunnettu);
    struct Tapaus {
        const char* nimi;
        int nimike;
        placement::Palkin_tilat pois;
        bool sanat, lause, sanakirja, aiheet, apu;
        int aiheita;
    };
    const Tapaus tapaukset[] = {
        {"everything on", PoolIndex(1, 1), {}, true, true, true, true, true, 2},
        {"listening off",
         PoolIndex(1, 1),
         {false, false, false, true},
         false,
         false,
         true,
         true,
         true,
         2},
        // Listening on again: both listening entries show again.
        {"listening back", PoolIndex(1, 1), {}, true, true, true, true, true, 2},
        {"textbook, dictionary and help off",
         PoolIndex(1, 1),
         {true, true, true, false},
         true,
         true,
         false,
         false,
         false,
         2},
        // An item without topics makes no topic entries and hides the sub-menu.
        {"no topics", PoolIndex(2, 1), {}, true, true, true, false, true, 0},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        näkymä.painikkeet = t.pois;
        const auto v = malli.Nimike_alas(t.nimike, 2, 1, 1);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->Kuuntele_sanat, t.sanat);
        EXPECT_EQ(v->Kuuntele_lause, t.lause);
        EXPECT_EQ(v->Sanakirja, t.sanakirja);
        EXPECT_EQ(v->Syntaroaiheet, t.aiheet);
        EXPECT_EQ(v->Apunäyttö, t.apu);
        EXPECT_EQ(static_cast<int>(v->Aiheet.size()), t.aiheita);
    }
    const auto v = malli.Nimike_alas(PoolIndex(1, 1), 2, 1, 1);
    ASSERT_EQ(v->Aiheet.size(), 2u);
    EXPECT_EQ(v->Aiheet[0].kohta, 1);
    EXPECT_EQ(v->Aiheet[0].indeksi, 0);
    EXPECT_EQ(v->Aiheet[1].indeksi, 2);
    // The textbook menu: the exercise's topics and the current item's.
    const auto a = malli.Tekstoran_aiheet();
    ASSERT_EQ(a.Tehtävän_aiheet.size(), 1u);
    EXPECT_EQ(a.Tehtävän_aiheet[0].kohta, -1);
    EXPECT_EQ(a.Kohdan_aiheet.size(), 2u);
    malli.Nimike_alas(PoolIndex(2, 1), 1, 1, 1);
    EXPECT_TRUE(malli.Tekstoran_aiheet().Kohdan_aiheet.empty());
    // A solved task offers no word listening.
    malli.Tiedot.Sijoittelutehtävät[1].Ratkaistu = -1;
    EXPECT_FALSE(malli.Pikkukuva_alas(1, 2)->Kuuntele_sanat);
    EXPECT_FALSE(malli.Pikkukuva_alas(1, 1).has_value());
}

TEST_F(Tarkistus, WordsOfATaskArePlayedOnItsFirstVisit) {
    QJsonArray osat{Osa("Er", 0, "", "21"), Osa("kommt", 0, "", "0"), Osa("heute", 0, "", "23"),
                    Osa(".", 0, "", "0")};
    ASSERT_EQ(avaa(Harjoitus("lausesijoittelu", {Kohta("Er kommt heute.", osat)}),
                   [](int, int ylä) { return ylä == 2 ? 0 : ylä; }),
              placement::Muunnos::Muunnettu);
    // The pool reads "heute kommt Er": the words are played in the pool's order.
    ASSERT_EQ(Allas(1), "heute kommt Er");
    näkymä.loki.clear();
    malli.Nimike_alas(AnswerIndex(1, 4), 1, 1, 1);
    malli.Nimike_ylös(AnswerIndex(1, 4), 1);
    EXPECT_TRUE(näkymä.loki.isEmpty());
    // A press on a word shown in place plays the words on the first visit, once.
    malli.Tutki_tehtäväkohta(AnswerIndex(1, 4), false);
    EXPECT_EQ(näkymä.loki, (QStringList{"sarja", "hiljaa", "soita 23 0", "soita 21 1"}));
    näkymä.loki.clear();
    malli.Tutki_tehtäväkohta(AnswerIndex(1, 4), false);
    EXPECT_TRUE(näkymä.loki.isEmpty());
    // The pop-up entry plays them again; in test mode nothing is played.
    malli.Kuuntele_sanat(-1);
    EXPECT_EQ(näkymä.loki, (QStringList{"sarja", "hiljaa", "soita 23 0", "soita 21 1"}));
    näkymä.loki.clear();
    startup::Konteksti().Ohjelma_asetukset.Testi = -1;
    malli.Kuuntele_sanat(-1);
    EXPECT_EQ(näkymä.loki, (QStringList{"sarja"}));
    // A released pool word plays its own sound.
    startup::Konteksti().Ohjelma_asetukset.Testi = 0;
    näkymä.loki.clear();
    malli.Nimike_ylös(PoolIndex(1, 3), 1);
    EXPECT_EQ(näkymä.loki, (QStringList{"hiljaa", "hiljaa", "soita 21 1"}));
}

} // namespace
