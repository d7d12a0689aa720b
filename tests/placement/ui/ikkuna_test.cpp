// The placement window on the demo exercises of the installation the build
// makes: it opens offscreen, and both subtypes play to their end by mouse
// drags and the Enter key, as a learner plays them.
#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/sanastotila.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/infotekstit.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/aanivalmistelu.h"
#include "exercise/ui/modaalinen.h"
#include "fake_book.h"
#include "fake_contracts.h"
#include "fake_sound.h"
#include "harjoitusajo.h"
#include "help/ui/frmapu.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "media/ui/kuvaefektit.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/kuvapohjat.h"
#include "media/ui/kuvatila.h"
#include "modaaliajuri.h"
#include "naytolla.h"
#include "placement/naytto.h"
#include "placement/sijoittelu.h"
#include "placement/ui/frmsijoittelu.h"
#include "platform/cipher.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/drag.h"
#include "platform/pause.h"
#include "platform/popup_menu.h"
#include "platform/richtext_view.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/kirjakomento.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"
#include "testing.h"
#include "users/kayttajatila.h"
#include "users/olemusasetukset.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

using placement::ui::FrmSijoittelu;

namespace {

const QString asennus = QStringLiteral(OPSARO_INSTALL_DIR) + u'/';

class Ikkuna : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!QFileInfo::exists(asennus + QStringLiteral("Tehtavat/GER006.eat")))
            GTEST_SKIP() << "the demo installation has not been built";
        platform::setClock(&kello);
        platform::setCipherKey(QByteArray());
        startup::Konteksti().Ohjelma_asetukset.Kielikoodi = QStringLiteral("GER");
        startup::Konteksti().Ohjelma_asetukset.Tehtavat = asennus + QStringLiteral("Tehtavat/");
        startup::Konteksti().Ohjelma_asetukset.Data = asennus + QStringLiteral("Data/");
        startup::Konteksti().Ohjelma_asetukset.Aanet = asennus + QStringLiteral("Aanet/");
        startup::Konteksti().Paketit.Harjoituskuvapaketti =
            asennus + QStringLiteral("Kuvat/PW.QVZ");
        startup::Valitse_tehtävävärit();
        // The model's tests follow the sounds; here they stay off.
        startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi = 4;
    }
    // The program's own clock again.
    void TearDown() override { platform::setClock(nullptr); }

    // Loads the demo exercise and opens the window on it, on a 1280 x 1024 screen.
    void avaa(int numero, FrmSijoittelu& w) {
        ASSERT_EQ(
            exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(),
                                      QStringLiteral("%1.eat").arg(numero, 3, 10, QChar(u'0'))),
            -1);
        w.Malli().Tiedot.Sijoittelun_harjoitusnumero = static_cast<std::int16_t>(numero);
        auki = &w.Malli();
        ASSERT_TRUE(w.Lataa(QSize(1280, 1024)));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    void avaa(int numero) { avaa(numero, ikkuna); }

    // Scrolls with the scroll bar until the task's answer row is on view.
    void näytä(int t) {
        QWidget* eka = ikkuna.Sananimike(auki->Vastausnimikkeen_indeksi(t, 1));
        ASSERT_NE(eka, nullptr);
        const int ala = ikkuna.height() - 94;
        for (int v = 0; v <= 100; ++v) {
            ikkuna.Vierityspalkki()->setValue(v);
            const QRect r(eka->mapTo(&ikkuna, QPoint(0, 0)), eka->size());
            if (r.top() >= 40 && r.bottom() < ala) return;
        }
        FAIL() << "task " << t << " never came on view";
    }

    // Drags a widget by the mouse and drops it at a point of another.
    static void raahaa(QWidget* mistä, QWidget* mihin, QPoint kohta) {
        ASSERT_TRUE(mistä && mihin);
        const QPoint alku(mistä->width() / 2, mistä->height() / 2);
        QTest::mousePress(mistä, Qt::LeftButton, Qt::NoModifier, alku);
        QTest::mouseMove(mistä, alku + QPoint(3, 3));
        ASSERT_TRUE(platform::dragManager().dragging());
        QTest::mouseMove(mihin, kohta);
        QTest::mouseRelease(mihin, Qt::LeftButton, Qt::NoModifier, kohta);
        EXPECT_FALSE(platform::dragManager().dragging());
    }

    // The data of the window opened last.
    const placement::Sijoittelutiedot& tiedot() const { return auki->Tiedot; }

    // The pool entry whose word belongs at answer position i.
    int oikea(int t, int i) const {
        const auto& tt = tiedot().Sijoittelutehtävät.at(static_cast<size_t>(t));
        for (int j = 1; j <= tt.Sanamäärä; ++j) {
            const auto& s = tt.Sanat[static_cast<size_t>(j)];
            if (s.Paikka == i && s.Siirrettävä == -1) return j;
        }
        return 0;
    }

    void enter() { QTest::keyClick(&ikkuna, Qt::Key_Return); }

    // Sentence placement: every word of the task dragged to its right place.
    void sijoita_oikein(int t) {
        näytä(t);
        const auto& tt = tiedot().Sijoittelutehtävät.at(static_cast<size_t>(t));
        for (int i = 1; i <= tt.Sanamäärä; ++i) {
            const int p = oikea(t, i);
            if (p == 0) continue; // a word shown in place
            QWidget* allas = ikkuna.Sananimike(tt.Sanat[static_cast<size_t>(p)].Sananimike);
            QWidget* paikka = ikkuna.Sananimike(auki->Vastausnimikkeen_indeksi(t, i));
            raahaa(allas, paikka, QPoint(paikka->width() / 2, paikka->height() / 2));
        }
    }

    platform::ManualClock kello;
    platform::VirtualPause tauko{kello};
    testing_support::FakeSoundDevice ääni;
    platform::ScriptedPopups valikot;
    FrmSijoittelu ikkuna{testing_support::Harjoitusajo(), 0};
    placement::Sijoittelumalli* auki = &ikkuna.Malli();
};

