// The demo course's gap-fill exercises, built by the data build: every
// typing exercise loads, plays to its end by keyboard, scores under topics
// of the topic index and has a spoken segment for its text, its gaps, their
// contexts and its instruction.
#include "fixture.h"

#include "exercise/aiheluettelo.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "gapfill/aanikohdat.h"
#include "gapfill/aukkonakyma.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "media/aaniindeksi.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/viestit.h"

#include <set>

namespace gapfill_tests {
namespace {

using namespace gapfill;

class DemoAukot : public Aukkotesti {
  protected:
    void SetUp() override {
        Aukkotesti::SetUp();
        const QString asennus = QStringLiteral(OPSARO_INSTALL_DIR) + u'/';
        auto& a = startup::Konteksti().Ohjelma_asetukset;
        a.Data = asennus + QStringLiteral("Data/");
        a.Tehtavat = asennus + QStringLiteral("Tehtavat/");
        a.Aanet = asennus + QStringLiteral("Aanet/");
        // The pictures stay out (the hint link is then the word "Lisäohje"):
        // decoding a JPEG loads Qt's image plugins, and the sanitizer build's
        // leak check crashes scanning their thread-local storage at exit.
        a.Kuvat = dir.path() + QStringLiteral("/Kuvat/");
        exercise::Lataa_aiheluettelo(a.Data + QStringLiteral("index.GER"));
        exercise::Alusta_aihelaskurit();
    }

