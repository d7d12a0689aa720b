// Modal screens over the window in front: the flag, the bar presets and the
// locked controls, menus and timers always come back as they were.
#include "exercise/harjoitustila.h"
#include "exercise/modaalisuus.h"
#include "exercise/ui/ikkunatila.h"
#include "exercise/ui/modaalinen.h"
#include "fake_sound.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "modaaliajuri.h"
#include "platform/ajastin.h"
#include "platform/ajastinrekisteri.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace exercise;
using namespace exercise::ui;

namespace {

class LukittavaPalkki : public Modaalipalkki {
  public:
    void Tyhjä() override { kutsut << "Tyhjä"; }
    void Harjoitus() override { kutsut << "Harjoitus"; }
    void Päävalikko() override { kutsut << "Päävalikko"; }
    void Piirrä() override { kutsut << "Piirrä"; }
    bool Harjoitus_käynnissä() const override { return harjoitus; }
    QStringList kutsut;
    bool harjoitus = true;
};

class LukittavaLomake : public Etuikkuna {
  public:
    QWidget* Anna_palkkilomake() override { return ikkuna; }
    QWidget* ikkuna = nullptr;
};

// An exercise window with controls in several states.
struct Harjoitusikkuna {
    Harjoitusikkuna() {
        ikkuna = std::make_unique<QWidget>();
        päällä = new QPushButton(ikkuna.get());
        pois = new QPushButton(ikkuna.get());
        pois->setEnabled(false);
        sisällä = new QWidget(ikkuna.get());
        lapsi = new QLineEdit(sisällä);
        lapsi->setEnabled(false);
        // Two controls of one kind with the same name are told apart.
        kaksoset[0] = new QPushButton(ikkuna.get());
        kaksoset[1] = new QPushButton(ikkuna.get());
        kaksoset[0]->setObjectName("Nappi");
        kaksoset[1]->setObjectName("Nappi");
        kaksoset[1]->setEnabled(false);
        valikko_päällä = new QAction(ikkuna.get());
        valikko_pois = new QAction(ikkuna.get());
        valikko_pois->setEnabled(false);
        käy = new QTimer(ikkuna.get());
        käy->start(1000);
        seis = new QTimer(ikkuna.get());
        seis->setInterval(500);
    }
    std::unique_ptr<QWidget> ikkuna;
    QPushButton* päällä;
    QPushButton* pois;
    QWidget* sisällä;
    QLineEdit* lapsi;
    QPushButton* kaksoset[2];
    QAction* valikko_päällä;
    QAction* valikko_pois;
    QTimer* käy;
    QTimer* seis;

