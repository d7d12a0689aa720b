// The bar of the demo course on a real window: every preset and a fitted
// info line, saved as pictures when OPSARO_KUVAKANSIO names a folder (run
// under a virtual X display to see them as the screen shows them).
#include "../palkki_fixture.h"
#include "exercise/nykyinen_harjoitus.h"
#include "ikkuna.h"

#include "fake_sound.h"
#include "menu/palkkisyote.h"
#include "menu/ui/tyokaluvihje.h"
#include "menu/valikkotila.h"
#include "startup/konteksti.h"
#include "users/kayttajatila.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace menu;

struct Kuvakaappaus : Valikkoasennus {
    void SetUp() override {
        Valikkoasennus::SetUp();
        auto& a = startup::Konteksti().Ohjelma_asetukset;
        a.Kuvat = QStringLiteral(OPSARO_INSTALL_DIR "/Kuvat/");
        a.Data = QStringLiteral(OPSARO_INSTALL_DIR "/Data/");
        ASSERT_TRUE(startup::Lue_ääniviestit().onnistui());
        a.Ohjelmaotsikko = QStringLiteral("Syntaro Opsaro - saksa 2 ");
        startup::Konteksti().Ikkunaotsikko = QStringLiteral("3. Preesens: verbin päätteet");
        users::Käyttäjien_tila().PainikepalkkiPaketti = a.Kuvat + "perus - harmaa.PPZ";
        Alusta_palkki();
        startup::Konteksti().Käyttäjäasetukset.Painikevihjeet = 1;
    }
};

TEST_F(Kuvakaappaus, BarInEveryPresetAndAFittedInfoLine) {
    const QString kansio = qEnvironmentVariable("OPSARO_KUVAKANSIO");
    testing_support::VirtualTime aika;
    Testi_ikkuna ikkuna;
    ikkuna.setWindowFlag(Qt::FramelessWindowHint);
    ikkuna.move(0, 0);
    ikkuna.resize(980, 240);
    ikkuna.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ikkuna));
    menu::Valikon_tila().Päävalikkolomake = nullptr;
    auto& vihje = ui::Työkaluvihje();
    vihje.Create(&ikkuna);
    vihje.setMaxTipWidth(300);
    vihje.setDelayTime(2, 5000);
    vihje.AddTool(&ikkuna.Palkkiruutu_palkki(), QString());

    using Esiasetus = void (cPalkkiTila::*)();
    const std::pair<const char*, Esiasetus> esiasetukset[] = {
        {"paavalikko", &cPalkkiTila::Päävalikko},
        {"harjoitus", &cPalkkiTila::Harjoitus},
        {"palaute", &cPalkkiTila::Palaute},
        {"tyhja", &cPalkkiTila::Tyhjä},
    };
    exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoitusperhe = 1;
    for (const auto& [nimi, esiasetus] : esiasetukset) {
        menu::Valikon_tila().PalkkiTila.Tyhjä();
        (menu::Valikon_tila().PalkkiTila.*esiasetus)();
        menu::Valikon_tila().HarjoitusKäynnissä = esiasetus == &cPalkkiTila::Harjoitus ? -1 : 0;
        menu::Valikon_tila().Harjoitusnumerokenttä.Teksti =
            menu::Valikon_tila().HarjoitusKäynnissä ? QString() : QStringLiteral("3");
        menu::Valikon_tila().Edistyminen = 11;
        Sijoita_palkki(ikkuna);
        menu::Valikon_tila().PalkkiTila.Redraw(&ikkuna);
        // A result line whose topic is too long for the line: the score stays,
        // the topic is shortened.
        Aseta_perusinfoteksti(
            QStringLiteral("#n000Harjoitus: #K100¤3. Preesens: verbin päätteet ja "
                           "epäsäännölliset verbit, joiden vartalo muuttuu yksikön toisessa ja "
                           "kolmannessa persoonassa, sekä apuverbit sein ja haben¤#n000   "
                           "Tulos: #v10085 %"),
            ikkuna);
        EXPECT_TRUE(menu::Valikon_tila().Infoteksti.contains(
            QStringLiteral("...#n000   Tulos: #v10085 %")));
        // On the main menu the pointer rests on the report button, elsewhere on
        // the info line, whose balloon shows the whole text.
        const bool raportti = esiasetus == &cPalkkiTila::Päävalikko;
        const Palkkipainike& b = raportti ? menu::Valikon_tila().Palkkipainikkeet[10]
                                          : menu::Valikon_tila().Infoobjektit[2];
        QTest::mouseMove(&ikkuna.Palkkiruutu_palkki(),
                         QPoint((b.Alku + b.Loppu) / 2, raportti ? 60 : 25));
        aika.advance(600);
        QCoreApplication::processEvents();
        if (!kansio.isEmpty()) {
            QImage kuva;
            if (QGuiApplication::platformName() == QStringLiteral("xcb"))
                kuva = ikkuna.screen()->grabWindow(0, 0, 0, 980, 300).toImage();
            else
                kuva = ikkuna.grab().toImage();
            kuva.save(QDir(kansio).filePath(QStringLiteral("ikkuna_%1.png").arg(nimi)));
        }
        // The pointer leaves the bar before the next picture.
        QEvent lähtö(QEvent::Leave);
        QCoreApplication::sendEvent(&ikkuna.Palkkiruutu_palkki(), &lähtö);
        EXPECT_FALSE(vihje.Näkyvissä());
    }
}
