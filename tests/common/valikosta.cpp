/*
 * Starts the whole program on a private copy of the demo installation and brings it to the main
 * menu, where exercises are opened by key. The fixture's login is already installed when SetUp
 * calls startup::Main; it fills in the user state and moves straight on to the menu. SetUp then
 * keeps the menu window, which the walking helpers use until TearDown takes it down.
 */
#include "valikosta.h"

#include "demo_installation.h"

#include "menu/palkkimalli.h"
#include "menu/ui/valikkoikkunatila.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "ohjelma/kaynnistys.h"
#include "platform/cipher.h"
#include "platform/drag.h"
#include "platform/paths.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "users/kayttajatila.h"
#include "users/olemukset.h"
#include "users/olemusasetukset.h"
#include "users/tasot.h"

#include <QFileInfo>
#include <QTest>

namespace testing_support {

void Suora_kirjautuminen::Näytä() {
    users::Käyttäjien_tila().Tasot = {-1, -1, -1};
    const QString& kuvat = startup::Konteksti().Ohjelma_asetukset.Kuvat;
    users::Käyttäjien_tila().PainikepalkkiPaketti = kuvat + QStringLiteral("perus - harmaa.PPZ");
    users::Käyttäjien_tila().TaustakuvaPaketti = kuvat + QStringLiteral("antiikin_maailma.PTZ");
    users::Käyttäjien_tila().TeemaPaketti = kuvat + QStringLiteral("saksa 2.TTZ");
    users::Käyttäjien_tila().Olemusasetukset.Valikkotausta = QStringLiteral("antiikin_maailma");
    // As the program's way from the login to the menu does.
    startup::Tutki_äänilaitteet_kerran();
    startup::Siirry_päävalikkoon();
}

void Valikosta::SetUp() {
    // A skip returns from SetUp here, so `valikko` stays null; TearDown still runs.
    if (!QFileInfo::exists(demoInstallation() + QStringLiteral("/Tehtavat/GER006.eat")))
        GTEST_SKIP() << "the demo installation has not been built";
    polku = dir.path() + u'/';
    installDemoCopy(polku);
    platform::setCipherKey(QByteArray());
    startup::Main();
    valikko = menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Ikkuna();
}

void Valikosta::TearDown() {
    // The menu's files are in the temporary folder, which goes before the
    // next test resets the program.
    platform::dragManager().reset();
    menu::ui::Valikkoikkunoiden_tila().Päävalikon_toteutus.Pura();
    platform::setProgramFolder(QString());
}

bool Valikosta::siirry(int numero) {
    if (!valikko) return false;
    auto& pino = valikko->Pino();
    const auto osuu = [&] {
        const menu::Valikkokohta rivi =
            menu::Valikon_tila().Valikot(pino.Sarakevalikko(pino.Syvyys()), pino.Valittu_rivi());
        return rivi.On_harjoitus && rivi.Kohde == numero;
    };
    // The row is tested before each step, so no command is sent when the menu already stands on
    // the exercise. After 100 steps the walk gives up, which keeps an absent number from looping
    // for ever.
    for (int i = 0; i < 100 && !osuu(); ++i)
        valikko->ppSeuraavaharjoitus();
    return osuu();
}

void Valikosta::aloita(int numero) {
    ASSERT_NE(valikko, nullptr);
    ASSERT_TRUE(siirry(numero)) << "exercise " << numero << " is not on the menu";
    QTest::keyClick(valikko, Qt::Key_Return);
}

void painaPalkinNappia(QWidget& palkki, int nappi) {
    // The press lands in the middle of the button, so one from 100 to 140 is pressed at 120; `at`
    // throws for a button number the table does not have.
    const auto& b = menu::Valikon_tila().Palkkipainikkeet.at(static_cast<std::size_t>(nappi));
    const QPoint p((b.Alku + b.Loppu) / 2,
                   menu::Valikon_tila().Palkin_mitat.Pääpalkin_yläreuna + 20);
    QTest::mousePress(&palkki, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(&palkki, Qt::LeftButton, Qt::NoModifier, p);
}

} // namespace testing_support
