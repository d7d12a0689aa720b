// The placement window as the learner reaches it: start-up on a copy of the
// demo installation, a login that goes straight on, the main menu walked to a
// placement exercise and Enter pressed on it. The window that opens hosts the
// bar; the exercise is played by mouse and Enter, the end-of-exercise timer
// shows the final feedback, and the bar's back button returns to the menu
// with the result stored.
#include "demo_installation.h"
#include "fake_contracts.h"
#include "testing.h"

#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/frmpalaute.h"
#include "exercise/ui/modaalinen.h"
#include "media/ajastimet.h"
#include "menu/harjoitusindeksi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/ui/frmpaavalikko.h"
#include "menu/ui/harjoitusikkunat.h"
#include "menu/ui/valikkoikkunatila.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "ohjelma/kaynnistys.h"
#include "placement/naytto.h"
#include "placement/sijoittelu.h"
#include "placement/ui/frmsijoittelu.h"
#include "platform/cipher.h"
#include "platform/drag.h"
#include "platform/paths.h"
#include "platform/pause.h"
#include "platform/single_instance.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "users/kayttajatila.h"
#include "users/olemukset.h"
#include "users/olemusasetukset.h"
#include "users/tasot.h"

#include <QDir>
#include <QDirIterator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using placement::Sijoittelutehtävät;
using placement::ui::frmSijoittelu;

namespace {

// A login that hands over to the main menu at once, with every level chosen.
struct Suora_kirjautuminen : startup::Kirjautumisikkuna_t {
    void Lataa() override {}
    void Näytä() override {
        users::Käyttäjien_tila().Tasot = {-1, -1, -1};
        const QString& kuvat = startup::Konteksti().Ohjelma_asetukset.Kuvat;
        users::Käyttäjien_tila().PainikepalkkiPaketti =
            kuvat + QStringLiteral("perus - harmaa.PPZ");
        users::Käyttäjien_tila().TaustakuvaPaketti = kuvat + QStringLiteral("antiikin_maailma.PTZ");
        users::Käyttäjien_tila().TeemaPaketti = kuvat + QStringLiteral("saksa 2.TTZ");
        startup::Siirry_päävalikkoon();
    }
    void Pura() override {}
    QString Nimi() const override { return {}; }
    QString Salasana() const override { return {}; }
};

// What the learner sees of the placement window while it is up.
struct Havainnot {
    bool avattu = false;
    bool etuikkuna = false;    // the bar's window in front is the placement window
    QRect palkki, otsikko;     // the two bars' places
    QSize koko;                // the window's size
    QString infoteksti;        // the info line after opening
    int ratkaistuja = 0;       // tasks solved
    bool loppupalaute = false; // the final feedback window was shown over it
    bool suljettu = false;     // the back button closed the window
    int palaa_tila = 0;        // the bar's back and help buttons after the last check
    int apu_tila = 0;
};

// Runs the modal windows in place of a nested event loop: plays the
// placement window to its end and leaves by the bar's back button; closes the
// final feedback at once.
class Pelaaja : public exercise::ui::Modaaliajuri {
  public:
    explicit Pelaaja(Havainnot& h) : h_(h) {}

