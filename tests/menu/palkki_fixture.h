/*
 * Lets bar code run and draw in a test without a screen and leaves the results in plain fields to
 * be checked. SetUp writes the picture packages into the test installation, points the settings at
 * them, has Alusta_palkki load them and ends in the main-menu state. Painting goes to the
 * Kuvapinta images, calls on the window to Valelomake::komennot and bar commands to
 * Valekomennot::ajetut, both in call order. SetUp paints nothing itself; a test that needs pixels
 * calls piirrä first.
 */
#pragma once
// A bar host without a window: two image surfaces and the commands it was
// asked to run; and a button-bar package drawn by the data builder, loaded
// through Alusta_palkki.
#include "fake_contracts.h"
#include "fixture.h"

#include "menu/inforivi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "menu/valikkotila.h"
#include "startup/konteksti.h"
#include "users/kayttajatila.h"

#include <QImage>
#include <QJsonObject>

#include <functional>

struct Kuvapinta : menu::Palkkipinta {
    QImage kuva;
    QRect paikka;
    int päivitykset = 0;
    // Starts as a marker text, so a test can tell a hint that was never set from one set to an
    // empty string.
    QString vihje = QStringLiteral("(ei asetettu)");
    QString tooltip = QStringLiteral("(ei asetettu)");
    QImage& Kuva() override { return kuva; }
    void Sijoita(const QRect& alue) override {
        paikka = alue;
        // Each placing starts a new image and drops what was painted before. QImage leaves new
        // pixels uninitialised, so the fill is needed; magenta makes places the painter missed
        // stand out.
        kuva = QImage(alue.size(), QImage::Format_RGB32);
        kuva.fill(Qt::magenta);
    }
    void Päivitä() override { ++päivitykset; }
    void Aseta_vihje(const QString& t) override { vihje = t; }
    void Aseta_tooltip(const QString& t) override { tooltip = t; }
};

struct Valelomake : menu::Päävalikko_liitäntä {
    Kuvapinta palkki;
    Kuvapinta otsikko;
    QSize koko{1024, 768};
    QStringList komennot;
    // Runs after a command is recorded (a test can unload the window here).
    std::function<void(const QString&)> komennon_jälkeen;

    menu::Palkkipinta& picPalkki() override { return palkki; }
    menu::Palkkipinta& picCaptionBar() override { return otsikko; }
    QSize Koko() const override { return koko; }
    void kirjaa(const char* k) {
        komennot << QString::fromUtf8(k);
        // The command is already in the list when the hook runs. The hook is tested first because
        // calling an empty std::function throws.
        if (komennon_jälkeen) komennon_jälkeen(QString::fromUtf8(k));
    }
    void ppPalaa() override { kirjaa("ppPalaa"); }
    void ppPoistu() override { kirjaa("ppPoistu"); }
    void ppTekstora() override { kirjaa("ppTekstora"); }
    void ppSanakirja() override { kirjaa("ppSanakirja"); }
    void ppApunäyttö() override { kirjaa("ppApunäyttö"); }
    void ppKuuntelu() override { kirjaa("ppKuuntelu"); }
    void ppTulosta() override { kirjaa("ppTulosta"); }
    void ppEdellinenharjoitus() override { kirjaa("ppEdellinenharjoitus"); }
    void ppSeuraavaharjoitus() override { kirjaa("ppSeuraavaharjoitus"); }
    void ppMinimize() override { kirjaa("ppMinimize"); }
    void ppExit() override { kirjaa("ppExit"); }
    void Piirrä_avoimet_valikot() override { kirjaa("Piirrä_avoimet_valikot"); }
    void Piirrä_valikkotausta() override { kirjaa("Piirrä_valikkotausta"); }
    void Pienennä() override { kirjaa("Pienennä"); }
};

