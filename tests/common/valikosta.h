#pragma once
// The program started on a copy of the demo installation, its login going
// straight on to the main menu, and an exercise opened from the menu as the
// learner opens it: the fixture that the tests of the menu and of every
// exercise kind played from the menu share.
#include "fake_contracts.h"
#include "testing.h"

#include "menu/ui/frmpaavalikko.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_support {

// A login that hands over to the main menu at once, with every level chosen
// and the demo's looks.
struct Suora_kirjautuminen : startup::Kirjautumisikkuna_t {
    void Lataa() override {}
    void Näytä() override;
    void Pura() override {}
    QString Nimi() const override { return {}; }
    QString Salasana() const override { return {}; }
};

class Valikosta : public ::testing::Test {
  protected:
    // Skips when the demo installation has not been built; otherwise starts
    // the program on a copy of it and reaches the main menu.
    void SetUp() override;
    void TearDown() override;

    // Walks with the bar's next command to the exercise's row; false when it
    // is not reached.
    bool siirry(int numero);
    // Walks to the exercise's row and presses Enter on it, as the learner does.
    void aloita(int numero);

    QTemporaryDir dir;
    QString polku;
    FakeMessages viestit;
    Suora_kirjautuminen kirjautuminen;
    Installed<startup::Kirjautumisikkuna_t> asennettu{startup::Konteksti().Kirjautumisikkuna,
                                                      kirjautuminen};
    menu::ui::FrmPaavalikko* valikko = nullptr;
};

// The bar's button (menu::Palaa, …) pressed and released on the bar's box.
void painaPalkinNappia(QWidget& palkki, int nappi);

} // namespace testing_support
