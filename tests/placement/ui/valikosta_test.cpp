// The placement window as the learner reaches it: start-up on a copy of the
// demo installation, a login that goes straight on, the main menu walked to a
// placement exercise and Enter pressed on it. The window that opens hosts the
// bar; the exercise is played by mouse and Enter, the end-of-exercise timer
// shows the final feedback, and the bar's back button returns to the menu
// with the result stored.
#include "demo_installation.h"
#include "fake_contracts.h"
#include "media/mediatila.h"
#include "modaaliajuri.h"
#include "raahaus.h"
#include "testing.h"
#include "valikosta.h"

#include "exercise/oppilasistunto.h"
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
#include "platform/pause.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "users/kayttajatila.h"
#include "users/olemukset.h"
#include "users/olemusasetukset.h"
#include "users/tasot.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

using placement::ui::FrmSijoittelu;

namespace {

// What the learner sees of the placement window while it is up.
struct Havainnot {
    bool avattu = false;
    bool etuikkuna = false; // the bar's window in front is the placement window
    QRect palkki, otsikko;  // the two bars' places
    QSize koko;             // the window's size
    QString infoteksti;     // the info line after opening
    int tehtäviä = 0;       // tasks of the round
    int ratkaistuja = 0;    // tasks solved
    bool suljettu = false;  // the back button closed the window
    int palaa_tila = 0;     // the bar's back and help buttons after the last check
    int apu_tila = 0;
};

using testing_support::raahaa;

// Plays the placement window, shown, to its end and leaves by the bar's back
// button.
class Pelaaja {
  public:
    explicit Pelaaja(Havainnot& h) : h_(h) {}