    void Näytä(QWidget& w) override {
        if (auto* palaute = dynamic_cast<exercise::ui::FrmPalaute*>(&w)) {
            h_.loppupalaute = true;
            palaute->close();
            return;
        }
        auto* ikkuna = dynamic_cast<frmSijoittelu*>(&w);
        ASSERT_NE(ikkuna, nullptr) << w.objectName().toStdString();
        h_.avattu = true;
        ikkuna->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ikkuna));
        h_.etuikkuna = menu::Anna_palkkilomake() == ikkuna;
        h_.palkki = ikkuna->Palkkiruutu_palkki().geometry();
        h_.otsikko = ikkuna->Palkkiruutu_otsikko().geometry();
        h_.koko = ikkuna->size();
        h_.infoteksti = menu::Valikon_tila().Infoteksti;
        pelaa(*ikkuna);
        // The last check puts the bar in its feedback preset: back usable, help gone.
        h_.palaa_tila = menu::Valikon_tila().Palkkipainikkeet[menu::Palaa].Tila;
        h_.apu_tila = menu::Valikon_tila().Palkkipainikkeet[menu::Apunäyttö].Tila;
        // The timer the last check started brings the final feedback.
        if (media::Nappikuvat_äänet.Lopetuskello.Enabled()) media::Lopetuskello_Timer();
        // The back button of the bar, pressed and released.
        auto& palkki = ikkuna->Palkkiruutu_palkki();
        const auto& b = menu::Valikon_tila().Palkkipainikkeet[menu::Palaa];
        const QPoint p((b.Alku + b.Loppu) / 2,
                       menu::Valikon_tila().Palkin_mitat.Pääpalkin_yläreuna + 20);
        QPointer<QWidget> seuraaja(ikkuna);
        QTest::mousePress(&palkki, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(&palkki, Qt::LeftButton, Qt::NoModifier, p);
        h_.suljettu = !seuraaja || !seuraaja->isVisible();
    }

  private:
    static void raahaa(QWidget* mistä, QWidget* mihin, QPoint kohta) {
        ASSERT_TRUE(mistä && mihin);
        const QPoint alku(mistä->width() / 2, mistä->height() / 2);
        QTest::mousePress(mistä, Qt::LeftButton, Qt::NoModifier, alku);
        QTest::mouseMove(mistä, alku + QPoint(3, 3));
        QTest::mouseMove(mihin, kohta);
        QTest::mouseRelease(mihin, Qt::LeftButton, Qt::NoModifier, kohta);
    }

    // Every word dragged onto its place in the answer row, then Enter.
    void pelaa(frmSijoittelu& ikkuna) {
        for (int t = 1; t <= placement::Tehtävien_määrä; ++t) {
            const auto& tt = Sijoittelutehtävät.at(static_cast<size_t>(t));
            // Scroll until the answer row is on view.
            QWidget* eka = ikkuna.Sananimike(placement::Vastausnimikkeen_indeksi(t, 1));
            for (int v = 0; v <= 100; ++v) {
                ikkuna.Vierityspalkki()->setValue(v);
                const QRect r(eka->mapTo(&ikkuna, QPoint(0, 0)), eka->size());
                if (r.top() >= h_.otsikko.bottom() && r.bottom() < h_.palkki.top()) break;
            }
            for (int i = 1; i <= tt.Sanamäärä; ++i) {
                int p = 0;
                for (int j = 1; j <= tt.Sanamäärä; ++j)
                    if (tt.Sanat[static_cast<size_t>(j)].Paikka == i &&
                        tt.Sanat[static_cast<size_t>(j)].Siirrettävä == -1)
                        p = j;
                if (p == 0) continue;
                QWidget* allas = ikkuna.Sananimike(tt.Sanat[static_cast<size_t>(p)].Sananimike);
                QWidget* paikka = ikkuna.Sananimike(placement::Vastausnimikkeen_indeksi(t, i));
                if (!placement::On_sanasijoittelu()) {
                    raahaa(allas, paikka, QPoint(paikka->width() / 2, paikka->height() / 2));
                } else if (tt.Sanat[static_cast<size_t>(i)].Sijoitettu >= 1) {
                    // In front of the word now at the position: the left half of its label.
                    raahaa(allas, paikka, QPoint(2, paikka->height() / 2));
                } else {
                    // After the row's words: the canvas right of the last label.
                    QWidget* viim =
                        ikkuna.Sananimike(placement::Vastausnimikkeen_indeksi(t, tt.Sanamäärä));
                    raahaa(allas, ikkuna.Pohja(),
                           viim->geometry().topRight() + QPoint(20, viim->height() / 2));
                }
            }
            QTest::keyClick(&ikkuna, Qt::Key_Return);
            if (tt.Ratkaistu == -1) ++h_.ratkaistuja;
        }
    }

    Havainnot& h_;
};

