// The demo crosswords in the installation the build makes: they load, lay
// out, play to the end, and their pictures and sounds exist.
#include "fixture.h"

#include "builder/builder.h"
#include "builder/sound_writers.h"
#include "crossword/tallennettu_asettelu.h"
#include "exercise/nykyinen_harjoitus.h"
#include "media/muistikuva.h"
#include "media/ui/kuvapalvelu.h"
#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "startup/konteksti.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <set>

using namespace crossword;
using crossword_tests::Ikkuna;
using crossword_tests::Ristikko;

namespace {

const QString asennus = QStringLiteral(OPSARO_INSTALL_DIR) + u'/';

class Demo : public Ristikko {
  protected:
    // One exercise file tells whether the installation has been built; without it the test is
    // skipped. Language and exercise folder are set here because lataa passes only a file name.
    void SetUp() override {
        if (!QFileInfo::exists(asennus + QStringLiteral("Tehtavat/GER003.eat")))
            GTEST_SKIP() << "the demo installation has not been built";
        platform::setCipherKey(QByteArray());
        startup::Konteksti().Ohjelma_asetukset.Kielikoodi = QStringLiteral("GER");
        startup::Konteksti().Ohjelma_asetukset.Tehtavat = asennus + QStringLiteral("Tehtavat/");
    }
    // Number 3 is loaded as "003.eat": three digits, padded with zeros. -1 is the result expected
    // of a good load; the word list then goes into `tiedot`, the data of the fixture's own play.
    void lataa(int numero) {
        ASSERT_EQ(
            exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(),
                                      QStringLiteral("%1.eat").arg(numero, 3, 10, QChar(u'0'))),
            -1);
        ASSERT_TRUE(Lue_ristikkoharjoitus(tiedot, exercise::Nykyinen_ajo().Ladattu_harjoitus, 0));
    }
    // Types every open letter right, word after word, as a learner would.
    void ratkaise(Ristikkopeli& peli) {
        // The bound of 200 rounds ends the loop if the grid is never solved, so a stuck play fails
        // the caller's checks instead of hanging the test.
        for (int kierros = 0; kierros < 200 && !peli.Ruudukko().Ratkaistu(); ++kierros) {
            const std::vector<Paikka> solut = peli.Ruudukko().Sanan_ruudut(peli.Nykyinen_sana());
            bool kursorista = false;
            // Cells before the cursor are passed over and typing starts at the cursor's cell. Once
            // found, `kursorista` stays true, so it does not matter that the cursor may move with
            // each key.
            for (const Paikka p : solut) {
                kursorista = kursorista || p == peli.Kursori();
                if (kursorista)
                    peli.Näppäin_painettu(
                        platform::cp1252Code(peli.Ruudukko()(p).Oikea_kirjain[0]));
            }
            peli.Näppäin_painettu(13);
        }
    }
    testing_support::FakeMessages viestit;
};

TEST_F(Demo, EveryDemoCrosswordLaysOutAndPlaysToTheEnd) {
    // Exercise number, words expected, and whether only the stored layout will do. The generator's
    // tests hold that exercise 20's words share no letter, so its layout has to be the stored one.
    struct Tapaus {
        int numero;
        int sanoja;
        bool vain_tallennettu;
    } tapaukset[] = {{3, 16, false}, {19, 16, false}, {20, 5, true}};
    for (const auto& t : tapaukset) {
        lataa(t.numero);
        // Element 0 of the list is a placeholder, so 16 words make a vector of 17.
        EXPECT_EQ(static_cast<int>(tiedot.Ristikkosanat.size()) - 1, t.sanoja) << t.numero;
        EXPECT_FALSE(
            Lue_tallennettu_asettelu(tiedot.Tallennettu_asettelu, tiedot.Ristikkosanat).virhe)
            << t.numero;
        for (std::uint32_t siemen = 1; siemen <= 5; ++siemen) {
            platform::Random satunnainen;
            satunnainen.seed(siemen);
            const auto valmis =
                Valmistele_asettelu(tiedot.Ristikkosanat, tiedot.Tallennettu_asettelu, satunnainen);
            ASSERT_TRUE(valmis) << t.numero;
            if (t.vain_tallennettu) {
                EXPECT_TRUE(valmis->tallennettu);
            }
            // A fresh play for every layout, on the words read.
            Ikkuna ikkuna;
            // This play hides the fixture's `peli`, while `tiedot` still refers to the fixture
            // play's data; the next line copies the loaded words over. Each seed thus starts from
            // an unplayed grid and an unused window, and `ratkaistu` must come to exactly 1.
            Ristikkopeli peli(ikkuna, exercise::Nykyinen_ajo().Pisteet);
            peli.Tiedot = tiedot;
            peli.Aloita(valmis->sanat, 6);
            ratkaise(peli);
            EXPECT_EQ(ikkuna.ratkaistu, 1) << t.numero << " seed " << siemen;
            EXPECT_EQ(peli.Väärät_yritykset(), 0);
            EXPECT_NEAR(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Saadut_pisteet, 100.0f,
                        0.01f)
                << t.numero;
        }
    }
}

