// Word labels beside the text: the Cloze2 word bank with its refills and
// extra words, words dropped on the gaps, and the Aukko2 word of every gap.
#include "fixture.h"

#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "gapfill/nappaimet.h"
#include "gapfill/tarkistus.h"
#include "gapfill/tekstikuvat.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "platform/colors.h"
#include "platform/keys.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"

#include <map>
#include <set>

namespace gapfill_tests {
namespace {

using namespace gapfill;

// One sentence per paragraph, gap k holding the k-th word.
QJsonObject lauseet(const QStringList& sanat, const QJsonArray& lisäsanat, const QString& tila,
                    int laji) {
    QJsonArray teksti, jaksot, aukot;
    for (int k = 1; k <= sanat.size(); ++k) {
        const QString w = sanat[k - 1];
        teksti.append(QStringLiteral("Satz %1 hat [%1:%2] hier.").arg(k).arg(w));
        jaksot.append(QStringLiteral("Satz %1 hat %2 hier.").arg(k).arg(w));
        QJsonObject a = aukkolähde(k, QJsonArray{w}, QJsonArray{laji});
        a[QStringLiteral("vihje")] = QStringLiteral("vihje %1").arg(k);
        aukot.append(a);
    }
    return QJsonObject{
        {QStringLiteral("aaninumero"), 12},    {QStringLiteral("teksti"), teksti},
        {QStringLiteral("jaksot"), jaksot},    {QStringLiteral("lisasanat"), lisäsanat},
        {QStringLiteral("valintatila"), tila}, {QStringLiteral("aukot"), aukot}};
}

QJsonArray lisäsanat(const QStringList& sanat) {
    QJsonArray a;
    for (const QString& s : sanat)
        a.append(QJsonArray{s, QString()});
    return a;
}

// The measures of the fake window, for the size fitting too.
void tasalevyinen_mittari() {
    startup::Aseta_tekstimittari([](const QString& t, const QString&, float koko) {
        return std::pair<int, int>(int(t.size() * koko * 10), int(koko * 20));
    });
}

class Sanapankki : public Aukkotesti {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        tasalevyinen_mittari();
    }
    void TearDown() override {
        startup::Aseta_tekstimittari(nullptr);
        Aukkotesti::TearDown();
    }

    // Opens a Cloze2 exercise and lets the first tick fill the bank.
    void avaa_cloze2(const QJsonObject& lähde) {
        kirjoita_harjoitus(1, lähde);
        ASSERT_TRUE(avaa(7, 2, 1));
        // The tick after the set-up fills the bank.
        aika.advance(malli().Aukkoajastimet.Timer1.Interval());
    }

    // The shown label with the word, 0 when none.
    int lappu(const QString& sana) const {
        for (std::size_t i = 1; i < malli().SANA.size(); ++i)
            if (malli().SANA[i].Näkyvissä && malli().SANA[i].Teksti == sana) return int(i);
        return 0;
    }

    // A label dragged from its place and dropped on gap g, as the drag
    // manager delivers it: over the label itself, over the text, the drop.
    void pudota(int i, int g) {
        ASSERT_GT(i, 0);
        const Raahattava r{Raahattava::Sana, i, malli().SANA.at(std::size_t(i)).Teksti,
                           malli().SANA.at(std::size_t(i)).Tag};
        malli().SANA_DragOver(i, r);
        const QPoint p =
            ikkuna->teksti.caretPoint(malli().Aukkokentät.at(std::size_t(g)).Aukon_alku + 1) +
            QPoint(50, 100);
        malli().TXa_DragOver(r, p.x(), p.y());
        malli().TXa_DragDrop(r, p.x(), p.y());
    }

    int väärät(int g) const {
        const Aukkotietue* t = malli().Aukkotieto(g);
        return exercise::Nykyinen_ajo()
            .Pisteet.Kohtatulokset.at(std::size_t(t->Pisteytyskohta))
            .Väärät_vastaukset;
    }

