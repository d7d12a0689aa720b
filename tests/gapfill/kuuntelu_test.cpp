// Listening: which listen entries the place clicked offers, the segments
// each entry plays on the sound device, what each charges, and stopping.
#include "fixture.h"

#include "exercise/harjoitustila.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "gapfill/aanikohdat.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkotila.h"
#include "gapfill/ponnahdusvalikko.h"
#include "media/aani.h"
#include "media/aaniindeksi.h"
#include "media/ajastimet.h"
#include "platform/popup_menu.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

namespace gapfill_tests {
namespace {

using namespace gapfill;

struct Jakso {
    std::int32_t numero, alku, loppu;
};

// Three paragraphs; the first sentence of the second is spoken in two parts
// and gap 4 has no context:
//   1 "Ich heiße Anna."  2 "Ich wohne in Wien."
//   3 "Am Morgen trinke ich Kaffee,"  4 "und am Abend lese ich."
//   5 "Dann schlafe ich."  6 "Gute Nacht!"
//   7 "Ende."
QJsonObject kolme_kappaletta() {
    QJsonObject neljäs = aukkolähde(4, QJsonArray{"lese"});
    neljäs[QStringLiteral("konteksti")] = QJsonArray{0, 0};
    return QJsonObject{
        {QStringLiteral("aaninumero"), 1},
        {QStringLiteral("teksti"),
         QJsonArray{"Ich [1:heiße] Anna. Ich [2:wohne] in Wien.",
                    "Am Morgen [3:trinke] ich Kaffee, und am Abend [4:lese] ich. Dann schlafe "
                    "ich. Gute Nacht!",
                    "Ende."}},
        {QStringLiteral("jaksot"),
         QJsonArray{"Ich heiße Anna.", "Ich wohne in Wien.",
                    QJsonArray{"Am Morgen trinke ich Kaffee,", "und am Abend lese ich."},
                    "Dann schlafe ich.", "Gute Nacht!", "Ende."}},
        {QStringLiteral("aukot"),
         QJsonArray{aukkolähde(1, QJsonArray{"heiße"}), aukkolähde(2, QJsonArray{"wohne"}),
                    aukkolähde(3, QJsonArray{"trinke"}), neljäs}}};
}

class Kuuntelu : public Aukkotesti {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
        h.Harjoituksen_taso = 1;
        h.Harjoituksen_pääaihe = 1;
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe = 1;
        media::Alusta_MCIkomennot();
        // Text segment k plays at k seconds, the answer of gap k at 100 + k
        // and its context at 200 + k seconds; each lasts half a second.
        std::vector<Jakso> tekstit, vastaukset, kontekstit;
        for (int k = 1; k <= 7; ++k)
            tekstit.push_back({10000 + k, 1000 * k, 1000 * k + 500});
        for (int k = 1; k <= 4; ++k) {
            vastaukset.push_back({1000001 + 1000 * k, 100000 + 1000 * k, 100500 + 1000 * k});
            kontekstit.push_back({1000001 + 1000 * k, 200000 + 1000 * k, 200500 + 1000 * k});
        }
        äänitiedosto(QStringLiteral("_a01_tekstit"), tekstit);
        äänitiedosto(QStringLiteral("_a01_aukot"), vastaukset);
        äänitiedosto(QStringLiteral("_a01_bg"), kontekstit);
        // Each listening event costs a tenth of an item at full weight.
        exercise::Harjoitusten_tila().Pistetaulukko = {{6, 1, 1, 0, 0, 0, 10}};
        kirjoita_harjoitus(1, kolme_kappaletta());
        ASSERT_TRUE(avaa(6, 1, 1));
    }

