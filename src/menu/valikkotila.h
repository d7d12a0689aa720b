#pragma once
// The menu and the bar: what they keep for the whole run. A part of the program context
// (startup::Konteksti()), made at its first use and destroyed with the
// context or by the program's full reset.
#include "menu/aloita_harjoitus.h"
#include "menu/arvosana_asteikko.h"
#include "menu/harjoitusindeksi.h"
#include "menu/inforivi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/palkkisyote.h"
#include "menu/palvelut.h"
#include "menu/valikkoasetukset.h"
#include "menu/valikkoteema.h"
#include "menu/valikkotiedostot.h"

namespace menu {

struct Valikkotila {
    startup::Liitäntä<Harjoitusikkunoiden_näyttäjä_t> Harjoitusikkunoiden_näyttäjä{
        "menu::Harjoitusikkunoiden_näyttäjä"};
    Arvosana_asteikko_t Arvosana_asteikko{};
    // Entry n: the position of the table row whose exercise number is n (the
    // later row when two share it), 0 for numbers no row holds.
    std::vector<std::int32_t> Harjoitusindeksi{};
    // Entry i: the menu path of table position i ("3.2.5."), "" when it has none.
    std::vector<QString> Harjoituspolut{};
    Harjoitusnumerokenttä_t Harjoitusnumerokenttä{};
    // The main menu window while it is loaded (set by its load, cleared when it
    // is unloaded); nullptr otherwise.
    Päävalikko_liitäntä* Päävalikkolomake = nullptr;
    startup::Liitäntä<Harjoitusikkunat_t> Harjoitusikkunat{"menu::Harjoitusikkunat"};
    startup::Liitäntä<Palkkikomennot_t> Palkkikomennot{"menu::Palkkikomennot"};
    // -1 from the start of an exercise until its window has closed, else 0.
    std::int16_t HarjoitusKäynnissä = 0;
    // -1 when a bar command has unloaded the window that hosted it.
    std::int16_t Lomake_suljettu = 0;
    // The element tables, indexed from 1 (element 0 unused).
    std::array<Palkkipainike, 13> Palkkipainikkeet{}; // main band 1..12
    std::array<Palkkipainike, 5> Infopainikkeet{};    // info strip buttons 1..4
    std::array<Palkkipainike, 5> Infoobjektit{};      // lamp, info line, number field, progress
    std::array<Palkkipainike, 4> Otsikkopainikkeet{}; // about, minimise, close
    Palkin_mitat_t Palkin_mitat{};
    Palkkikuvat_t Palkkikuvat{};
    startup::Liitäntä<Palkkikuvien_lataaja_t> Palkkikuvien_lataaja{"menu::Palkkikuvien_lataaja"};
    std::array<Infoväri, 17> Infovärit{};
    // The info-line text (already fitted), the window's default text, and the
    // progress value 0..15 of the info strip.
    QString Infoteksti{};
    QString Perusinfoteksti{};
    std::int16_t Edistyminen = 0;
    cPalkkiTila PalkkiTila{};
    // The bar pressed last: 1 main band, 2 info strip, 3 caption bar; 0 before the first press.
    std::int32_t Painettu_palkki = 0;
    // The element pressed (1001 the exercise-number field); 0 after every release.
    std::int16_t Painettu_kohta = 0;
    Hiiren_sijainnit_t Hiiren_sijainnit{};
    Käynnissä_t Käynnissä{};
    Valikon_oppilastietolähteet Oppilastietolähde{};
    Palkin_edistymisnäyttö Edistymisnäyttö{};
    Valikon_harjoitusajo Harjoitusajo{};
    Palkin_inforivi Inforivipalvelu{};
    Valikkoasetukset_t Valikkoasetukset{};
    // The height of the menu area in pixels, kept by the main menu at every resize.
    std::int32_t Valikkoalueen_korkeus = 0;
    // The six theme slots; the current slot is 0 and every load goes there.
    std::array<Valikkoteema, 6> Valikkoteemat{};
    int Nykyinen_teemapaikka = 0;
    // The theme file last chosen, from which the main menu reloads the theme.
    QString Valikkoteeman_polku{};
    Valikkotaulu Valikot{};
    // Main-topic number of each row of menu 0, index 1..L (element 0 unused).
    std::vector<std::int16_t> Pääaihenumerot{};
    std::vector<Harjoitustyyppi> Harjoitustyyppitaulu{};
};

// The part of the current context.
Valikkotila& Valikon_tila();

// The window in front is going: the bar's mouse-up that ran its command must
// not redraw it.
void Merkitse_lomake_suljetuksi();
// Takes the main band's buttons from the first to the last off the bar; the
// window paints its bar after.
void Piilota_palkkipainikkeet(int ensimmäinen, int viimeinen);

} // namespace menu