    // The gap numbers of the shown gap words, counted.
    std::map<QString, int> tagit() const {
        std::map<QString, int> m;
        for (std::size_t i = 1; i < malli().SANA.size(); ++i)
            if (malli().SANA[i].Näkyvissä && !malli().SANA[i].Teksti.isEmpty())
                ++m[malli().SANA[i].Tag];
        return m;
    }
};

TEST_F(Sanapankki, DroppedWordsRightWrongAndDistractors) {
    avaa_cloze2(lauseet({"den", "dem", "einen"}, lisäsanat({"des", "", "ihn"}), "0", 3));
    // Extra words keep their element's index: the blank one is skipped.
    EXPECT_EQ(malli().SANA.at(std::size_t(lappu("des"))).Tag, QStringLiteral("Bluffi 0"));
    EXPECT_EQ(malli().SANA.at(std::size_t(lappu("ihn"))).Tag, QStringLiteral("Bluffi 2"));
    const QString paikka = aukko(2);

    // A distractor: shown in the gap on the wrong background, scored, taken back on the tick.
    const int bluffi = lappu("des");
    pudota(bluffi, 2);
    EXPECT_EQ(aukko(2), QStringLiteral("des"));
    EXPECT_EQ(malli().Korostettu_kohta, 2);
    EXPECT_EQ(malli().SANA[std::size_t(bluffi)].Väri, malli().Aukkovärit.Väri_väärä);
    EXPECT_EQ(väärät(2), 1);
    {
        auto& d = ikkuna->teksti.doc;
        d.select(malli().Aukkokentät[2].Aukon_alku, 1);
        // The wrong colour, as near its own as the gap's letters read on.
        EXPECT_EQ(d.backColor(),
                  platform::Luettava_bgr(malli().Aukkovärit.Väri_väärä, {d.foreColor()}));
        EXPECT_GE(platform::Kontrasti(platform::colorFromBgr(d.foreColor()),
                                      platform::colorFromBgr(d.backColor())),
                  platform::kLuettava_kontrasti);
    }
    aika.advance(499);
    EXPECT_EQ(aukko(2), QStringLiteral("des"));
    aika.advance(1);
    EXPECT_EQ(aukko(2), paikka);
    EXPECT_EQ(malli().Korostettu_kohta, -1);
    EXPECT_EQ(malli().SANA[std::size_t(bluffi)].Väri,
              malli().Aukkovärit.Väri_valittu); // still selected

    // Another gap's word is wrong here too.
    pudota(lappu("einen"), 2);
    EXPECT_EQ(väärät(2), 2);
    EXPECT_EQ(malli().Aukkokentät[2].Ratkaistu, 0);
    aika.advance(500);

    // The right word solves the gap; its label leaves the bank.
    pudota(lappu("dem"), 2);
    EXPECT_EQ(malli().Aukkokentät[2].Ratkaistu, -1);
    EXPECT_EQ(malli().Aukkoja_ratkaistu, 1);
    EXPECT_EQ(väärät(2), 2);
    EXPECT_EQ(lappu("dem"), 0);

    // A drop on a solved gap is ignored.
    pudota(lappu("den"), 2);
    EXPECT_EQ(väärät(2), 2);
    EXPECT_EQ(malli().Aukkoja_ratkaistu, 1);

    pudota(lappu("den"), 1);
    pudota(lappu("einen"), 3);
    EXPECT_EQ(malli().Aukkoja_ratkaistu, -1); // the last one ended the exercise
    EXPECT_TRUE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
}

TEST_F(Sanapankki, AUsedLabelTakesTheNextGapsWordOrGoes) {
    ikkuna->sarake = QSize(3000, 1400);
    avaa_cloze2(lauseet({"eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht"},
                        QJsonArray(), "0", 3));
    ASSERT_GT(malli().Sanapaikkoja, 0);
    ASSERT_LT(malli().Sanapaikkoja, 8);
    const int ennen = int(malli().SANA.size());
    const int i = lappu("eins");
    ASSERT_GT(i, 0);
    pudota(i, 1);
    ASSERT_EQ(malli().Aukkokentät[1].Ratkaistu, -1);
    // The same label now carries the word of a gap outside the bank.
    const int g = int(platform::Val(malli().SANA.at(std::size_t(i)).Tag));
    EXPECT_GT(g, 1);
    EXPECT_EQ(malli().SANA[std::size_t(i)].Teksti, malli().Oikea_vastaus(std::int16_t(g)));
    EXPECT_EQ(int(malli().SANA.size()), ennen);
    // Solving every gap in turn empties the bank label by label, never twice a word.
    for (int kierros = 0; kierros < 20 && malli().Aukkoja_ratkaistu != -1; ++kierros) {
        for (const auto& [tag, määrä] : tagit())
            EXPECT_EQ(määrä, 1) << tag.toStdString();
        int valittu = 0;
        for (std::size_t k = 1; k < malli().SANA.size() && valittu == 0; ++k)
            if (malli().SANA[k].Näkyvissä && !malli().SANA[k].Teksti.isEmpty()) valittu = int(k);
        ASSERT_GT(valittu, 0);
        pudota(valittu, int(platform::Val(malli().SANA[std::size_t(valittu)].Tag)));
        aika.advance(100);
        EXPECT_GE(malli().Valittu_lappu, 0);
        EXPECT_LT(malli().Valittu_lappu, std::int16_t(malli().SANA.size()));
    }
    EXPECT_EQ(malli().Aukkoja_ratkaistu, -1);
}

TEST_F(Sanapankki, SharedWordsStandOnceInTheSecondMode) {
    avaa_cloze2(lauseet({"dem", "den", "dem", "das"}, lisäsanat({"des", "des"}), "1", 3));
    std::map<QString, int> sanat;
    for (std::size_t i = 1; i < malli().SANA.size(); ++i)
        if (malli().SANA[i].Näkyvissä && !malli().SANA[i].Teksti.isEmpty())
            ++sanat[malli().SANA[i].Teksti];
    const std::map<QString, int> odotettu{{"das", 1}, {"dem", 1}, {"den", 1}, {"des", 1}};
    EXPECT_EQ(sanat, odotettu);
    EXPECT_EQ(malli().Aukkokentät[3].Jaettu_sana, -1);
    // The shared label stays when it solves a gap.
    pudota(lappu("dem"), 1);
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, -1);
    pudota(lappu("dem"), 3);
    EXPECT_EQ(malli().Aukkokentät[3].Ratkaistu, -1);
}