    void äänitiedosto(const QString& nimi, const std::vector<Jakso>& jaksot) {
        media::Ääniindeksitietue t;
        t.Harjoitusvälit.olemassa = true;
        t.Harjoitusvälit.alaraja = 1;
        t.Äänijaksot.olemassa = true;
        t.Äänijaksot.alaraja = 1;
        std::vector<std::int32_t> alut;
        QByteArray snd;
        for (std::size_t k = 0; k < jaksot.size(); ++k) {
            t.Äänijaksot.rivit.push_back(
                {jaksot[k].numero, jaksot[k].alku, jaksot[k].loppu, std::int32_t(k + 1)});
            alut.push_back(std::int32_t(snd.size() + 1));
            snd.append("clip;");
        }
        const QString pohja =
            startup::Konteksti().Ohjelma_asetukset.Aanet + QStringLiteral("GER") + nimi;
        testing_support::writeFile(pohja + QStringLiteral(".snd"), snd);
        testing_support::writeFile(pohja + QStringLiteral(".IND"),
                                   media::Muodosta_leikeindeksi(alut));
        testing_support::writeFile(pohja + QStringLiteral(".in2"), media::Muodosta_ääniindeksi(t));
        lista << QStringLiteral("GER") + nimi + QStringLiteral(".snd")
              << QStringLiteral("GER") + nimi + QStringLiteral(".in2");
        testing_support::writeDataText(startup::Konteksti().Ohjelma_asetukset.Data +
                                           QStringLiteral("GER2SNDF.FLL"),
                                       lista.join(u'\n'), true);
    }

    // The character position of a text in the document (the first one after
    // the document head); "#k" is the inside of gap k.
    std::int32_t kohta(const QString& mikä) const {
        if (mikä.startsWith(u'#'))
            return malli().Aukkokentät.at(mikä.mid(1).toUInt()).Aukon_alku + 1;
        const QString t = ikkuna->teksti.doc.text();
        const qsizetype p = t.indexOf(mikä, t.indexOf(QStringLiteral("Anna")) - 12);
        EXPECT_GE(p, 0) << mikä.toStdString();
        return std::int32_t(p);
    }

    // The right-button preparation of a place, in the order of the text's mouse handling.
    void valmistele(std::int32_t p) {
        std::int32_t paikka = p;
        malli().TutkiKuunteluMenu(paikka, 0);
        std::int32_t g = malli().Hae_aukko_kohdasta(p);
        if (g != 0) malli().Vaihda_AktiivinenAukkokohta(std::int16_t(g));
        malli().TutkiKuunteluMenu(g, -1);
        paikka = p;
        malli().TutkiKlikattuSanaMenu(paikka);
    }

    // The listen entries on the menu, as shown: the lines under "Kuuntele".
    QStringList kuuntelukohdat() {
        QStringList r;
        bool alla = false;
        for (const QString& rivi : malli().Kuuntelun_valikko().visibleLines()) {
            if (!rivi.startsWith(QStringLiteral("  ")))
                alla = rivi == QStringLiteral("Kuuntele");
            else if (alla)
                r << rivi.trimmed();
        }
        return r;
    }

    void valitse(const QString& otsikko) {
        platform::ScriptedPopups valikot;
        valikot.pick({QStringLiteral("Kuuntele"), otsikko});
        ASSERT_TRUE(malli().Kuuntelun_valikko().popup()) << otsikko.toStdString();
    }

    // The stretches the media window was told to play, in ms.
    std::vector<std::pair<std::int64_t, std::int64_t>> soitetut() const {
        std::vector<std::pair<std::int64_t, std::int64_t>> r;
        for (const auto& e : ääni.of(QStringLiteral("play")))
            r.emplace_back(e.from, e.to);
        return r;
    }

    const exercise::KohtaTulos& tulos(int aukko) const {
        return exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.at(
            std::size_t(malli().Aukkotieto(aukko)->Pisteytyskohta));
    }
    // What the item has lost, as a fraction of an item.
    float menetetty(int aukko) const {
        const float arvo =
            exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Jäljellä_olevat_pisteet;
        return (arvo - tulos(aukko).Jäljellä_olevat_pisteet) / arvo;
    }