TEST_F(Ikkuna, SentencePlacementPlaysToTheEndByMouse) {
    // A best result with decimals from an earlier run.
    exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset.assign(8, 0.0);
    exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset[6] = 98.2;
    avaa(6);
    // The result line was written at opening (a hover may have put a hint over it since).
    const QString& rivi =
        exercise::Harjoitusten_tila().Inforivin_muisti[exercise::Tulosrivi].Teksti;
    EXPECT_TRUE(rivi.contains(QStringLiteral("Tulos: ")));
    EXPECT_TRUE(
        rivi.contains(QStringLiteral("Paras tulos: #V100") + QLocale().toString(98.2, 'f', 1)))
        << rivi.toStdString();
    const int T = tiedot().Tehtävien_määrä;
    ASSERT_GE(T, 2);
    for (int t = 1; t <= T; ++t) {
        ASSERT_NO_FATAL_FAILURE(sijoita_oikein(t));
        if (t == 1)
            ikkuna.grab().save(QDir::temp().filePath(QStringLiteral("sijoittelu_lause.png")));
        EXPECT_EQ(tiedot().Sijoittelutehtävät[static_cast<size_t>(t)].Muutettu, -1) << t;
        enter();
        EXPECT_EQ(tiedot().Sijoittelutehtävät[static_cast<size_t>(t)].Ratkaistu, -1) << t;
    }
    EXPECT_TRUE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
    // A perfect run is a full score, not a hair under it.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Saadut_pisteet, 100.0f);
    EXPECT_EQ(ikkuna.Malli().Oikeat_vastaukset, T);
    EXPECT_EQ(ikkuna.Malli().Väärät_vastaukset, 0);
}

// "Morgen fahren wir nach Hause." may also be "Wir fahren morgen nach
// Hause.": a row nearer the other sentence is judged against it. Its words
// in their places of that sentence stay in the right colour; the others go
// back to the pool, and none of them is locked.
TEST_F(Ikkuna, ARowNearerTheAlternativeKeepsOnlyTheWordsInItsPlaces) {
    avaa(6);
    const int t = 3;
    const auto& tt = tiedot().Sijoittelutehtävät.at(static_cast<size_t>(t));
    const auto& k = tiedot().Sijoittelukohdat.at(static_cast<size_t>(t));
    ASSERT_EQ(k.Oikea_lause, QStringLiteral("Morgen fahren wir nach Hause."));
    ASSERT_GT(k.Vaihtoehtolauseet.size(), 1u);
    näytä(t);
    // The pool entry of a word.
    const auto entry = [&](const QString& sana) {
        for (int j = 1; j <= tt.Sanamäärä; ++j)
            if (tt.Sanat[static_cast<size_t>(j)].Sanateksti == sana &&
                tt.Sanat[static_cast<size_t>(j)].Siirrettävä == -1)
                return j;
        return 0;
    };
    // "wir fahren nach Hause morgen": the first two words where the other
    // sentence has them, the last two swapped.
    const QStringList rivi{QStringLiteral("wir"), QStringLiteral("fahren"),
                           QStringLiteral("nach Hause"), QStringLiteral("morgen")};
    for (int i = 1; i <= rivi.size(); ++i) {
        const int p = entry(rivi[i - 1]);
        QStringList sanat;
        for (int j = 1; j <= tt.Sanamäärä; ++j)
            sanat << tt.Sanat[static_cast<size_t>(j)].Sanateksti + u'/' +
                         QString::number(tt.Sanat[static_cast<size_t>(j)].Siirrettävä);
        ASSERT_NE(p, 0) << rivi[i - 1].toStdString() << " of " << sanat.join(u'|').toStdString();
        QWidget* allas = ikkuna.Sananimike(tt.Sanat[static_cast<size_t>(p)].Sananimike);
        QWidget* paikka = ikkuna.Sananimike(auki->Vastausnimikkeen_indeksi(t, i));
        raahaa(allas, paikka, QPoint(paikka->width() / 2, paikka->height() / 2));
        ASSERT_EQ(tt.Sanat[static_cast<size_t>(i)].Sijoitettu, p);
    }
    enter();
    EXPECT_EQ(tt.Ratkaistu, 0);
    for (int i = 1; i <= rivi.size(); ++i) {
        SCOPED_TRACE(rivi[i - 1].toStdString());
        const bool paikallaan = i <= 2;
        const auto& vastaus = auki->Vastausnimike(t, i);
        EXPECT_EQ(vastaus.Väri == placement::Nimikeväri::Oikea, paikallaan);
        EXPECT_EQ(tt.Sanat[static_cast<size_t>(i)].Kiinteä == -1, paikallaan);
        EXPECT_EQ(auki->Allasnimike(t, entry(rivi[i - 1])).Näkyvä, !paikallaan)
            << "a word not in its place is back in the pool";
    }
}