// Where used labels stay, the bank is never refilled with another gap's
// word: with more words than the gaps' count of slots, every gap's word must
// still stand in the bank from the start, or its gap can never be answered.
TEST_F(Sanapankki, WhereLabelsStayEveryGapsWordHasASlotFromTheStart) {
    struct Tapaus {
        const char* tila;
        int lappuja; // labels made: shared words once in the second mode
    };
    for (const Tapaus& t : {Tapaus{"1", 8}, Tapaus{"2", 10}}) {
        SCOPED_TRACE(t.tila);
        uusi_tapaus();
        // At the size the longest answer fits the column, 7 slots: as many
        // as there are gaps, fewer than the words.
        ikkuna->sarake = QSize(2400, 8400);
        avaa_cloze2(lauseet({"mit", "zu", "seit", "von", "mit", "zu", "nach"},
                            lisäsanat({"für", "ohne", "durch"}), QString::fromLatin1(t.tila), 3));
        EXPECT_EQ(int(malli().SANA.size()) - 1, t.lappuja);
        EXPECT_GE(int(malli().Sanapaikkoja), t.lappuja);
        for (int g = 1; g <= 7; ++g)
            EXPECT_GT(lappu(malli().Oikea_vastaus(std::int16_t(g))), 0) << g;
        for (int g = 1; g <= 7; ++g) {
            pudota(lappu(malli().Oikea_vastaus(std::int16_t(g))), g);
            EXPECT_EQ(malli().Aukkokentät[std::size_t(g)].Ratkaistu, -1) << g;
        }
        EXPECT_EQ(malli().Aukkoja_ratkaistu, -1);
    }
}