// The bar commands of the menu, recorded.
struct Valekomennot : menu::Palkkikomennot_t {
    QStringList ajetut;
    // Runs inside the command, before control returns to the caller, so a test can change state in
    // the middle of a bar action.
    std::function<void(const QString&)> ajon_aikana;
    void aja(const char* k) {
        ajetut << QString::fromUtf8(k);
        if (ajon_aikana) ajon_aikana(QString::fromUtf8(k));
    }
    void Komento_Näytönohje() override { aja("Näytönohje"); }
    void Komento_Aloita_äänitys() override { aja("Aloita_äänitys"); }
    void Komento_Lopeta_äänitys() override { aja("Lopeta_äänitys"); }
    void Komento_Soita_äänitys() override { aja("Soita_äänitys"); }
    void Komento_Pysäytä_soitto() override { aja("Pysäytä_soitto"); }
    void Komento_Raportti() override { aja("Raportti"); }
    void Komento_Asetukset() override { aja("Asetukset"); }
    void Komento_Ohjekirja() override { aja("Ohjekirja"); }
    void Komento_Erikoismerkit() override { aja("Erikoismerkit"); }
    void Komento_Harjoitustila() override { aja("Harjoitustila"); }
    void Komento_Testitila() override { aja("Testitila"); }
    void Komento_Tietoja() override { aja("Tietoja"); }
};

struct Palkkiasennus : Valikkoasennus {
    Valelomake lomake;
    Valekomennot komennot;
    // Declared after komennot because members are built in order and destroyed in reverse: the
    // recorder exists before it is installed and outlives the installation.
    testing_support::Installed<menu::Palkkikomennot_t> komennot_käytössä{
        menu::Valikon_tila().Palkkikomennot, komennot};

    static QByteArray jpeg(const char* laji) {
        return builder::jpegTavut(
            builder::piirräKuva(QJsonObject{{"draw", QString::fromLatin1(laji)}}), 95);
    }
    // Icons and mask are packed as BMP, since JPEG compression would alter single pixel values.
    static QByteArray bmp(const char* laji) {
        return builder::bmpTavut(
            builder::piirräKuva(QJsonObject{{"draw", QString::fromLatin1(laji)}}), 24);
    }

    void SetUp() override {
        // Must run first: it sets the folders and the messages v0 to v80 that the button texts are
        // taken from.
        Valikkoasennus::SetUp();
        const QString kuvat = polku + "Kuvat/";
        testing_support::writeFile(
            kuvat + "palkki.PPZ",
            builder::kokoaPaketti({{"palkit\\testi\\palkki.jpg", 1, jpeg("bar-band")},
                                   {"palkit\\testi\\captionbar.jpg", 2, jpeg("bar-caption")},
                                   {"palkit\\testi\\infobar.jpg", 3, jpeg("bar-info")},
                                   {"palkit\\testi\\ikonit.bmp", 4, bmp("bar-icons")},
                                   {"palkit\\testi\\ikonit maski.bmp", 5, bmp("bar-mask")}}));
        QImage kieli(42, 28, QImage::Format_RGB32);
        kieli.fill(QColor(10, 20, 200));
        testing_support::writeFile(
            kuvat + "ik.qvz",
            builder::kokoaPaketti({{"kielet\\saksa.jpg", 1, builder::jpegTavut(kieli, 95)}}));
        QImage tausta(64, 48, QImage::Format_RGB32);
        tausta.fill(QColor(90, 120, 90));
        testing_support::writeFile(
            kuvat + "tausta.PTZ",
            builder::kokoaPaketti({{"taustat\\Oletus.jpg", 1, builder::jpegTavut(tausta, 95)}}));
        users::Käyttäjien_tila().PainikepalkkiPaketti = kuvat + "palkki.PPZ";
        users::Käyttäjien_tila().TaustakuvaPaketti = kuvat + "tausta.PTZ";
        // Names the entry taustat\Oletus.jpg of tausta.PTZ, without folder and extension.
        users::Käyttäjien_tila().Olemusasetukset.Valikkotausta = "Oletus";
        startup::Konteksti().Ohjelma_asetukset.Ohjelmaotsikko = "Opsaro saksa 2 ";
        startup::Konteksti().Ikkunaotsikko = "Päävalikko";
        // Comes after the packages are written and their paths set, because it loads them.
        menu::Alusta_palkki();
        menu::Valikon_tila().PalkkiTila.Tyhjä();
        menu::Valikon_tila().PalkkiTila.Päävalikko();
        // The state only borrows the window; lomake belongs to the fixture and is gone once the
        // test ends.
        menu::Valikon_tila().Päävalikkolomake = &lomake;
    }

    // Places the bar at the window's size and paints both bars.
    void piirrä() {
        // Placing comes first, since a Kuvapinta has a null image until Sijoita gives it a size.
        menu::Sijoita_palkki(lomake);
        menu::Valikon_tila().PalkkiTila.Redraw(&lomake);
    }
};