    QStringList lista;
};

using Välit = std::vector<std::pair<std::int64_t, std::int64_t>>;

TEST_F(Kuuntelu, ThePlaceClickedDecidesTheEntriesAndWhatTheyPlay) {
    const struct {
        const char* paikka;
        QStringList kohdat;
        const char* valinta;
        Välit soitto;
    } tapaukset[] = {
        // The first sentence of the text: no "to the end of the text", no
        // "to the end of the paragraph".
        {"Anna",
         {"Konteksti", "Virke", "Koko kappale", "Koko teksti"},
         "Koko kappale",
         {{1000, 2500}}},
        {"Anna", {}, "Konteksti", {{201000, 201500}}},
        {"Anna", {}, "Koko teksti", {{1000, 7500}}},
        // The last sentence of a paragraph.
        // On a gap, its solution.
        {"#2",
         {"Ratkaisu", "Konteksti", "Virke", "Koko kappale", "Koko teksti"},
         "Ratkaisu",
         {{102000, 102500}}},
        {"Wien", {"Konteksti", "Virke", "Koko kappale", "Koko teksti"}, "Virke", {{2000, 2500}}},
        // A sentence in two parts plays from its first part.
        {"Abend",
         {"Virke", "Koko kappale", "Tekstin loppuun", "Koko teksti"},
         "Tekstin loppuun",
         {{3000, 7500}}},
        {"schlafe",
         {"Virke", "Kappaleen loppuun", "Koko kappale", "Tekstin loppuun", "Koko teksti"},
         "Kappaleen loppuun",
         {{5000, 6500}}},
        {"schlafe", {}, "Koko kappale", {{3000, 6500}}},
        // A paragraph of one sentence.
        {"Ende", {"Virke", "Tekstin loppuun", "Koko teksti"}, "Virke", {{7000, 7500}}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.paikka);
        ääni.events.clear();
        malli().Alusta_kuuntelu();
        valmistele(kohta(QString::fromUtf8(t.paikka)));
        if (!t.kohdat.isEmpty()) {
            EXPECT_EQ(kuuntelukohdat(), t.kohdat);
        }
        valitse(QString::fromUtf8(t.valinta));
        EXPECT_EQ(soitetut(), t.soitto);
    }
}

TEST_F(Kuuntelu, TextThatNoSegmentCoversOffersOnlyTheWholeText) {
    // The blank between the first two sentences.
    valmistele(kohta(QStringLiteral("Anna.")) + 5);
    EXPECT_EQ(kuuntelukohdat(), (QStringList{"Koko teksti"}));
    valitse(QStringLiteral("Koko teksti"));
    EXPECT_EQ(soitetut(), (Välit{{1000, 7500}}));
}

TEST_F(Kuuntelu, ChargesPerEntry) {
    const struct {
        const char* paikka;
        const char* valinta;
        int kertaa;
        // Listening events and lost fraction per gap 1..4 afterwards.
        std::array<int, 4> kuuntelut;
        std::array<float, 4> menetys;
    } tapaukset[] = {
        // Every click on an unsolved gap's solution is charged in full.
        {"#1", "Ratkaisu", 2, {2, 0, 0, 0}, {0.2f, 0, 0, 0}},
        // The gap whose context was heard pays, not the active gap.
        {"Wien", "Konteksti", 1, {0, 1, 0, 0}, {0, 0.07f, 0, 0}},
        // Every gap of the whole sentence, both of its parts, pays half.
        {"Abend", "Virke", 1, {0, 0, 1, 1}, {0, 0, 0.05f, 0.05f}},
        {"Anna", "Koko teksti", 1, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"schlafe", "Koko kappale", 1, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    const auto alussa = exercise::Nykyinen_ajo().Pisteet.Kohtatulokset;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.paikka) + " " + t.valinta);
        exercise::Nykyinen_ajo().Pisteet.Kohtatulokset = alussa;
        malli().Vaihda_AktiivinenAukkokohta(1);
        for (int i = 0; i < t.kertaa; ++i) {
            valmistele(kohta(QString::fromUtf8(t.paikka)));
            // The listening starts from the first gap whatever was pressed.
            malli().Vaihda_AktiivinenAukkokohta(1);
            valitse(QString::fromUtf8(t.valinta));
        }
        for (int g = 1; g <= 4; ++g) {
            EXPECT_EQ(tulos(g).Kuuntelukerrat, t.kuuntelut[std::size_t(g - 1)]) << g;
            EXPECT_NEAR(menetetty(g), t.menetys[std::size_t(g - 1)], 1e-4) << g;
        }
    }
}