TEST_F(Sanapankki, EnterPutsTheSelectedWordOrOnlyBeeps) {
    avaa_cloze2(lauseet({"den", "dem"}, lisäsanat({"des"}), "0", 3));
    // The first activation selected label 1.
    EXPECT_EQ(malli().Valittu_lappu, 1);
    malli().Valittu_lappu = 0;
    const int väärin = väärät(1);
    malli().Vahvista_aukko(1);
    EXPECT_EQ(ikkuna->äänimerkit, 1);
    EXPECT_EQ(väärät(1), väärin);
    // A selected word confirmed with Enter: wrong is scored, right solves.
    malli().SANA_DragOver(lappu("des"), Raahattava{Raahattava::Sana, lappu("des"), "des", ""});
    malli().Vahvista_aukko(1);
    EXPECT_EQ(väärät(1), väärin + 1);
    aika.advance(500);
    malli().SANA_DragOver(lappu("den"), Raahattava{Raahattava::Sana, lappu("den"), "den", ""});
    // Enter confirms, and the key never reaches the text as a line break.
    int merkki = 13;
    malli().TXa_KeyPress(merkki);
    EXPECT_EQ(merkki, 0);
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, -1);
    EXPECT_EQ(malli().Aukkoja_ratkaistu, 1);
    // The standing line counts the gap at once.
    ASSERT_FALSE(ikkuna->perusinfot.isEmpty());
    EXPECT_TRUE(ikkuna->perusinfot.last().contains(QStringLiteral("Ratkaistu: #v1001 / 2")))
        << ikkuna->perusinfot.last().toStdString();
    // Confirming a solved gap does nothing.
    malli().Vahvista_aukko(1);
    EXPECT_EQ(malli().Aukkoja_ratkaistu, 1);
    EXPECT_EQ(ikkuna->äänimerkit, 1);
}

// Up and Down move the selection through the shown words, round from the
// last to the first and back; Enter puts the selected word into the gap.
TEST_F(Sanapankki, ArrowKeysSelectTheWordsInTurn) {
    // Two slots of three labels: the third word is not shown.
    ikkuna->sarake = QSize(3000, 1000);
    avaa_cloze2(lauseet({"den", "dem"}, lisäsanat({"des"}), "0", 3));
    ASSERT_EQ(malli().SANA.size(), 4u);
    ASSERT_EQ(malli().Sanapaikkoja, 2);
    ASSERT_TRUE(malli().SANA[1].Näkyvissä && malli().SANA[2].Näkyvissä);
    ASSERT_FALSE(malli().SANA[3].Näkyvissä);
    EXPECT_EQ(malli().Valittu_lappu, 1);
    struct Askel {
        int näppäin;
        int valittu;
    };
    const Askel askeleet[] = {
        {platform::vkDown, 2}, {platform::vkDown, 1}, // the hidden third is passed by
        {platform::vkUp, 2},                          // from the first round to the last shown
        {platform::vkUp, 1},   {platform::vkDown, 2},
    };
    for (const Askel& a : askeleet) {
        const int ennen = malli().Valittu_lappu;
        ikkuna->näppäin(a.näppäin);
        EXPECT_EQ(malli().Valittu_lappu, a.valittu) << "from " << ennen;
        EXPECT_TRUE(malli().SANA[std::size_t(malli().Valittu_lappu)].Kirjasin.Lihava);
        EXPECT_EQ(malli().SANA[std::size_t(malli().Valittu_lappu)].Väri,
                  malli().Aukkovärit.Väri_valittu);
        if (ennen != malli().Valittu_lappu) {
            EXPECT_FALSE(malli().SANA[std::size_t(ennen)].Kirjasin.Lihava);
        }
    }
    // The caret stays in its gap, where Enter puts the selected word.
    EXPECT_EQ(malli().AktiivinenAukko, 1);
    const bool oikein =
        malli().SANA[std::size_t(malli().Valittu_lappu)].Teksti == malli().Oikea_vastaus(1);
    ikkuna->näppäin(platform::vkReturn, 0, 13);
    EXPECT_EQ(malli().Aukkokentät[1].Ratkaistu, oikein ? -1 : 0);
    EXPECT_EQ(väärät(1), oikein ? 0 : 1);
}