TEST_F(Ikkuna, WordPlacementPlaysToTheEndByMouse) {
    avaa(7);
    const int T = tiedot().Tehtävien_määrä;
    ASSERT_GE(T, 2);
    for (int t = 1; t <= T; ++t) {
        näytä(t);
        const auto& tt = tiedot().Sijoittelutehtävät.at(static_cast<size_t>(t));
        const int N = tt.Sanamäärä;
        for (int i = 1; i <= N; ++i) {
            const int p = oikea(t, i);
            if (p == 0) continue; // a given word: it stands where the inserts push it
            QWidget* allas = ikkuna.Sananimike(tt.Sanat[static_cast<size_t>(p)].Sananimike);
            if (tt.Sanat[static_cast<size_t>(i)].Sijoitettu >= 1) {
                // In front of the word now at the position: the left half of its label.
                QWidget* paikka = ikkuna.Sananimike(auki->Vastausnimikkeen_indeksi(t, i));
                raahaa(allas, paikka, QPoint(2, paikka->height() / 2));
            } else {
                // After the row's words: the canvas right of the last label.
                QWidget* viim = ikkuna.Sananimike(auki->Vastausnimikkeen_indeksi(t, N));
                const QPoint kohta = viim->geometry().topRight() + QPoint(20, viim->height() / 2);
                raahaa(allas, ikkuna.Pohja(), kohta);
            }
        }
        if (t == 1)
            ikkuna.grab().save(QDir::temp().filePath(QStringLiteral("sijoittelu_sanat.png")));
        enter();
        EXPECT_EQ(tt.Ratkaistu, -1) << t;
    }
    EXPECT_TRUE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
    // A perfect run is a full score, not a hair under it.
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[0].Saadut_pisteet, 100.0f);
}

// What the window's sounds need in a test: the play-list timer on virtual
// time, messages caught, the sound service reading the loaded exercise, and
// the course's sound files named by the edition's level.
struct Äänipalvelut {
    testing_support::VirtualTime aika;
    testing_support::FakeMessages viestit;
    testing_support::Installed<media::Äänen_harjoitusliitäntä_t> harjoitus{
        media::Median_tila().Äänen_harjoitusliitäntä,
        exercise::Harjoitusten_tila().Äänen_harjoitus};
    Äänipalvelut() { startup::Konteksti().Ohjelma_asetukset.Taso = QStringLiteral("2"); }
};

// The sentences' and words' sound file is taken once the window stands,
// before any drag, and the first clip heard after a right answer comes from
// it without the file being opened again.
TEST_F(Ikkuna, TheSentenceSoundsFileIsTakenOnceTheWindowStands) {
    Äänipalvelut äänet;
    startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 1;
    media::Median_tila().Äänikansio.clear();
    // The player holds no file, as at the program's start.
    ääni.openMedia(QString());
    ääni.events.clear();
    platform::rng().seed(36);
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_numero = 6;
    avaa(6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !exercise::ui::Jälkitöitä_jäljellä(ikkuna); }, 10000));
    const auto avatut = ääni.of(QStringLiteral("open"));
    EXPECT_TRUE(ääni.of(QStringLiteral("play")).empty());
    ASSERT_EQ(avatut.size(), 1u);
    EXPECT_TRUE(avatut[0].file.endsWith(QStringLiteral("_easy.snd")))
        << avatut[0].file.toStdString();
    ASSERT_NO_FATAL_FAILURE(sijoita_oikein(1));
    enter();
    ASSERT_EQ(tiedot().Sijoittelutehtävät.at(1).Ratkaistu, -1);
    äänet.aika.advance(50);
    ASSERT_NO_FATAL_FAILURE(testing_support::expectPlayedFromFileOpenedAhead(ääni, avatut[0]));
    for (const auto& v : äänet.viestit.shown)
        ADD_FAILURE() << v.text.toStdString();
}

// The clip numbers waiting in the play list, in order.
std::vector<int> kuultavat() {
    std::vector<int> n;
    for (size_t i = 1; i < media::Median_tila().Nappikuvat_äänet.Soittolista.size(); ++i)
        n.push_back(media::Median_tila().Nappikuvat_äänet.Soittolista[i].Numero);
    return n;
}