class Valikosta : public ::testing::Test {
  protected:
    void SetUp() override {
        polku = dir.path() + u'/';
        if (!QFileInfo::exists(testing_support::demoInstallation() +
                               QStringLiteral("/Tehtavat/GER006.eat")))
            GTEST_SKIP() << "the demo installation has not been built";
        testing_support::installDemoCopy(polku);
        platform::setCipherKey(QByteArray());
        startup::Main();
        valikko = menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna();
        // The model's tests follow the sounds; here they stay off.
        startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
        // The learner shows the status line, where the info line is written.
        startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Näytä_tilarivi = 1;
        exercise::ui::Aseta_modaaliajuri(&pelaaja);
    }
    void TearDown() override {
        exercise::ui::Aseta_modaaliajuri(nullptr);
        platform::dragManager().reset();
        menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Pura();
        platform::releaseSingleInstance();
        startup::Nollaa_käynnistys();
        platform::setProgramFolder(QString());
    }

    // Walks the menu with the bar's next command to the exercise's row and
    // presses Enter on it.
    void aloita(int numero) {
        ASSERT_NE(valikko, nullptr);
        auto& pino = valikko->Pino();
        for (int i = 0; i < 100; ++i) {
            const menu::Valikkokohta rivi = menu::Valikon_tila().Valikot(
                pino.Sarakevalikko(pino.Syvyys()), pino.Valittu_rivi());
            if (rivi.On_harjoitus && rivi.Kohde == numero) break;
            valikko->ppSeuraavaharjoitus();
        }
        const menu::Valikkokohta rivi =
            menu::Valikon_tila().Valikot(pino.Sarakevalikko(pino.Syvyys()), pino.Valittu_rivi());
        ASSERT_TRUE(rivi.On_harjoitus && rivi.Kohde == numero);
        QTest::keyClick(valikko, Qt::Key_Return);
    }

    QTemporaryDir dir;
    QString polku;
    // The window's pauses after each check move a clock of their own, no sleeping.
    platform::ManualClock kello;
    platform::VirtualPause tauko{kello};
    testing_support::FakeMessages viestit;
    Suora_kirjautuminen kirjautuminen;
    testing_support::Installed<startup::Kirjautumisikkuna_t> asennettu{
        startup::Konteksti().Kirjautumisikkuna, kirjautuminen};
    Havainnot h;
    Pelaaja pelaaja{h};
    menu::ui::frmPaavalikko* valikko = nullptr;
};

TEST_F(Valikosta, BothSubtypesPlayFromTheMenuToTheFinalFeedbackAndBack) {
    for (const int numero : {6, 7}) {
        SCOPED_TRACE(numero);
        h = Havainnot{};
        aloita(numero);
        for (const auto& v : viestit.shown)
            ADD_FAILURE() << v.text.toStdString();
        ASSERT_TRUE(h.avattu);
        EXPECT_TRUE(h.etuikkuna);
        // The caption bar across the top, the button bar across the bottom.
        EXPECT_EQ(h.otsikko.top(), 0);
        EXPECT_EQ(h.otsikko.width(), h.koko.width());
        EXPECT_EQ(h.palkki.bottom(), h.koko.height() - 1);
        EXPECT_EQ(h.palkki.width(), h.koko.width());
        // The result line of the opening on the bar's info line.
        EXPECT_TRUE(h.infoteksti.contains(QStringLiteral("Tulos: "))) << h.infoteksti.toStdString();
        EXPECT_EQ(h.ratkaistuja, placement::Tehtävien_määrä);
        EXPECT_EQ(h.palaa_tila, 0);
        EXPECT_EQ(h.apu_tila, -1);
        EXPECT_TRUE(h.loppupalaute);
        EXPECT_TRUE(h.suljettu);
        // Back in the menu with the exercise's full result stored.
        EXPECT_EQ(menu::Valikon_tila().HarjoitusKäynnissä, 0);
        EXPECT_NEAR(exercise::Oppilaan_tiedot.Parhaat_tulokset.at(static_cast<size_t>(numero)),
                    100.0, 1e-3);
    }
}

} // namespace