TEST_F(Sanapankki, EveryRefillEndsAndAWordTakesOneSlot) {
    QStringList paljon;
    for (int i = 0; i < 40; ++i)
        paljon << QStringLiteral("x%1").arg(i);
    const struct {
        const char* nimi;
        QStringList sanat;
        QStringList lisä;
        int ratkaistuja; // gaps solved before the refill, from the first
        QSize sarake;
    } tapaukset[] = {
        {"more extra words than slots", {"a", "b"}, paljon, 0, {3000, 2000}},
        {"more slots than words", {"a", "b", "c"}, {}, 0, {3000, 9000}},
        {"widening finds nothing left", {"a", "b", "c", "d", "e", "f"}, {}, 5, {3000, 9000}},
        {"a narrow column", {"Donaudampfschifffahrt"}, {"Kapitänsmütze"}, 0, {10, 9000}},
        {"no column at all", {"a", "b"}, {"x"}, 0, {0, 0}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        uusi_tapaus();
        ikkuna->sarake = t.sarake;
        avaa_cloze2(lauseet(t.sanat, lisäsanat(t.lisä), "0", 3));
        for (int g = 1; g <= t.ratkaistuja; ++g)
            malli().Aukkokentät[std::size_t(g)].Ratkaistu = -1;
        malli().Muutosalue = {0, 0};
        malli().Ikkuna().TXa().setScrollTop(0);
        malli().Muodosta_sanapankki();
        int näkyviä = 0;
        for (std::size_t i = 1; i < malli().SANA.size(); ++i)
            if (malli().SANA[i].Näkyvissä && !malli().SANA[i].Teksti.isEmpty()) ++näkyviä;
        EXPECT_LE(näkyviä, malli().Sanapaikkoja);
        for (const auto& [tag, määrä] : tagit())
            EXPECT_EQ(määrä, 1) << tag.toStdString();
        for (int g = 1; g <= t.ratkaistuja; ++g)
            EXPECT_EQ(tagit().count(QString::number(g)), 0u);
    }
}

TEST(Rivit, CaptionLinesEndForEveryWord) {
    tasalevyinen_mittari();
    FakeIkkuna ikkuna;
    const struct {
        QString teksti;
        int leveys;
        double koko;
        double rivit;
        double koko_jälkeen;
    } tapaukset[] = {
        {QStringLiteral("kurz"), 2000, 10, 1, 10},
        {QStringLiteral("eins zwei drei"), 450, 10, 3, 10},
        {QString(), 100, 10, 1, 10},
        // A word wider than the line lowers the size until it fits.
        {QStringLiteral("Donaudampfschifffahrt"), 2100, 14, 1, 9},
        // A word that fits at no size stands on a line of its own.
        {QStringLiteral("ab Donaudampfschifffahrt cd"), 5, 14, 3, 8},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti.toStdString());
        double koko = t.koko;
        Sanalappu l;
        EXPECT_EQ(ikkuna.malli.Laske_rivimäärä(l, t.teksti, t.leveys, koko), t.rivit);
        EXPECT_EQ(koko, t.koko_jälkeen);
    }
    startup::Aseta_tekstimittari(nullptr);
}

class Siirtosanat : public Aukkotesti {};

TEST_F(Siirtosanat, EveryGapHasItsNumberedWordLevelWithIt) {
    QJsonObject o = lauseet({"kann", "muss", "musst"}, QJsonArray(), "0", 1);
    QJsonArray aukot = o[QStringLiteral("aukot")].toArray();
    QJsonObject kolmas = aukot[2].toObject();
    kolmas[QStringLiteral("vihje")] = QStringLiteral("müssen ( du )");
    aukot[2] = kolmas;
    o[QStringLiteral("aukot")] = aukot;
    o[QStringLiteral("numerointi")] = QJsonObject{{QStringLiteral("aukko"), QJsonArray{0, 1, 0}},
                                                  {QStringLiteral("cloze"), QJsonArray{0, 0, 0}},
                                                  {QStringLiteral("valinta"), QJsonArray{0, 0, 0}}};
    kirjoita_harjoitus(1, o);
    ASSERT_TRUE(avaa(6, 2, 1));
    ASSERT_EQ(malli().SANA.size(), 4u);
    EXPECT_EQ(malli().SANA[1].Teksti, QStringLiteral("(1) vihje 1"));
    EXPECT_EQ(malli().SANA[3].Teksti, QStringLiteral("(3) müssen (") + NBSP + QStringLiteral("du") +
                                          NBSP + QStringLiteral(")"));
    EXPECT_EQ(malli().Aukkokentät[3].Kenttädata, QStringLiteral("3"));
    EXPECT_FALSE(malli().SANA[1].Raahattava);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(malli().SANA[std::size_t(i)].Näkyvissä);
        EXPECT_EQ(malli().SANA[std::size_t(i)].Ylä,
                  malli().Laske_aukon_sijainti(std::int16_t(i), 2));
    }
    // The active gap's label is the selected one, and pressing a label goes to its gap.
    EXPECT_EQ(malli().Valittu_lappu, 1);
    malli().SANA_MouseDown(2, 1);
    EXPECT_EQ(malli().AktiivinenAukko, 2);
    EXPECT_EQ(malli().Valittu_lappu, 2);
    EXPECT_EQ(malli().SANA[2].Väri, 0xFF0000u);
    EXPECT_EQ(malli().SANA[1].Väri, 0u);
    // Listening to an open gap's word is scored.
    malli().SANA_MouseDown(3, 2);
    EXPECT_EQ(exercise::Nykyinen_ajo()
                  .Pisteet.Kohtatulokset.at(std::size_t(malli().Aukkotieto(3)->Pisteytyskohta))
                  .Kuuntelukerrat,
              1);
    // Scrolled above the view the label hides; back in view it returns to its gap.
    malli().Ikkuna().TXa().setScrollTop(malli().Laske_aukon_sijainti(2, 2) + 600);
    malli().Sijoita_sanalaput();
    EXPECT_FALSE(malli().SANA[1].Näkyvissä);
    malli().Ikkuna().TXa().setScrollTop(0);
    malli().Sijoita_sanalaput();
    EXPECT_TRUE(malli().SANA[1].Näkyvissä);
    EXPECT_EQ(malli().SANA[1].Ylä, malli().Laske_aukon_sijainti(1, 2));
}