    // Own enabled settings and timer states, in a fixed order.
    std::vector<bool> tilat() const {
        auto oma = [](QWidget* w) { return !w->testAttribute(Qt::WA_Disabled); };
        return {oma(päällä),
                oma(pois),
                oma(sisällä),
                oma(lapsi),
                oma(kaksoset[0]),
                oma(kaksoset[1]),
                valikko_päällä->isEnabled(),
                valikko_pois->isEnabled(),
                käy->isActive(),
                seis->isActive()};
    }
};

class Modaalinen : public ::testing::Test {
  protected:
    void SetUp() override {
        Harjoitusten_tila().Modaalipalkin_liitäntä.Asenna(&palkki);
        lomake.ikkuna = h.ikkuna.get();
        Harjoitusikkunoiden_tila().Etuikkunan_liitäntä.Asenna(&lomake);
        media::Alusta_nappikuvat_äänet();
    }
    void TearDown() override {
        Harjoitusten_tila().Modaalipalkin_liitäntä.Asenna(nullptr);
        Harjoitusikkunoiden_tila().Etuikkunan_liitäntä.Asenna(nullptr);
        media::Alusta_nappikuvat_äänet();
    }
    LukittavaPalkki palkki;
    LukittavaLomake lomake;
    // Records what was shown modally and runs the screen's script instead
    // of an event loop.
    testing_support::FakeModalDriver ajuri;
    Harjoitusikkuna h;
};

TEST_F(Modaalinen, LockingSwitchesAllOffAndModeFiveRestoresExactlyWhatItFound) {
    const auto ennen = h.tilat();
    Lukitse_kontrollit();
    for (bool t : h.tilat())
        EXPECT_FALSE(t);
    Palauta_kontrollit(5);
    EXPECT_EQ(h.tilat(), ennen);
    EXPECT_TRUE(h.ikkuna->isEnabled());
    EXPECT_EQ(h.käy->interval(), 1000);
}

TEST_F(Modaalinen, RestoreModesAndControlsChangedInBetween) {
    Lukitse_kontrollit();
    Palauta_kontrollit(-1);
    for (bool t : h.tilat())
        EXPECT_TRUE(t);
    Palauta_kontrollit(0);
    for (bool t : h.tilat())
        EXPECT_FALSE(t);
    // Any other mode only enables the window.
    h.ikkuna->setEnabled(false);
    Palauta_kontrollit(3);
    EXPECT_TRUE(h.ikkuna->isEnabled());
    EXPECT_FALSE(h.päällä->isEnabled());
    // A control destroyed in between is passed over; one made in between is not touched.
    delete h.pois;
    h.pois = nullptr;
    auto* uusi = new QPushButton(h.ikkuna.get());
    uusi->setEnabled(false);
    Palauta_kontrollit(5);
    EXPECT_TRUE(h.päällä->isEnabled());
    EXPECT_TRUE(uusi->testAttribute(Qt::WA_Disabled));
}

TEST_F(Modaalinen, AWindowWithOneControlIsRestoredToo) {
    QWidget ikkuna;
    auto* ainoa = new QPushButton(&ikkuna);
    lomake.ikkuna = &ikkuna;
    Lukitse_kontrollit();
    EXPECT_FALSE(ainoa->isEnabled());
    Palauta_kontrollit(5);
    EXPECT_TRUE(ainoa->isEnabled());
}

TEST_F(Modaalinen, LockingStopsTheEndTimer) {
    media::Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(true);
    Lukitse_kontrollit();
    EXPECT_FALSE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
    Palauta_kontrollit(5);
    EXPECT_FALSE(media::Median_tila().Nappikuvat_äänet.Lopetuskello.Enabled());
}

TEST_F(Modaalinen, ScreenOpensLocksShowsAndRestoresInOrder) {
    const auto ennen = h.tilat();
    QWidget näyttö;
    ajuri.onShow = [&](QWidget&) {
        EXPECT_EQ(Harjoitusten_tila().Modaalinäyttö_auki, -1);
        EXPECT_FALSE(h.päällä->isEnabled());
        EXPECT_FALSE(h.käy->isActive());
    };
    const bool avattu = Avaa_modaalinen_näyttö([&](Modaalinen_näyttö& s) {
        s.Lukitse();
        s.Näytä(näyttö);
    });
    EXPECT_TRUE(avattu);
    ASSERT_EQ(ajuri.shown.size(), 1u);
    EXPECT_EQ(palkki.kutsut, QStringList({"Tyhjä", "Piirrä", "Harjoitus", "Piirrä"}));
    EXPECT_EQ(h.tilat(), ennen);
    EXPECT_EQ(Harjoitusten_tila().Modaalinäyttö_auki, 0);
}

// The end-of-exercise timer stands while a screen is open, however long, and
// counts its three seconds anew from the screen's closing; one that was off
// stays off.
TEST_F(Modaalinen, AScreenHoldsTheEndTimerAndItsCountStartsAnewAfterwards) {
    testing_support::VirtualTime aika;
    auto& kello = media::Median_tila().Nappikuvat_äänet.Lopetuskello;
    int tikit = 0;
    kello.Tick = [&] {
        ++tikit;
        kello.setEnabled(false);
    };
    QWidget ruutu;
    ajuri.onShow = [&](QWidget&) {
        EXPECT_FALSE(kello.Enabled());
        const int ennen = tikit;
        aika.advance(10000);
        EXPECT_EQ(tikit, ennen);
    };
    const auto näytä = [&] {
        EXPECT_TRUE(Avaa_modaalinen_näyttö([&](Modaalinen_näyttö& n) {
            n.Lukitse();
            n.Näytä(ruutu);
        }));
    };
    kello.setEnabled(true);
    aika.advance(2000);
    näytä();
    EXPECT_TRUE(kello.Enabled());
    aika.advance(2999);
    EXPECT_EQ(tikit, 0);
    aika.advance(1);
    EXPECT_EQ(tikit, 1);
    näytä();
    EXPECT_FALSE(kello.Enabled());
}

TEST_F(Modaalinen, ThrowingScreenRestoresEverything) {
    const auto ennen = h.tilat();
    palkki.harjoitus = false;
    QWidget näyttö;
    ajuri.onShow = [](QWidget&) { throw std::runtime_error("the screen failed"); };
    EXPECT_THROW(Avaa_modaalinen_näyttö([&](Modaalinen_näyttö& s) {
                     s.Lukitse();
                     s.Näytä(näyttö);
                 }),
                 std::runtime_error);
    EXPECT_EQ(Harjoitusten_tila().Modaalinäyttö_auki, 0);
    EXPECT_EQ(h.tilat(), ennen);
    EXPECT_EQ(palkki.kutsut, QStringList({"Tyhjä", "Piirrä", "Päävalikko", "Piirrä"}));
    // And the next screen opens.
    EXPECT_TRUE(Avaa_modaalinen_näyttö([](Modaalinen_näyttö&) {}));
}

TEST_F(Modaalinen, SecondScreenDoesNotOpenWhileOneIsOpen) {
    bool toinen = true;
    int laskuri = 0;
    Avaa_modaalinen_näyttö([&](Modaalinen_näyttö& s) {
        s.Lukitse();
        // The dictionary opened over the final feedback does nothing: no charge.
        toinen = Avaa_modaalinen_näyttö([&](Modaalinen_näyttö&) { ++laskuri; });
        EXPECT_EQ(Harjoitusten_tila().Modaalinäyttö_auki, -1);
        EXPECT_FALSE(h.päällä->isEnabled());
    });
    EXPECT_FALSE(toinen);
    EXPECT_EQ(laskuri, 0);
    EXPECT_EQ(Harjoitusten_tila().Modaalinäyttö_auki, 0);
    EXPECT_TRUE(h.päällä->isEnabled());
}

// Death tests run before the others, in a child that starts afresh: forking a
// process whose Qt threads are running can hang.
using ModaalinenDeathTest = Modaalinen;

TEST_F(ModaalinenDeathTest, WithoutABarTheProgramStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A screen opened without a bar is a fault of the program: it stops at once.
    Harjoitusten_tila().Modaalipalkin_liitäntä.Asenna(nullptr);
    EXPECT_DEATH(Avaa_modaalinen_näyttö([](Modaalinen_näyttö&) {}),
                 "Contract not installed: exercise::Modaalipalkin_liitäntä");
}

TEST_F(Modaalinen, NestedEventLoopReturnsWhenTheWindowCloses) {
    Aseta_modaaliajuri(nullptr);
    const struct {
        const char* miten;
        std::function<void(QWidget*)> sulje;
    } tapaukset[] = {
        {"close", [](QWidget* w) { w->close(); }},
        {"hide", [](QWidget* w) { w->hide(); }},
        {"delete", [](QWidget* w) { delete w; }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.miten);
        QPointer<QWidget> w = new QWidget;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
            t.sulje(w);
        });
        Näytä_modaalisesti(*w);
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
        delete w.data();
    }
}