// The clips the sound service queues for the given sound numbers.
std::vector<int> leikkeet(const std::vector<std::int32_t>& numerot) {
    media::Lopeta_äänet();
    for (std::int32_t n : numerot)
        media::Soita_leike(1, static_cast<std::int16_t>(n), 0);
    std::vector<int> v = kuultavat();
    media::Lopeta_äänet();
    return v;
}

// The word part a shown word comes from: its sound number and hint.
const placement::Sanaosa* sanaosa(const placement::Sijoittelutiedot& tiedot,
                                  const placement::Sijoittelutehtävä& tt, const QString& sana) {
    for (const placement::Sanaosa& o :
         tiedot.Sijoittelukohdat.at(static_cast<size_t>(tt.Kohta)).Sanaosat)
        if (o.Sanateksti.compare(sana, Qt::CaseInsensitive) == 0) return &o;
    return nullptr;
}

// Shuffles that move the words, in both subtypes: every word is heard with
// its own clip, alone and in the "Kuuntele sana(t)" row, and shows its own
// hint when the mouse passes over it.
TEST_F(Ikkuna, EveryWordKeepsItsOwnSoundAndHintAfterTheShuffle) {
    Äänipalvelut äänet;
    struct Tapaus {
        int harjoitus;
        bool lauseina; // sentence placement: a click on a pool word plays it
        std::uint32_t siemen;
    };
    const Tapaus tapaukset[] = {
        {6, true, 11}, {6, true, 20261215}, {7, false, 11}, {7, false, 20261215}};
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(testing::Message() << "exercise " << c.harjoitus << ", seed " << c.siemen);
        startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 1;
        startup::Konteksti().Käyttäjäasetukset.Painikevihjeet = 1;
        platform::rng().seed(c.siemen);
        ASSERT_EQ(exercise::Lataa_harjoitus(
                      exercise::Nykyinen_ajo(),
                      QStringLiteral("%1.eat").arg(c.harjoitus, 3, 10, QChar(u'0'))),
                  -1);
        exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_numero =
            static_cast<std::int16_t>(c.harjoitus);
        FrmSijoittelu w(testing_support::Harjoitusajo(), static_cast<std::int16_t>(c.harjoitus));
        auki = &w.Malli();
        ASSERT_TRUE(w.Lataa(QSize(1280, 1024)));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // With OPSARO_KUVAKAAPPAUS naming a folder the window is saved there.
        if (const QByteArray kansio = qgetenv("OPSARO_KUVAKAAPPAUS"); !kansio.isEmpty())
            w.grab().save(QString::fromLocal8Bit(kansio) +
                          QStringLiteral("/sijoittelu_%1_%2.png").arg(c.harjoitus).arg(c.siemen));
        int siirtyneitä = 0;
        for (int t = 1; t <= tiedot().Tehtävien_määrä; ++t) {
            const auto& tt = tiedot().Sijoittelutehtävät.at(static_cast<size_t>(t));
            std::vector<std::int32_t> rivi;
            for (int j = 1; j <= tt.Sanamäärä; ++j) {
                const auto& s = tt.Sanat[static_cast<size_t>(j)];
                if (s.Siirrettävä != -1) continue;
                if (s.Paikka != j) ++siirtyneitä;
                const QString teksti = s.Sanateksti.trimmed();
                // A sentence's word parts stand in their right order, so a word
                // that occurs twice ("Die ... die") is told apart by its place.
                const auto& osat =
                    tiedot().Sijoittelukohdat.at(static_cast<size_t>(tt.Kohta)).Sanaosat;
                const placement::Sanaosa* oma = c.lauseina
                                                    ? &osat.at(static_cast<size_t>(s.Paikka - 1))
                                                    : sanaosa(tiedot(), tt, teksti);
                ASSERT_NE(oma, nullptr) << teksti.toStdString();
                if (oma->Numero != 0) rivi.push_back(oma->Numero);
                QWidget* nimike = w.Sananimike(s.Sananimike);
                ASSERT_NE(nimike, nullptr);
                // The hint of the word under the mouse.
                QTest::mouseMove(nimike, QPoint(nimike->width() / 2, nimike->height() / 2));
                EXPECT_EQ(nimike->toolTip(), oma->Vihje.isEmpty()
                                                 ? nimike->toolTip()
                                                 : QStringLiteral("Vihje: ") + oma->Vihje)
                    << teksti.toStdString();
                if (c.lauseina && oma->Numero != 0) {
                    // The word itself, clicked.
                    const std::vector<int> oma_leike = leikkeet({oma->Numero});
                    ASSERT_EQ(oma_leike.size(), 1u) << "the demo has the word's clip";
                    QTest::mouseClick(nimike, Qt::LeftButton);
                    EXPECT_EQ(kuultavat(), oma_leike) << teksti.toStdString();
                    media::Lopeta_äänet();
                }
            }
            if (rivi.empty()) continue;
            // The row of the task's words from the word's pop-up menu.
            const std::vector<int> odotettu = leikkeet(rivi);
            ASSERT_EQ(odotettu.size(), rivi.size()) << "the demo has the words' clips";
            valikot.pick({QStringLiteral("Kuuntele sana(t)")});
            QWidget* eka = nullptr;
            for (int j = 1; j <= tt.Sanamäärä && !eka; ++j)
                if (tt.Sanat[static_cast<size_t>(j)].Siirrettävä == -1)
                    eka = w.Sananimike(tt.Sanat[static_cast<size_t>(j)].Sananimike);
            QTest::mouseClick(eka, Qt::RightButton);
            EXPECT_EQ(kuultavat(), odotettu) << "task " << t;
            media::Lopeta_äänet();
        }
        EXPECT_GT(siirtyneitä, 0) << "the shuffle moved no word";
        for (const auto& v : äänet.viestit.shown)
            ADD_FAILURE() << v.text.toStdString();
        äänet.viestit.shown.clear();
    }
}