TEST_F(Kuuntelu, SolvedGapsAreNotChargedAndStillPlay) {
    malli().Aukkokentät[1].Ratkaistu = -1;
    malli().Aukkokentät[2].Ratkaistu = -1;
    valmistele(kohta(QStringLiteral("#1")));
    malli().Vaihda_AktiivinenAukkokohta(1);
    valitse(QStringLiteral("Ratkaisu"));
    valmistele(kohta(QStringLiteral("Wien")));
    valitse(QStringLiteral("Konteksti"));
    valitse(QStringLiteral("Virke"));
    EXPECT_EQ(soitetut(), (Välit{{101000, 101500}, {202000, 202500}, {2000, 2500}}));
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Kuuntelukerrat, 0);
}

TEST_F(Kuuntelu, TheSentenceChargesEachScoringItemOncePerClick) {
    // Two gaps of the sentence that share one scoring item.
    malli().Aukkotieto(4)->Pisteytyskohta = malli().Aukkotieto(3)->Pisteytyskohta;
    for (int klikkaus = 1; klikkaus <= 2; ++klikkaus) {
        valmistele(kohta(QStringLiteral("Kaffee")));
        valitse(QStringLiteral("Virke"));
        EXPECT_EQ(tulos(3).Kuuntelukerrat, klikkaus);
    }
    EXPECT_EQ(ikkuna->teksti.muokkaus, 2);
}

TEST_F(Kuuntelu, ContextIsOfferedOnlyForAGapWithOne) {
    // Gap 4 has no context; gap 3's context is the part of the sentence it is in.
    valmistele(kohta(QStringLiteral("#4")));
    EXPECT_FALSE(malli().Kuuntelun_valikko().entry(QStringLiteral("Menu_SoitaBG")).visible);
    valmistele(kohta(QStringLiteral("Kaffee")));
    EXPECT_TRUE(malli().Kuuntelun_valikko().entry(QStringLiteral("Menu_SoitaBG")).visible);
    valmistele(kohta(QStringLiteral("Ende")));
    EXPECT_FALSE(malli().Kuuntelun_valikko().entry(QStringLiteral("Menu_SoitaBG")).visible);
}

TEST_F(Kuuntelu, ASecondExerciseInTheSessionFindsItsSegmentsWhereTheFirstDid) {
    const auto segmentit = [this] {
        std::vector<std::pair<std::int32_t, std::int32_t>> r;
        for (const Virke& v : malli().Ladattu_aukkoharjoitus.Äänitiedot.Virkkeet.alkiot)
            r.emplace_back(v.Alku, v.Loppu);
        return r;
    };
    const auto ensin = segmentit();
    EXPECT_EQ(
        ikkuna->teksti.doc.textRange(ensin[0].first, ensin[0].second - ensin[0].first + 1).right(5),
        QStringLiteral("Anna."));
    // The next window, on a text of another length.
    ikkuna.reset();
    ikkuna = std::make_unique<FakeIkkuna>();
    ASSERT_TRUE(avaa(6, 1, 1));
    EXPECT_EQ(segmentit(), ensin);
}

TEST_F(Kuuntelu, AnInstructionLinkOffersItsSoundAsTheInstruction) {
    äänitiedosto(QStringLiteral("_a01_ohje"), {{20011000, 300000, 300900}});
    QJsonObject o = kolme_kappaletta();
    o[QStringLiteral("ohjeet")] = QJsonArray{QJsonArray{"aukko", "Kirjoita verbi.", true}};
    kirjoita_harjoitus(1, o);
    ikkuna.reset();
    ikkuna = std::make_unique<FakeIkkuna>();
    ASSERT_TRUE(avaa(6, 1, 1));
    const platform::RichDocument& d = ikkuna->teksti.doc;
    int linkki = 0;
    for (const int k : d.fieldIds())
        if (d.fieldData(k).toLower().contains(QStringLiteral("ääninumero"))) linkki = k;
    ASSERT_NE(linkki, 0);
    std::int32_t n = 1000 + linkki;
    malli().TutkiKuunteluMenu(n, -1);
    const auto& ratkaisu = malli().Kuuntelun_valikko().entry(QStringLiteral("Menu_SoitaAukko"));
    EXPECT_TRUE(ratkaisu.visible);
    EXPECT_EQ(ratkaisu.caption, QStringLiteral("Ohje"));
    valitse(QStringLiteral("Ohje"));
    EXPECT_EQ(soitetut(), (Välit{{300000, 300900}}));
    // An instruction is not charged to any gap.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Kuuntelukerrat, 0);
    // A text field without a sound offers no solution.
    std::int32_t muu = 1000 + 999;
    malli().TutkiKuunteluMenu(muu, -1);
    EXPECT_FALSE(ratkaisu.visible);
}

