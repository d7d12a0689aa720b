/*
 * Plays the matching game without a window: three items are loaded, labels are pressed, dropped
 * and double-clicked by number, and a recorder takes what the game calls out to. Label numbers
 * start at 1. A sentence label has its item's own number, while a word label goes through the
 * order given at the start, so a charge or a sound has to be followed back from label to item.
 * Answers and sounds are read from the recorder, states and selections from the game. The last
 * test needs no game, since it checks the functions that find words in a text.
 */
#include "aineisto.h"

#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "matching/yhdistelypeli.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace matching;
using matching_tests::aineisto;

namespace {

using T = Nimikkeen_tila;

struct Kirjuri : Yhdistelyliitäntä {
    // Recorded as item:code. The tests below see 7 for a right pair, 3 for a wrong one and 6 for
    // listening to a sentence.
    void Kirjaa_vastaus(std::int16_t k, std::int16_t t) override {
        tapahtumat << QStringLiteral("%1:%2").arg(k).arg(t);
    }
    void Lopeta_äänet() override { äänet << QStringLiteral("stop"); }
    void Soita_sanan_äänet(int k) override { äänet << QStringLiteral("sana %1").arg(k); }
    void Soita_lauseen_ääni(int k) override { äänet << QStringLiteral("lause %1").arg(k); }
    void Kaikki_parit_oikein() override { ++valmis; }
    std::int16_t Testi() const override { return testi; }
    bool Palauteäänet() const override { return palauteäänet; }
    QStringList tapahtumat;
    QStringList äänet;
    int valmis = 0;
    // 0 is practice and -1 is test mode, where word releases and the listen command stay silent.
    std::int16_t testi = 0;
    bool palauteäänet = true;
};

// Items 1 "auf", 2 "Auf" and 3 "mit zur"; word labels 1, 2, 3 show items 3, 1, 2.
class Yhdistelypelitesti : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(
            Hae_yhdistelytehtävä(peli.Tiedot,
                                 aineisto({{"Ich lege es (1) den Tisch.", {"auf"}},
                                           {"Er sitzt (1) dem Stuhl.", {"  Auf"}},
                                           {"Ich fahre (1) dem Bus (2) Arbeit.", {"mit", "zur"}}}),
                                 exercise::Nykyinen_ajo().Pisteet, 0));
        // Entry 0 is a filler, because labels are counted from 1; word label 1 shows item 3.
        peli.Aloita({0, 3, 1, 2});
    }
    Kirjuri k;
    Yhdistelypeli peli{k};
};

TEST_F(Yhdistelypelitesti, AWordDroppedOnItsSentenceIsARightPair) {
    EXPECT_EQ(peli.Sanan_teksti(1), "mit zur");
    EXPECT_EQ(peli.Lauseen_teksti(3), "Ich fahre _____ dem Bus _____ Arbeit.");
    ASSERT_TRUE(peli.Raahaus_alkaa(1));
    EXPECT_EQ(peli.Sanan_tila(1), T::Valittu);
    peli.Pudotus(3);
    EXPECT_EQ(k.tapahtumat, QStringList{"3:7"});
    EXPECT_EQ(k.äänet, (QStringList{"stop", "lause 3"}));
    EXPECT_EQ(peli.Sanan_tila(1), T::Oikea);
    EXPECT_EQ(peli.Lauseen_tila(3), T::Oikea);
    EXPECT_EQ(peli.Lauseen_teksti(3), "Ich fahre (1) dem Bus (2) Arbeit.");
    EXPECT_EQ(peli.Valittu_sana(), -1);
    EXPECT_EQ(peli.Valittu_lause(), -1);
    EXPECT_EQ(peli.Oikeat_parit(), 1);
    // A right word no longer moves, and a pair with it scores nothing.
    EXPECT_FALSE(peli.Raahaus_alkaa(1));
    peli.Tarkista_pari(1, 3);
    peli.Tarkista_pari(1, 1);
    EXPECT_EQ(k.tapahtumat.size(), 1);
}

TEST_F(Yhdistelypelitesti, WordsWithEqualTextsFitEachOthersSentences) {
    // Case and blanks do not matter: "Auf" fits the sentence of "auf".
    peli.Tarkista_pari(3, 1);
    EXPECT_EQ(peli.Sanan_tila(3), T::Oikea);
    peli.Tarkista_pari(2, 2);
    EXPECT_EQ(peli.Sanan_tila(2), T::Oikea);
    // Each charge carries the sentence's item and not the word's: word label 3 shows item 2 but is
    // recorded as 1:7.
    EXPECT_EQ(k.tapahtumat, (QStringList{"1:7", "2:7"}));
    EXPECT_EQ(k.valmis, 0);
    peli.Tarkista_pari(1, 3);
    EXPECT_EQ(k.valmis, 1);
}