TEST_F(Demo, TheStoredLayoutOfTheEverydayWordsShowsItsSpecialCells) {
    lataa(19);
    const Tallennettu_tulos t =
        Lue_tallennettu_asettelu(tiedot.Tallennettu_asettelu, tiedot.Ristikkosanat);
    ASSERT_FALSE(t.virhe);
    peli.Aloita(t.sanat, 6);
    const Ristikkoruudukko& r = peli.Ruudukko();
    // The pre-filled cells of each word ("_" open).
    std::map<QString, QString> näkyvät;
    for (int i = 0; i < r.Sanoja(); ++i) {
        // Open cells show as "_" and pre-filled ones as their letter, in word order: "S____" says
        // that only the first letter of SECHS is given.
        QString näkyy;
        for (const Paikka p : r.Sanan_ruudut(i))
            näkyy += r(p).Valmis ? r(p).Näytetty_kirjain : QStringLiteral("_");
        näkyvät[r.Vihjeet[static_cast<size_t>(i)].Sana] = näkyy;
    }
    const std::map<QString, QString> odotetut = {
        {"ZU HAUSE", "__ _____"}, // the inner blank
        {"SECHS", "S____"},       // the look-alike pair: the letter that tells them apart
        {"FICHTE", "F_____"},     {"GEHEN", "_____"},     {"STRAßE", "______"},
        {"FUß", "___"},           {"MÄDCHEN", "_______"},
    };
    for (const auto& [sana, näkyy] : odotetut) {
        // Looked up with `count` first, as `[]` would add an empty entry for a missing word.
        ASSERT_TRUE(näkyvät.count(sana)) << sana.toStdString();
        EXPECT_EQ(näkyvät[sana], näkyy) << sana.toStdString();
    }
}

TEST_F(Demo, EveryPictureAndSoundOfTheCrosswordsExists) {
    QFile lähde(QStringLiteral(OPSARO_DEMO_DIR) + QStringLiteral("/aanet/aanet.txt"));
    ASSERT_TRUE(lähde.open(QIODevice::ReadOnly));
    // The clip numbers come from the sound source text, from the unit "_easy" only; each word's
    // sound number has to be among them.
    std::set<int> leikkeet;
    for (const auto& t : builder::Lue_äänilähde(QString::fromUtf8(lähde.readAll())))
        if (t.nimi == QLatin1String("_easy"))
            for (const auto& l : t.leikkeet)
                leikkeet.insert(l.numero);
    for (const int numero : {3, 19, 20}) {
        lataa(numero);
        for (size_t i = 1; i < tiedot.Ristikkosanat.size(); ++i) {
            const Ristikkosana& s = tiedot.Ristikkosanat[i];
            EXPECT_TRUE(leikkeet.count(s.Äänenumero)) << s.Sana.toStdString();
            if (s.Kuvanumero == 0) continue;
            // A new picture object for each word, so a size left by an earlier picture cannot pass
            // the check.
            media::cMemoryPic kuva;
            media::Näytä_kuva(&kuva, asennus + QStringLiteral("Kuvat/PW.QVZ"), s.Kuvanumero,
                              QString(), media::Laji_jpg);
            EXPECT_FALSE(QSize(kuva.Width(), kuva.Height()).isEmpty()) << s.Sana.toStdString();
        }
    }
}

} // namespace