// Records each opening of the dictionary: word, side, entry and hints.
class Sanakirjan_kirjaaja : public dictionary::Sanakirjaikkuna_t {
  public:
    void Avaa_sanakirja(const dictionary::Sanakirjan_avaus& a) override {
        avaukset << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(a.Sanakirjan_hakusana)
                        .arg(a.Sanakirjan_aloituspuoli)
                        .arg(a.Sanakirjan_sananumero)
                        .arg(a.Sanakirjan_vihjeteksti, a.Sanakirjan_vihjesana);
    }
    QStringList avaukset;
};

TEST_F(Ikkuna, AWordPopUpBeforeAnyPressLooksUpNothing) {
    Sanakirjan_kirjaaja sanakirja;
    testing_support::Installed<dictionary::Sanakirjaikkuna_t> asennettu{
        dictionary::Sanaston_tila().Sanakirjaikkuna, sanakirja};
    avaa(6);
    // The dictionary before any label was pressed: an empty word on the
    // foreign side, and one event.
    ikkuna.ppSanakirja();
    EXPECT_EQ(sanakirja.avaukset, QStringList{QStringLiteral("|2|0||")});
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Sanakirjakerrat, 1);
    // Under another modal screen the dictionary does not open: no charge.
    exercise::Harjoitusten_tila().Modaalinäyttö_auki = -1;
    ikkuna.ppSanakirja();
    exercise::Harjoitusten_tila().Modaalinäyttö_auki = 0;
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Sanakirjakerrat, 1);
    // A right press on a pool word opens the word menu with its entries.
    const int indeksi = tiedot().Sijoittelutehtävät[1].Sanat[1].Sananimike;
    QTest::mousePress(ikkuna.Sananimike(indeksi), Qt::RightButton);
    QTest::mouseRelease(ikkuna.Sananimike(indeksi), Qt::RightButton);
    ASSERT_EQ(valikot.openings.size(), 1u);
    EXPECT_EQ(valikot.openings[0].menu, QStringLiteral("mnuPOPUP_Sana"));
    EXPECT_TRUE(valikot.openings[0].lines.contains(QStringLiteral("Sanakirja")));
    EXPECT_TRUE(valikot.openings[0].lines.contains(QStringLiteral("Kuuntele lause")));
}

} // namespace

namespace {

TEST_F(Ikkuna, TheTopicButtonListsTheTopicsAtHandAndOpensTheChosenOne) {
    testing_support::Kirjan_kirjaaja kirja;
    testing_support::Installed<startup::Kirjakomennot> asennettu{
        startup::Konteksti().Kirjakomentojen_liitäntä, kirja};
    avaa(6);
    const placement::Aihevalikko v = ikkuna.Malli().Tekstoran_aiheet();
    ASSERT_FALSE(v.Tehtävän_aiheet.empty()) << "the demo exercise has topics";
    // Each list stands under its entry only when it has topics.
    QStringList odotettu{QStringLiteral("Syntaroaiheet:"), QStringLiteral("-")};
    const auto lista = [&](const QString& otsikko, const std::vector<placement::Aiheviite>& a) {
        if (a.empty()) return;
        odotettu << otsikko;
        for (const placement::Aiheviite& x : a)
            odotettu << QStringLiteral("  ") + exercise::Anna_aiheen_otsikko(x.kohta, x.indeksi);
    };
    lista(QStringLiteral("Tehtävän syntaroaiheet"), v.Tehtävän_aiheet);
    lista(QStringLiteral("Tehtäväkohdan syntaroaiheet"), v.Kohdan_aiheet);
    odotettu << QStringLiteral("Sisällysluettelo");

    const placement::Aiheviite eka = v.Tehtävän_aiheet[0];
    valikot.pick({QStringLiteral("Tehtävän syntaroaiheet"),
                  exercise::Anna_aiheen_otsikko(eka.kohta, eka.indeksi)});
    ikkuna.ppTekstora();
    ASSERT_EQ(valikot.openings.size(), 1u);
    EXPECT_EQ(valikot.openings[0].menu, QStringLiteral("mnuPOPUP_Syntaroaiheet"));
    EXPECT_EQ(valikot.openings[0].lines, odotettu);
    EXPECT_EQ(kirja.komennot,
              QStringList{QStringLiteral("%1|%2")
                              .arg(startup::Kirjakomento_avaa_aihe)
                              .arg(exercise::Anna_aiheen_avain(eka.kohta, eka.indeksi))});
    // The table of contents is command 16 without a key.
    valikot.pick({QStringLiteral("Sisällysluettelo")});
    ikkuna.ppTekstora();
    EXPECT_EQ(kirja.komennot.last(), QStringLiteral("16|"));
}

TEST_F(Ikkuna, AnExerciseThatCannotBeShownClosesItsWindowAtOnce) {
    // The menu has loaded a file that is no placement exercise.
    ASSERT_EQ(exercise::Lataa_harjoitus(exercise::Nykyinen_ajo(), QStringLiteral("002.eat")), -1);
    std::unique_ptr<QWidget> w =
        placement::ui::Luo_sijoitteluikkuna(testing_support::Harjoitusajo(), 2);
    ASSERT_NE(w, nullptr);
    w->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
}

} // namespace