TEST_F(Yhdistelypelitesti, AWrongPairKeepsTheSelectionTheCallerPassedAndShowsTheWrongColour) {
    peli.Lause_alas(1, Vasen);
    peli.Sana_alas(1, Vasen);
    EXPECT_EQ(peli.Valittu_lause(), 1); // a word press keeps an unmatched sentence selected
    EXPECT_EQ(peli.Lauseen_tila(1), T::Valittu);
    // The double-clicked side loses its selection and the other side keeps it, so word 1 can be
    // tried on another sentence.
    peli.Lause_kaksoisklikkaus(1);
    EXPECT_EQ(k.tapahtumat, QStringList{"1:3"});
    EXPECT_EQ(peli.Väärät_parit(), 1);
    EXPECT_EQ(peli.Valittu_sana(), 1);
    EXPECT_EQ(peli.Valittu_lause(), -1);
    EXPECT_EQ(peli.Sanan_tila(1), T::Virhepari);
    EXPECT_EQ(peli.Lauseen_tila(1), T::Virhepari);
    EXPECT_TRUE(peli.Värien_palautus_käynnistetty());
    // The next press resets the colours.
    peli.Lause_alas(2, Vasen);
    EXPECT_EQ(peli.Lauseen_tila(1), T::Normaali);

    // A word double-clicked against the selected sentence: the sentence stays selected.
    peli.Sana_kaksoisklikkaus(1);
    EXPECT_EQ(k.tapahtumat.back(), "2:3");
    EXPECT_EQ(peli.Valittu_lause(), 2);
    EXPECT_EQ(peli.Valittu_sana(), -1);
    // Enter keeps both.
    peli.Sana_alas(1, Vasen);
    peli.Enter();
    EXPECT_EQ(k.tapahtumat.back(), "2:3");
    EXPECT_EQ(peli.Valittu_sana(), 1);
    EXPECT_EQ(peli.Valittu_lause(), 2);
}

TEST_F(Yhdistelypelitesti, IncompletePairsAndOutOfRangeLabelsChangeNothing) {
    peli.Enter();
    // Labels run from 1 to 3, so -1, 0, 4 and 9 are refused without a wrong pair being counted.
    peli.Tarkista_pari(-1, 1);
    peli.Tarkista_pari(1, 0);
    peli.Tarkista_pari(4, 1);
    peli.Pudotus(9);
    EXPECT_TRUE(k.tapahtumat.isEmpty());
    EXPECT_EQ(peli.Väärät_parit(), 0);
}

TEST_F(Yhdistelypelitesti, PressesSelectSpeakAndAskForPopUps) {
    // A one-part word gives its base form as the dictionary hint; two parts give none.
    peli.Sana_alas(2, Vasen);
    EXPECT_EQ(peli.Hakuvihje_sana(), "perus auf");
    peli.Sana_alas(1, Vasen);
    EXPECT_EQ(peli.Hakuvihje_sana(), "");
    // The return value tells the caller whether a pop-up is asked for: true for the right button,
    // false for the middle one.
    EXPECT_TRUE(peli.Sana_alas(1, Oikea));
    EXPECT_FALSE(peli.Sana_alas(1, Keski));
    EXPECT_TRUE(peli.Lause_alas(2, Oikea));
    EXPECT_EQ(peli.Valittu_lause(), 2);
    EXPECT_FALSE(peli.Sana_aktiivinen());
    // A left release speaks an unmatched word in practice mode only.
    k.äänet.clear();
    peli.Sana_ylös(1, true);
    EXPECT_EQ(k.äänet, (QStringList{"stop", "sana 3"}));
    k.testi = -1;
    peli.Sana_ylös(1, true);
    EXPECT_EQ(k.äänet.size(), 2);
    // A click on a right label selects it and speaks it, even in test mode.
    peli.Tarkista_pari(1, 3);
    k.äänet.clear();
    peli.Sana_alas(1, Vasen);
    EXPECT_EQ(peli.Valittu_sana(), 1);
    EXPECT_EQ(k.äänet, (QStringList{"stop", "sana 3"}));
    k.äänet.clear();
    peli.Lause_alas(3, Oikea); // a right click selects without sound
    EXPECT_TRUE(k.äänet.isEmpty());
    EXPECT_EQ(peli.Lauseen_tila(3), T::Oikea);
}

TEST_F(Yhdistelypelitesti, ListeningChargesAnUnmatchedSentenceOnly) {
    peli.Lause_alas(1, Vasen);
    peli.Kuuntele();
    EXPECT_EQ(k.tapahtumat, QStringList{"1:6"});
    peli.Sana_alas(1, Vasen);
    // Sentence 1 is still selected after the word press, yet listening adds no second charge.
    peli.Kuuntele();
    EXPECT_EQ(k.tapahtumat.size(), 1);
    k.testi = -1;
    k.äänet.clear();
    peli.Lause_alas(2, Vasen);
    peli.Kuuntele();
    EXPECT_TRUE(k.äänet.isEmpty());
}