TEST_F(Kuuntelu, AWordTheDictionaryDoesNotKnowGivesNoWordEntry) {
    valmistele(kohta(QStringLiteral("Morgen")));
    const auto& sana = malli().Kuuntelun_valikko().entry(QStringLiteral("Menu_SoitaSana"));
    EXPECT_FALSE(sana.visible);
    EXPECT_EQ(sana.caption, QStringLiteral("Sana: Morgen"));
}

TEST_F(Kuuntelu, StopEndsPlaybackAndTheContextWaitingForItsAnswer) {
    auto& k = startup::Konteksti().Käyttäjäasetukset;
    k.Palauteäänet = 1;
    k.Kuuntele_vastaus = 1;
    k.Kuuntele_konteksti = 1;
    malli().Soita_ratkaistu_kohta(2, QStringLiteral("wohne"));
    EXPECT_EQ(soitetut(), (Välit{{102000, 102500}}));
    malli().Menu_Stop_Click();
    EXPECT_FALSE(malli().Aukkoajastimet.TimerAukkoBgTauko.Enabled());
    aika.advance(2000);
    EXPECT_EQ(soitetut(), (Välit{{102000, 102500}}));
    EXPECT_FALSE(ääni.of(QStringLiteral("stop")).empty());

    // Without a stop the context follows the answer.
    ääni.events.clear();
    malli().Soita_ratkaistu_kohta(2, QStringLiteral("wohne"));
    aika.advance(2000);
    EXPECT_EQ(soitetut(), (Välit{{102000, 102500}, {202000, 202500}}));
}

TEST_F(Kuuntelu, TheBarCommandOpensTheMenuForTheActiveGap) {
    platform::ScriptedPopups valikot;
    valikot.pick({QStringLiteral("Kuuntele"), QStringLiteral("Ratkaisu")});
    malli().Vaihda_AktiivinenAukkokohta(2);
    malli().Kuuntele_aktiivista_aukkoa();
    ASSERT_EQ(valikot.openings.size(), 1u);
    EXPECT_TRUE(valikot.openings[0].lines.contains(QStringLiteral("Pysäytä")));
    EXPECT_EQ(soitetut(), (Välit{{102000, 102500}}));
    EXPECT_EQ(tulos(2).Kuuntelukerrat, 1);

    // No active gap, or sounds off: nothing opens.
    malli().AktiivinenAukko = 0;
    malli().Kuuntele_aktiivista_aukkoa();
    malli().Vaihda_AktiivinenAukkokohta(2);
    startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
    malli().Kuuntele_aktiivista_aukkoa();
    EXPECT_EQ(valikot.openings.size(), 1u);
}

} // namespace
} // namespace gapfill_tests

namespace gapfill_tests {
namespace {

// The right click on the text opens the window's one pop-up menu, whose
// listen entries were prepared for the place clicked.
TEST_F(Kuuntelu, TheRightClickMenuPlaysTheGapClicked) {
    startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 1;
    platform::ScriptedPopups valikot;
    valikot.pick({QStringLiteral("Kuuntele"), QStringLiteral("Ratkaisu")});
    ääni.events.clear();
    malli().TXa_MouseDown(2, kohta(QStringLiteral("#2")));
    ASSERT_EQ(valikot.openings.size(), 1u);
    EXPECT_EQ(&malli().Kuuntelun_valikko(), &malli().Menu_AukkoPopup());
    EXPECT_TRUE(valikot.openings[0].lines.contains(QStringLiteral("Sanakirja")));
    EXPECT_EQ(soitetut(), (Välit{{102000, 102500}}));
    EXPECT_EQ(tulos(2).Kuuntelukerrat, 1);
}

} // namespace
} // namespace gapfill_tests