namespace {

TEST_F(Ikkuna, TheBarsHelpShowsTheTasksAnswerAndIsChargedOnlyWhenItOpened) {
    // This fixture loads no frame package: its picture message is answered here.
    testing_support::FakeMessages viestit;
    // The help window is looked into while it is shown, then closed.
    QStringList apunäytöt;
    {
        testing_support::FakeModalDriver katsoja{
            {.after = testing_support::FakeModalDriver::After::Hide}};
        katsoja.onShow = [&apunäytöt](QWidget& w) {
            if (auto* apu = qobject_cast<help::ui::FrmApu*>(&w))
                apunäytöt << apu->TXapunäyttö->document().text();
        };
        avaa(6);
        ikkuna.ppApunäyttö();
    }
    ASSERT_EQ(apunäytöt.size(), 1);
    const QString oikea = tiedot().Sijoittelukohdat.at(1).Oikea_lause;
    ASSERT_FALSE(oikea.isEmpty());
    EXPECT_TRUE(apunäytöt[0].contains(oikea)) << apunäytöt[0].toStdString();
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Apukerrat, 1);
    // Under another modal screen the help screen does not open: no charge.
    exercise::Harjoitusten_tila().Modaalinäyttö_auki = -1;
    ikkuna.ppApunäyttö();
    exercise::Harjoitusten_tila().Modaalinäyttö_auki = 0;
    EXPECT_EQ(exercise::Nykyinen_ajo().Pisteet.Kohtatulokset[1].Apukerrat, 1);
}

} // namespace

namespace {

// The theme the learner chose, from the demo installation.
class Teema : public media::Olemuspolut {
  public:
    QString TeemaPaketti() const override { return teema; }
    QString TaustakuvaPaketti() const override { return {}; }
    QString Valikkotausta() const override { return {}; }
    QString teema = asennus + QStringLiteral("Kuvat/saksa 2.TTZ");
};

// The weakest contrast of a text on the screen: in each label on view the
// text's own colour is the pixel farthest from the label's middle shade.
double heikoin_kontrasti(QWidget& ikkuna, QWidget* pohja, QWidget* osoitin, QString* missä) {
    const QImage kuva = ikkuna.grab().toImage();
    double heikoin = 21.0;
    for (QWidget* w : pohja->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == osoitin || !w->isVisible() || qstrcmp(w->metaObject()->className(), "QWidget") ||
            w->accessibleName().trimmed().isEmpty())
            continue;
        const QRect r = QRect(w->mapTo(&ikkuna, QPoint(0, 0)), w->size()).adjusted(3, 3, -3, -3);
        if (r.top() < 40 || r.bottom() >= ikkuna.height() - 94 || r.width() < 4 || r.height() < 4)
            continue;
        std::vector<QColor> pisteet;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                pisteet.push_back(kuva.pixelColor(x, y));
        std::vector<QColor> järjestys = pisteet;
        std::sort(järjestys.begin(), järjestys.end(), [](const QColor& a, const QColor& b) {
            return platform::Luminanssi(a) < platform::Luminanssi(b);
        });
        const QColor tausta = järjestys[järjestys.size() / 2];
        double paras = 1.0;
        for (const QColor& c : pisteet)
            paras = std::max(paras, platform::Kontrasti(c, tausta));
        if (paras < heikoin) {
            heikoin = paras;
            *missä = QStringLiteral("(%1,%2) %3 on %4")
                         .arg(r.left())
                         .arg(r.top())
                         .arg(w->accessibleName(), tausta.name());
        }
    }
    return heikoin;
}