TEST_F(Siirtosanat, TwoGapsOnALineStackTheirLabels) {
    QJsonObject o = yksi_lause();
    QJsonArray aukot = o[QStringLiteral("aukot")].toArray();
    for (int i = 0; i < 2; ++i) {
        QJsonObject a = aukot[i].toObject();
        a[QStringLiteral("lajit")] = QJsonArray{1};
        a[QStringLiteral("vihje")] = QStringLiteral("sana");
        aukot[i] = a;
    }
    o[QStringLiteral("aukot")] = aukot;
    kirjoita_harjoitus(1, o);
    ASSERT_TRUE(avaa(6, 2, 1));
    ASSERT_EQ(malli().SANA.size(), 3u);
    EXPECT_EQ(malli().SANA[1].Ylä, malli().Laske_aukon_sijainti(1, 2));
    EXPECT_EQ(malli().SANA[2].Ylä, malli().SANA[1].Ylä + malli().SANA[1].Korkeus);
}

class Tekstikuvat : public Aukkotesti {};

TEST_F(Tekstikuvat, AnchorsBehindAnEditFollowIt) {
    kirjoita_harjoitus(1, yksi_lause());
    ASSERT_TRUE(avaa(6, 1, 1));
    const int alku = malli().Aukkokentät[1].Aukon_alku;
    const struct {
        const char* nimi;
        std::int32_t ankkuri;
        bool siirtyy;
    } tapaukset[] = {
        {"before the gap", alku - 2, false},
        {"behind the gap", alku + 12, true},
        {"at 0", 0, true},
        {"no anchor", -1, false},
    };
    std::vector<Tekstikuva> rivit(1);
    for (const auto& t : tapaukset) {
        Tekstikuva k;
        k.Ankkuri = t.ankkuri;
        rivit.push_back(k);
    }
    malli().Ladattu_aukkoharjoitus.Otsikko.Tekstikuvat = Vb_taulukko<Tekstikuva>::alkaen(0, rivit);
    const int ennen = ikkuna->teksti.doc.length();
    // One edit in the gap: the caret moves there, then the text grows.
    ikkuna->teksti.doc.select(alku + 1, 0);
    ikkuna->teksti.doc.setSelText(QStringLiteral("XYZ"));
    const int muutos = ikkuna->teksti.doc.length() - ennen;
    ASSERT_NE(muutos, 0);
    for (std::size_t i = 0; i < std::size(tapaukset); ++i) {
        SCOPED_TRACE(tapaukset[i].nimi);
        EXPECT_EQ(malli().Ladattu_aukkoharjoitus.Otsikko.Tekstikuvat(std::int64_t(i) + 1).Ankkuri,
                  tapaukset[i].ankkuri + (tapaukset[i].siirtyy ? muutos : 0));
    }
}

} // namespace
} // namespace gapfill_tests