    void Pelaa(QWidget& w) {
        auto* ikkuna = dynamic_cast<FrmSijoittelu*>(&w);
        ASSERT_NE(ikkuna, nullptr) << w.objectName().toStdString();
        h_.avattu = true;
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
        if (media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled())
            media::Lopetuskello_Timer();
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
    // Every word dragged onto its place in the answer row, then Enter.
    void pelaa(FrmSijoittelu& ikkuna) {
        placement::Sijoittelumalli& malli = ikkuna.Malli();
        h_.tehtäviä = malli.Tiedot.Tehtävien_määrä;
        for (int t = 1; t <= malli.Tiedot.Tehtävien_määrä; ++t) {
            const auto& tt = malli.Tiedot.Sijoittelutehtävät.at(static_cast<size_t>(t));
            // Scroll until the answer row is on view.
            QWidget* eka = ikkuna.Sananimike(malli.Vastausnimikkeen_indeksi(t, 1));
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
                QWidget* paikka = ikkuna.Sananimike(malli.Vastausnimikkeen_indeksi(t, i));
                if (!placement::On_sanasijoittelu()) {
                    raahaa(allas, paikka, QPoint(paikka->width() / 2, paikka->height() / 2));
                } else if (tt.Sanat[static_cast<size_t>(i)].Sijoitettu >= 1) {
                    // In front of the word now at the position: the left half of its label.
                    raahaa(allas, paikka, QPoint(2, paikka->height() / 2));
                } else {
                    // After the row's words: the canvas right of the last label.
                    QWidget* viim =
                        ikkuna.Sananimike(malli.Vastausnimikkeen_indeksi(t, tt.Sanamäärä));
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

class Valikosta : public testing_support::Valikosta {
  protected:
    void SetUp() override {
        testing_support::Valikosta::SetUp();
        if (IsSkipped()) return;
        // The model's tests follow the sounds; here they stay off.
        startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
        // The learner shows the status line, where the info line is written.
        startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Näytä_tilarivi = 1;
        ajuri.onShow = [this](QWidget& w) { pelaaja.Pelaa(w); };
    }

    // The window's pauses after each check move a clock of their own, no sleeping.
    platform::ManualClock kello;
    platform::VirtualPause tauko{kello};
    Havainnot h;
    Pelaaja pelaaja{h};
    // The modal windows run in place of a nested event loop; the final
    // feedback is closed at once.
    testing_support::FakeModalDriver ajuri{
        {.show = true, .waitExposed = true, .closeFinalFeedback = true}};
};

TEST_F(Valikosta, BothSubtypesPlayFromTheMenuToTheFinalFeedbackAndBack) {
    for (const int numero : {6, 7}) {
        SCOPED_TRACE(numero);
        h = Havainnot{};
        ajuri.finalFeedbacks = 0;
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
        EXPECT_EQ(h.ratkaistuja, h.tehtäviä);
        EXPECT_EQ(h.palaa_tila, 0);
        EXPECT_EQ(h.apu_tila, -1);
        EXPECT_GT(ajuri.finalFeedbacks, 0);
        EXPECT_TRUE(h.suljettu);
        // Back in the menu with the exercise's full result stored.
        EXPECT_EQ(menu::Valikon_tila().HarjoitusKäynnissä, 0);
        EXPECT_NEAR(exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset.at(
                        static_cast<size_t>(numero)),
                    100.0, 1e-3);
    }
}

// The test pause with what the learner does while it lasts: what comes during
// the pause waits in the queue, as under the real pause, which takes no input.
class Tauko_syötteineen : public platform::Pause {
  public:
    explicit Tauko_syötteineen(platform::ManualClock& kello) : kello_(kello) {
        platform::setPause(this);
    }
    ~Tauko_syötteineen() override { platform::setPause(nullptr); }
    void wait(std::int32_t ms) override {
        odotukset.push_back(ms);
        platform::repaintPending();
        kello_.advance(ms);
        if (tauolla) std::exchange(tauolla, nullptr)();
    }
    std::vector<std::int32_t> odotukset;
    std::function<void()> tauolla;

  private:
    platform::ManualClock& kello_;
};

// Places one word of the first task wrongly, presses Enter, and during the
// check's pause queues five more Enters and, when asked, the window manager's
// close of the window.
class Tauolla_painava {
  public:
    explicit Tauolla_painava(Tauko_syötteineen& tauko) : tauko_(tauko) {}
    bool suljetaan = false;
    bool lauseina = false;                 // the exercise places sentences
    std::vector<std::int32_t> tauot_ensin; // the pauses once the queue was taken
    int tauot_lopuksi = 0;                 // and after one more Enter of the learner's
    bool suljettu = false;

    // The placement window, shown.
    void Pelaa(QWidget& w) {
        auto* ikkuna = dynamic_cast<FrmSijoittelu*>(&w);
        ASSERT_NE(ikkuna, nullptr);
        QPointer<FrmSijoittelu> seuraaja(ikkuna);
        lauseina = !placement::On_sanasijoittelu();
        väärä_sana(*ikkuna);
        tauko_.tauolla = [this, ikkuna] {
            const auto jonoon = [](std::function<void()> f) {
                QMetaObject::invokeMethod(qApp, std::move(f), Qt::QueuedConnection);
            };
            for (int i = 0; i < 5; ++i)
                jonoon([ikkuna] { QTest::keyClick(ikkuna, Qt::Key_Return); });
            if (suljetaan)
                jonoon([ikkuna] {
                    // As the window system delivers it.
                    QCloseEvent e;
                    QSpontaneKeyEvent::setSpontaneous(&e);
                    qApp->notify(ikkuna, &e);
                });
        };
        QTest::keyClick(ikkuna, Qt::Key_Return);
        // What is still queued is taken as the event loop goes on.
        QCoreApplication::processEvents();
        tauot_ensin = tauko_.odotukset;
        suljettu = !seuraaja || !seuraaja->isVisible();
        if (suljettu) return;
        QTest::keyClick(ikkuna, Qt::Key_Return);
        tauot_lopuksi = static_cast<int>(tauko_.odotukset.size());
        ikkuna->ppPalaa();
    }

  private:
    // A word of the first task's pool dropped where another word belongs.
    static void väärä_sana(FrmSijoittelu& ikkuna) {
        placement::Sijoittelumalli& malli = ikkuna.Malli();
        const auto& tt = malli.Tiedot.Sijoittelutehtävät.at(1);
        // The word that belongs first, and one of another text that does not.
        int oikea = 0, väärä = 0;
        for (int j = 1; j <= tt.Sanamäärä; ++j)
            if (tt.Sanat[static_cast<size_t>(j)].Paikka == 1) oikea = j;
        ASSERT_GT(oikea, 0);
        for (int j = 1; j <= tt.Sanamäärä && väärä == 0; ++j) {
            const auto& s = tt.Sanat[static_cast<size_t>(j)];
            if (s.Paikka != 1 && s.Siirrettävä == -1 &&
                s.Sanateksti.trimmed() != tt.Sanat[static_cast<size_t>(oikea)].Sanateksti.trimmed())
                väärä = j;
        }
        ASSERT_GT(väärä, 0);
        QWidget* allas = ikkuna.Sananimike(tt.Sanat[static_cast<size_t>(väärä)].Sananimike);
        QWidget* paikka = ikkuna.Sananimike(malli.Vastausnimikkeen_indeksi(1, 1));
        if (!placement::On_sanasijoittelu()) {
            raahaa(allas, paikka, QPoint(paikka->width() / 2, paikka->height() / 2));
        } else {
            QWidget* viim = ikkuna.Sananimike(malli.Vastausnimikkeen_indeksi(1, tt.Sanamäärä));
            raahaa(allas, ikkuna.Pohja(),
                   viim->geometry().topRight() + QPoint(20, viim->height() / 2));
        }
        ASSERT_FALSE(malli.Allasnimike(1, väärä).Näkyvä) << "the word left its pool";
    }

    Tauko_syötteineen& tauko_;
};

// The check's pause takes no input. Enters pressed during it used to be taken
// one by one afterwards, each checking again and pausing 3 s more, so a close
// asked meanwhile waited behind them all. Now the waiting keys are let go, and
// the close ends the exercise with its final feedback.
TEST_F(Valikosta, InputDuringTheCheckPauseAddsNoPauseAndACloseGivesTheFinalFeedback) {
    for (const int numero : {6, 7})
        for (const bool suljetaan : {false, true}) {
            SCOPED_TRACE(testing::Message() << numero << (suljetaan ? " closed" : " keys"));
            Tauko_syötteineen tauko(kello);
            Tauolla_painava painaja(tauko);
            painaja.suljetaan = suljetaan;
            testing_support::FakeModalDriver modaalit{
                {.show = true, .waitExposed = true, .closeFinalFeedback = true}};
            modaalit.onShow = [&painaja](QWidget& w) { painaja.Pelaa(w); };
            aloita(numero);
            for (const auto& v : viestit.shown)
                ADD_FAILURE() << v.text.toStdString();
            viestit.shown.clear();
            // One pause only. A sentence's wrong order pauses 3 s; one word
            // that happens to stand in its place, half a second.
            EXPECT_EQ(painaja.tauot_ensin.size(), 1u);
            if (painaja.lauseina && !painaja.tauot_ensin.empty()) {
                EXPECT_EQ(painaja.tauot_ensin[0], 3000);
            }
            EXPECT_EQ(painaja.suljettu, suljetaan);
            // A later Enter is the learner's own and checks again.
            if (!suljetaan) {
                EXPECT_EQ(painaja.tauot_lopuksi, 2);
            }
            EXPECT_GT(modaalit.finalFeedbacks, 0);
            EXPECT_EQ(menu::Valikon_tila().HarjoitusKäynnissä, 0);
        }
}

} // namespace
