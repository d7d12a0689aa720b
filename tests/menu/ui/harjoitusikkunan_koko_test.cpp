// Every kind of exercise window, opened from the menu as the learner opens
// it, keeps the size its load laid it out for: the window manager reads a
// smallest and a largest size both equal to it, so it offers no resizing
// that would cut what the window shows.
#include "fake_sound.h"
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

// Looks at the exercise window when it is shown, then goes back to the menu.
class Katsoja : public exercise::ui::Modaaliajuri {
  public:
    void Näytä(QWidget& w) override {
        if (auto* p = dynamic_cast<exercise::ui::FrmPalaute*>(&w)) {
            p->close();
            return;
        }
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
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
        if (auto* lomake = dynamic_cast<menu::Palkkilomake*>(&w)) lomake->ppPalaa();
    }
    Koot koot;
};

class Harjoitusikkunan_koko : public testing_support::Valikosta {
  protected:
    void SetUp() override {
        testing_support::Valikosta::SetUp();
        if (IsSkipped()) return;
        startup::Konteksti().Käyttäjäasetukset.Äänet_käytössä = 0;
        exercise::ui::Aseta_modaaliajuri(&katsoja);
    }
    void TearDown() override {
        exercise::ui::Aseta_modaaliajuri(nullptr);
        testing_support::Valikosta::TearDown();
    }
    testing_support::VirtualTime aika;
    testing_support::FakeSoundDevice ääni;
    Katsoja katsoja;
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
        katsoja.koot = {};
        ASSERT_NO_FATAL_FAILURE(aloita(h.numero));
        const Koot& k = katsoja.koot;
        ASSERT_TRUE(k.nähty);
        EXPECT_EQ(k.koko, k.näyttö);
        EXPECT_EQ(k.pienin, k.koko);
        EXPECT_EQ(k.suurin, k.koko);
        EXPECT_EQ(k.pienennettynä, k.koko);
    }
}

} // namespace