// The program's own timers are members of their windows, not children: the
// locking finds them by their owner, stops the running ones for the screen
// and starts them again afterwards; one that was off stays off.
TEST_F(Modaalinen, TheProgramsTimersOfTheWindowStopUnderAModalScreen) {
    testing_support::VirtualTime aika;
    QWidget* sisällä = h.sisällä;
    // A window of its own over the exercise window (a pop-up) keeps its timer.
    auto* oma_ikkuna = new QWidget(h.ikkuna.get(), Qt::Tool);
    QWidget muu_ikkuna;
    struct Kello {
        const char* nimi;
        QObject* omistaja;
        bool käy;
        bool lukitaan;
    };
    const Kello kellot[] = {
        {"the window's own, running", h.ikkuna.get(), true, true},
        {"a control's, running", sisällä, true, true},
        {"the window's own, off", h.ikkuna.get(), false, true},
        {"a pop-up window's, running", oma_ikkuna, true, false},
        {"another window's, running", &muu_ikkuna, true, false},
        {"nobody's, running", nullptr, true, false},
    };
    std::vector<std::unique_ptr<platform::Ajastin>> ajastimet;
    std::vector<int> tikit(std::size(kellot), 0);
    for (size_t i = 0; i < std::size(kellot); ++i) {
        auto a = std::make_unique<platform::Ajastin>(100);
        a->Tick = [&tikit, i] { ++tikit[i]; };
        platform::Aseta_ajastimen_omistaja(*a, kellot[i].omistaja);
        a->setEnabled(kellot[i].käy);
        ajastimet.push_back(std::move(a));
    }
    ajuri.onShow = [&](QWidget&) {
        for (size_t i = 0; i < std::size(kellot); ++i)
            EXPECT_EQ(ajastimet[i]->Enabled(), kellot[i].käy && !kellot[i].lukitaan)
                << kellot[i].nimi;
        aika.advance(1000);
        for (size_t i = 0; i < std::size(kellot); ++i)
            EXPECT_EQ(tikit[i], kellot[i].käy && !kellot[i].lukitaan ? 10 : 0) << kellot[i].nimi;
    };
    QWidget ruutu;
    EXPECT_TRUE(Avaa_modaalinen_näyttö([&](Modaalinen_näyttö& n) {
        n.Lukitse();
        n.Näytä(ruutu);
    }));
    ASSERT_EQ(ajuri.shown.size(), 1u);
    std::fill(tikit.begin(), tikit.end(), 0);
    aika.advance(1000);
    for (size_t i = 0; i < std::size(kellot); ++i) {
        EXPECT_EQ(ajastimet[i]->Enabled(), kellot[i].käy) << kellot[i].nimi;
        EXPECT_EQ(tikit[i], kellot[i].käy ? 10 : 0) << kellot[i].nimi;
    }
    // A timer gone while the screen was open is passed over at the restore.
    Lukitse_kontrollit();
    ajastimet[0].reset();
    Palauta_kontrollit(5);
    EXPECT_TRUE(ajastimet[1]->Enabled());
}

} // namespace