    // The sound numbers of one sound file of the installation.
    std::set<std::int64_t> äänet(const QString& tiedosto) {
        QByteArray tavut;
        EXPECT_TRUE(platform::readWholeFile(startup::Konteksti().Ohjelma_asetukset.Aanet +
                                                QStringLiteral("GER") + tiedosto +
                                                QStringLiteral(".in2"),
                                            tavut))
            << tiedosto.toStdString();
        std::set<std::int64_t> n;
        for (const auto& j : media::Tulkitse_ääniindeksi(tavut).Äänijaksot.rivit)
            n.insert(j.Ääninumero);
        return n;
    }
};

struct Demo {
    int numero;
    int tyyppi;
    int alalaji;
    int laji;          // AukkoTyyppi
    const char* äänet; // level and chapter of the sound files the start opens
    int aukkoja;
};

const Demo demot[] = {
    {9, 6, 1, Aukko1, "_a02", 6},   {11, 7, 1, Cloze1, "_k03", 8}, {13, 7, 3, Cloze3, "_k04", 9},
    {16, 9, 1, Muunnos, "_k02", 6}, {18, 6, 1, Aukko1, "_k05", 3}, {18, 7, 3, Cloze3, "_k05", 2},
};

TEST_F(DemoAukot, EveryTypingExercisePlaysToItsEndByKeyboard) {
    for (const Demo& d : demot) {
        SCOPED_TRACE(d.numero * 10 + d.laji);
        uusi_tapaus();
        ASSERT_TRUE(avaa(d.tyyppi, d.alalaji, d.numero));
        EXPECT_EQ(malli().AukkoTyyppi, d.laji);
        ASSERT_EQ(malli().Aukkoja_yhteensä, d.aukkoja);
        const std::vector<std::int16_t> järjestys = malli().AukkoJärjestys;
        for (std::size_t i = 1; i < järjestys.size(); ++i) {
            const std::int16_t g = järjestys[i];
            ikkuna->napsauta(malli().Aukkokentät[std::size_t(g)].Aukon_alku + 1);
            ikkuna->kirjoita(malli().Aukkotieto(g)->Vastaukset(0).Vastausteksti);
            ikkuna->näppäin(platform::vkReturn, 0, 13);
            EXPECT_EQ(malli().Aukkokentät[std::size_t(g)].Ratkaistu, -1) << g;
        }
        EXPECT_EQ(malli().Aukkoja_ratkaistu, -1);
        EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Väärät_vastaukset, 0);
        EXPECT_TRUE(viestit.shown.empty());
        // Every scored gap's topic is in the topic index.
        for (std::size_t k = 1; k < exercise::Nykyinen_ajo().Pisteet.Kohtatulokset.size(); ++k)
            EXPECT_GE(exercise::Hae_aiheen_numero(
                          exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[k].Aiheavain),
                      0)
                << exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[k].Aiheavain.toStdString();
    }
}

// The word-bank exercise played by dragging words, spoken as the others.
const Demo sanapankit[] = {{22, 7, 2, Cloze2, "_k03", 7}};

TEST_F(DemoAukot, TextGapsContextsAndInstructionsAreSpoken) {
    std::vector<Demo> kaikki(std::begin(demot), std::end(demot));
    kaikki.insert(kaikki.end(), std::begin(sanapankit), std::end(sanapankit));
    for (const Demo& d : kaikki) {
        SCOPED_TRACE(d.numero * 10 + d.laji);
        uusi_tapaus();
        ASSERT_TRUE(avaa(d.tyyppi, d.alalaji, d.numero));
        const QString p = QString::fromLatin1(d.äänet);
        const auto tekstit = äänet(p + QStringLiteral("_tekstit"));
        const auto aukot = äänet(p + QStringLiteral("_aukot"));
        const auto taustat = äänet(p + QStringLiteral("_bg"));
        const auto ohjeet = äänet(p + QStringLiteral("_ohje"));
        const auto& ä = malli().Ladattu_aukkoharjoitus.Äänitiedot;
        EXPECT_GT(ä.Tekstijaksoja, 0);
        for (std::int16_t i = 1; i <= ä.Tekstijaksoja; ++i) {
            QString tyhjä;
            std::int16_t a = 0;
            EXPECT_TRUE(tekstit.count(malli().Muodosta_ääninumero(i, 1, a, tyhjä).toLongLong()))
                << i;
        }
        for (std::size_t i = 1; i < malli().AukkoJärjestys.size(); ++i) {
            const std::int16_t g = malli().AukkoJärjestys[i];
            const Aukkotietue& t = *malli().Aukkotieto(g);
            for (std::int64_t v = 0; v <= t.Vastaukset.ylä(); ++v) {
                if (t.Vastaukset(v).Vastauksen_tila != 0) continue;
                QString vastaus = t.Vastaukset(v).Vastausteksti;
                std::int16_t a = 1;
                EXPECT_TRUE(aukot.count(malli().Muodosta_ääninumero(g, 3, a, vastaus).toLongLong()))
                    << g << " " << vastaus.toStdString();
                if (t.Konteksti_ennen + t.Konteksti_jälkeen == 0) continue;
                std::int16_t b = 1;
                EXPECT_TRUE(
                    taustat.count(malli().Muodosta_ääninumero(g, 2, b, vastaus).toLongLong()))
                    << g << " " << vastaus.toStdString();
            }
        }
        // The bank's extra words are heard as the gaps' words are.
        const auto& lisäsanat = malli().Ladattu_aukkoharjoitus.Otsikko.Lisäsanat.alkiot;
        for (std::size_t e = 0; e < lisäsanat.size(); ++e) {
            if (lisäsanat[e].Ensimmäinen.trimmed().isEmpty()) continue;
            QString tyhjä;
            std::int16_t n = std::int16_t(e);
            EXPECT_TRUE(aukot.count(malli().Muodosta_ääninumero(0, 3, n, tyhjä).toLongLong()))
                << lisäsanat[e].Ensimmäinen.toStdString();
        }
        // The instruction shown is the exercise's own, with its sound link.
        const auto& doc = ikkuna->teksti.doc;
        bool linkki = false;
        for (int k = doc.nextField(0); k != 0; k = doc.nextField(k)) {
            if (!doc.fieldData(k).startsWith(QStringLiteral("Ääninumero:"))) continue;
            linkki = true;
            EXPECT_TRUE(ohjeet.count(doc.fieldData(k).mid(11).toLongLong()))
                << doc.fieldData(k).toStdString();
        }
        EXPECT_TRUE(linkki);
    }
}

// The options of Valinta 1 stand in the text: the info line over a gap
// tells to double-click one and does not offer dragging.
TEST_F(DemoAukot, InTextChoiceIsNotOfferedForDragging) {
    ASSERT_TRUE(käytä_demoasennusta());
    ASSERT_TRUE(avaa(8, 1, 14));
    ASSERT_EQ(malli().AukkoTyyppi, Valinta1);
    const Aukkokenttä& a = malli().Aukkokentät[std::size_t(malli().AukkoJärjestys[1])];
    ikkuna->infot.clear();
    malli().TXa_MouseMove((a.Aukon_alku + a.Aukon_loppu) / 2);
    ASSERT_FALSE(ikkuna->infot.isEmpty());
    EXPECT_TRUE(ikkuna->infot.last().contains(QStringLiteral("kaksoisnapsauttamalla")))
        << ikkuna->infot.last().toStdString();
    EXPECT_FALSE(ikkuna->infot.last().contains(QStringLiteral("vetämällä")))
        << ikkuna->infot.last().toStdString();
}

} // namespace
} // namespace gapfill_tests
