// Every kind of exercise window, opened from the menu as the learner opens
// it, keeps the size its load laid it out for: the window manager reads a
// smallest and a largest size both equal to it, so it offers no resizing
// that would cut what the window shows.
#include "fake_sound.h"
#include "modaaliajuri.h"
#include "testing.h"
#include "valikosta.h"

#include "exercise/ui/frmpalaute.h"
#include "exercise/ui/modaalinen.h"
#include "menu/palkkilomake.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

struct Koot {
    bool nähty = false;
    QSize koko, pienin, suurin, näyttö, pienennettynä;
};

// Looks at the exercise window while it is shown.
void katso(QWidget& w, Koot& koot) {
    koot.nähty = true;
    koot.koko = w.size();
    koot.näyttö = w.screen()->geometry().size();
    ASSERT_NE(w.windowHandle(), nullptr);
    // What the window manager reads of the window.
    koot.pienin = w.windowHandle()->minimumSize();
    koot.suurin = w.windowHandle()->maximumSize();
    // A resize asked for through the window stays within them.
    w.resize(w.width() / 2, w.height() / 2);
    koot.pienennettynä = w.size();
}

class Harjoitusikkunan_koko : public testing_support::Valikosta {
  protected:
    void SetUp() override {
        testing_support::Valikosta::SetUp();
        if (IsSkipped()) return;
        startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
        katsoja.onShow = [this](QWidget& w) { katso(w, koot); };
    }
    testing_support::VirtualTime aika;
    testing_support::FakeSoundDevice ääni;
    // The exercise window is looked at, then the menu is taken back by the
    // bar's back button; the final feedback is closed at once.
    testing_support::FakeModalDriver katsoja{
        {.show = true,
         .waitExposed = true,
         .closeFinalFeedback = true,
         .after = testing_support::FakeModalDriver::After::Back}};
    Koot koot;
};

TEST_F(Harjoitusikkunan_koko, EveryExerciseWindowKeepsTheSizeItWasLaidOutFor) {
    const struct {
        int numero;
        const char* laji;
    } harjoitukset[] = {
        {1, "hit game"},  {3, "crossword"}, {4, "dictation"},
        {6, "placement"}, {8, "matching"},  {9, "gap fill"},
    };
    for (const auto& h : harjoitukset) {
        SCOPED_TRACE(h.laji);
        koot = {};
        ASSERT_NO_FATAL_FAILURE(aloita(h.numero));
        const Koot& k = koot;
        ASSERT_TRUE(k.nähty);
        EXPECT_EQ(k.koko, k.näyttö);
        EXPECT_EQ(k.pienin, k.koko);
        EXPECT_EQ(k.suurin, k.koko);
        EXPECT_EQ(k.pienennettynä, k.koko);
    }
}

} // namespace