TEST_F(Yhdistelypelitesti, TheDictionaryChargesTheLabelsOwnItemAndNothingWithoutASelection) {
    EXPECT_EQ(peli.Sanakirjan_kohta(), -1);
    peli.Sana_alas(3, Vasen);
    // Word label 3 shows item 2, and the item is what gets charged.
    EXPECT_EQ(peli.Sanakirjan_kohta(), 2);
    peli.Tausta_klikkaus();
    EXPECT_EQ(peli.Sanakirjan_kohta(), -1); // a word label pressed last, none selected
    peli.Lause_alas(3, Vasen);
    EXPECT_EQ(peli.Sanakirjan_kohta(), 3);
}

TEST_F(Yhdistelypelitesti, HelpWithNothingSelectedTakesTheFirstUnmatchedWordInTheWordOrder) {
    peli.Tarkista_pari(3, 1); // word 3 is right
    // Labels are searched in the order 3, 1, 2: label 3 is right, label 1 is next.
    EXPECT_EQ(peli.Apunäytön_kohta(), std::optional<int>(3));
    // Asking for help also selects the label it chose.
    EXPECT_EQ(peli.Valittu_sana(), 1);
    peli.Tarkista_pari(1, 3);
    peli.Tarkista_pari(2, 2);
    peli.Tausta_klikkaus();
    EXPECT_EQ(peli.Apunäytön_kohta(), std::nullopt);

    // Item 3 has two parts: both become solutions, while the extra hint is taken from the first.
    const help::Apunäytön_tiedot_t a = Valmistele_apunäyttö(peli.Tiedot, 3);
    EXPECT_EQ(a.Oikeat_ratkaisut, (std::vector<QString>{"mit", "zur"}));
    EXPECT_EQ(a.Lisävihjeteksti, "vihje mit");
    EXPECT_EQ(a.Vihjeteksti, "lausevihje");
    EXPECT_EQ(a.Kohdan_aiheet, std::vector<QString>{"3.1#Datiivin prepositiot"});
    EXPECT_EQ(a.Harjoituksen_aiheet, std::vector<QString>{"3#Prepositiot"});
}

TEST(Yhdistelynsanat, TheWordUnderAClickAndTheDictionaryEntries) {
    // Every character is 100 twips wide, so positions can be worked out by hand: in "mit zur" the
    // first word covers 0 to 300 and the second 400 to 700, which puts x = 600 on "zur".
    const Leveysmittari leveys = [](const QString& t) { return static_cast<int>(t.size()) * 100; };
    struct Tapaus {
        QString teksti;
        int x;
        QString sana;
        int nro;
    } sanoille[] = {
        {"mit zur", 150, "mit", 0},       {"mit zur", 600, "zur", 1},
        {"mit zur", 5000, "mit zur", -1}, // beyond the text: the whole text
        {"auf", 10, "auf", -1},           {"Kannst du?", 900, "du", 1},
    };
    for (const Tapaus& t : sanoille) {
        int nro = -1;
        // nro is the word's index from 0, or -1 when the whole text is returned, as for a one-word
        // label.
        EXPECT_EQ(Sanan_sana_kohdasta(t.teksti, t.x, leveys, nro), t.sana) << t.x;
        EXPECT_EQ(nro, t.nro) << t.x;
    }
    // A label 1000 twips wide wraps before "drei"; a click low on it is on
    // the second line.
    int nro = -1;
    const QString lause = QStringLiteral("eins zwei drei vier fünf.");
    // "eins zwei drei" would need 1400 twips where 1000 are given, so "drei" starts the second
    // line. x = 450 is in the blank before "zwei", which counts to that word.
    EXPECT_EQ(Lauseen_sana_kohdasta(lause, 450, 100, 1000, 600, leveys, nro), "zwei");
    EXPECT_EQ(Lauseen_sana_kohdasta(lause, 250, 500, 1000, 600, leveys, nro), "drei");
    // The index runs through the whole sentence, not through the line: eins 0, zwei 1, drei 2.
    EXPECT_EQ(nro, 2);
    EXPECT_EQ(Lauseen_sana_kohdasta(lause, 950, 500, 1000, 600, leveys, nro), "fünf");
    EXPECT_EQ(Lauseen_sana_kohdasta(QStringLiteral("Hallo"), 10, 10, 1000, 600, leveys, nro), "");

    const std::vector<Sanakohta> s = Sanakirjan_sanat(
        QStringLiteral("Ich fahre _____ dem Bus, - zur_ Arbeit."), QStringLiteral("Bus"), 4);
    QStringList otsikot;
    for (const Sanakohta& k : s)
        otsikot << k.otsikko + (k.merkitty ? QStringLiteral("*") : QString());
    // The gap and the lone dash give no entry, punctuation and underscores are cut off, and the
    // star marks the word that was passed in.
    EXPECT_EQ(otsikot, (QStringList{"Ich", "fahre", "dem", "Bus*", "zur", "Arbeit"}));
}

} // namespace