TEST_F(Ikkuna, EveryLabelReadsOnTheShippedThemeLightenedOrNot) {
    Teema teema;
    testing_support::Installed<media::Olemuspolut> asennettu{
        media::ui::Kuvien_tila().Olemuksen_polut, teema};
    for (const int numero : {6, 7}) {
        for (const std::int16_t vaalennus : {0, 1}) {
            // The learner's lightening with either set of exercise colours.
            for (const std::int16_t värit : {0, 1}) {
                for (const std::uint32_t siemen : {1u, 2u, 3u}) {
                    SCOPED_TRACE(QStringLiteral("exercise %1 lightening %2 colours %3 seed %4")
                                     .arg(numero)
                                     .arg(vaalennus)
                                     .arg(värit)
                                     .arg(siemen)
                                     .toStdString());
                    users::Käyttäjien_tila().Olemusasetukset.Vaalennus = vaalennus;
                    startup::Konteksti().Ohjelma_asetukset.Vaalennus = värit;
                    startup::Valitse_tehtävävärit();
                    platform::rng().seed(siemen);
                    FrmSijoittelu w{testing_support::Harjoitusajo(), 0};
                    ASSERT_NO_FATAL_FAILURE(avaa(numero, w));
                    QString missä;
                    if (qEnvironmentVariableIsSet("OPSARO_KUVAKANSIO"))
                        w.grab().save(qEnvironmentVariable("OPSARO_KUVAKANSIO") +
                                      QStringLiteral("/sijoittelu_%1_%2_%3_%4.png")
                                          .arg(numero)
                                          .arg(vaalennus)
                                          .arg(värit)
                                          .arg(siemen));
                    EXPECT_GE(heikoin_kontrasti(w, w.Pohja(), w.Osoitin(), &missä),
                              platform::kLuettava_kontrasti)
                        << missä.toStdString();
                    w.close();
                }
            }
        }
    }
}

// Every press, move, drop and check repaints all it changes and no more is
// needed: after each step the screen equals the window drawn afresh. The
// words are dragged out of order and one onto a wrong place, so the band, the
// colours and the rows change under labels that stay where they are.
TEST_F(Ikkuna, TheScreenShowsTheWindowAsItNowIsAfterEveryStepOfADrag) {
    Teema teema;
    testing_support::Installed<media::Olemuspolut> asennettu{
        media::ui::Kuvien_tila().Olemuksen_polut, teema};
    for (const int numero : {6, 7}) {
        SCOPED_TRACE(numero);
        platform::rng().seed(3);
        FrmSijoittelu w{testing_support::Harjoitusajo(), 0};
        ASSERT_NO_FATAL_FAILURE(avaa(numero, w));
        EXPECT_EQ(testing_support::näytön_ero(w), "");
        const int T = std::min(tiedot().Tehtävien_määrä, 3);
        for (int t = 1; t <= T; ++t) {
            QWidget* eka = w.Sananimike(auki->Vastausnimikkeen_indeksi(t, 1));
            ASSERT_NE(eka, nullptr);
            for (int v = 0; v <= 100; ++v) {
                w.Vierityspalkki()->setValue(v);
                const QRect r(eka->mapTo(&w, QPoint(0, 0)), eka->size());
                if (r.top() >= 40 && r.bottom() < w.height() - 94) break;
            }
            EXPECT_EQ(testing_support::näytön_ero(w), "") << "task " << t << " scrolled to";
            const auto& tt = tiedot().Sijoittelutehtävät.at(static_cast<size_t>(t));
            // The last position first, then a word on the first place that is
            // not its own, then the rest from the first.
            std::vector<std::pair<int, int>> pudotukset; // pool entry, answer position
            for (int i = tt.Sanamäärä; i >= 1; --i)
                if (const int p = oikea(t, i)) {
                    pudotukset.push_back({p, i});
                    break;
                }
            if (oikea(t, 1) && oikea(t, 2)) pudotukset.push_back({oikea(t, 2), 1});
            for (int i = 1; i <= tt.Sanamäärä; ++i)
                if (const int p = oikea(t, i)) pudotukset.push_back({p, i});
            for (const auto& [p, i] : pudotukset) {
                QWidget* allas = w.Sananimike(tt.Sanat[static_cast<size_t>(p)].Sananimike);
                QWidget* paikka = w.Sananimike(auki->Vastausnimikkeen_indeksi(t, i));
                if (!allas || !paikka || !allas->isVisible()) continue;
                const QPoint alku(allas->width() / 2, allas->height() / 2);
                const QPoint kohta = placement::On_sanasijoittelu()
                                         ? QPoint(2, paikka->height() / 2)
                                         : QPoint(paikka->width() / 2, paikka->height() / 2);
                QTest::mousePress(allas, Qt::LeftButton, Qt::NoModifier, alku);
                EXPECT_EQ(testing_support::näytön_ero(w), "") << "press " << p;
                QTest::mouseMove(allas, alku + QPoint(3, 3));
                QTest::mouseMove(paikka, kohta);
                EXPECT_EQ(testing_support::näytön_ero(w), "") << "over " << i;
                QTest::mouseRelease(paikka, Qt::LeftButton, Qt::NoModifier, kohta);
                EXPECT_EQ(testing_support::näytön_ero(w), "") << "dropped " << p << " on " << i;
            }
            QTest::keyClick(&w, Qt::Key_Return);
            EXPECT_EQ(testing_support::näytön_ero(w), "") << "checked " << t;
        }
        w.close();
    }
}

// The band that marks the current task shows the canvas's own picture
// changed pixel by pixel, as a background picture is lightened or darkened,
// row for row where the plain picture shows. Drawn on the canvas alone
// (without its labels) before and after a click moves the band to another
// task, every pixel that differs is the other one changed: the rows the band
// came to, and the rows it left.
TEST_F(Ikkuna, TheBandShowsThePicturesOwnRowsChanged) {
    Teema teema;
    testing_support::Installed<media::Olemuspolut> asennettu{
        media::ui::Kuvien_tila().Olemuksen_polut, teema};
    const auto kangas = [](QWidget* pohja) {
        QImage kuva(pohja->size(), QImage::Format_RGB32);
        pohja->render(&kuva, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return kuva;
    };
    for (const std::int16_t vaalennus : {0, 1}) {
        SCOPED_TRACE(vaalennus);
        users::Käyttäjien_tila().Olemusasetukset.Vaalennus = vaalennus;
        const double voima = vaalennus == 1 ? -0.2 : 0.2;
        const auto muutettu = [voima](QRgb v) {
            const auto osa = [voima](int c) {
                const double t = voima >= 0 ? c + voima * (255 - c) : c * (1 + voima);
                return std::clamp(static_cast<int>(std::lround(t)), 0, 255);
            };
            return qRgb(osa(qRed(v)), osa(qGreen(v)), osa(qBlue(v)));
        };
        platform::rng().seed(4);
        FrmSijoittelu w{testing_support::Harjoitusajo(), 0};
        ASSERT_NO_FATAL_FAILURE(avaa(6, w));
        for (const int tehtävä : {2, 1}) {
            SCOPED_TRACE(tehtävä);
            QWidget* kuva = w.Pikkukuva(tehtävä);
            ASSERT_NE(kuva, nullptr);
            const QImage ennen = kangas(w.Pohja());
            const QPoint kohta =
                kuva->mapTo(w.Pohja(), QPoint(kuva->width() / 2, kuva->height() / 2));
            QTest::mouseClick(w.Pohja(), Qt::LeftButton, Qt::NoModifier, QPoint(3, kohta.y()));
            const QImage jälkeen = kangas(w.Pohja());
            ASSERT_EQ(ennen.size(), jälkeen.size());
            std::set<int> tuli;
            std::set<int> lähti;
            int vääriä = 0;
            for (int y = 0; y < ennen.height(); ++y)
                for (int x = 0; x < ennen.width(); ++x) {
                    const QRgb a = ennen.pixel(x, y);
                    const QRgb b = jälkeen.pixel(x, y);
                    if (a == b) continue;
                    if (b == muutettu(a))
                        tuli.insert(y);
                    else if (a == muutettu(b))
                        lähti.insert(y);
                    else if (++vääriä <= 5)
                        ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": " << a
                                      << " became " << b;
                }
            EXPECT_EQ(vääriä, 0);
            EXPECT_GE(tuli.size(), 10u) << "the band came to the task's rows";
            EXPECT_GE(lähti.size(), 10u) << "and left the rows it stood on";
        }
        w.close();
    }
}

// Once a window stands, its next opening is made ready off the window's
// thread: the theme's pictures decoded ahead and the memory for its
// backgrounds mapped ahead. A window opened on them shows the very picture
// one composed afresh shows, lightened or not.
TEST_F(Ikkuna, TheNextOpeningMadeReadyAheadShowsTheSameWindow) {
    Teema teema;
    testing_support::Installed<media::Olemuspolut> asennettu{
        media::ui::Kuvien_tila().Olemuksen_polut, teema};
    const auto avaa_ja_kuvaa = [&](std::uint32_t siemen, bool odota_valmistelua) {
        platform::rng().seed(siemen);
        FrmSijoittelu w{testing_support::Harjoitusajo(), 0};
        QImage kuva;
        avaa(6, w);
        kuva = w.grab().toImage();
        if (odota_valmistelua) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return !exercise::ui::Jälkitöitä_jäljellä(w); }, 10000));
            startup::Konteksti().Taustatyöt.waitForDone();
        }
        w.close();
        return kuva;
    };
    for (const std::int16_t vaalennus : {0, 1}) {
        for (const std::uint32_t siemen : {2u, 5u}) {
            SCOPED_TRACE(
                QStringLiteral("lightening %1 seed %2").arg(vaalennus).arg(siemen).toStdString());
            users::Käyttäjien_tila().Olemusasetukset.Vaalennus = vaalennus;
            media::Nollaa_kuvapalvelu();
            media::Nollaa_kuvapohjat();
            const QImage afresh = avaa_ja_kuvaa(siemen, false);
            // Another opening, then the one above again: its background and
            // band are composed anew, in memory made ready and from a picture
            // decoded ahead.
            media::Nollaa_kuvapalvelu();
            media::Nollaa_kuvapohjat();
            avaa_ja_kuvaa(1, true);
            const qint64 valmiina = media::Kuvapohjia_valmiina();
            EXPECT_GE(valmiina, 4LL * 1000 * 500);
            media::Nollaa_teeman_taustat();
            EXPECT_EQ(avaa_ja_kuvaa(siemen, false), afresh);
            EXPECT_LT(media::Kuvapohjia_valmiina(), valmiina);
        }
    }
}

} // namespace
