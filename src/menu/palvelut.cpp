/*
 * Connects interfaces of the exercise code to the shared menu state and to the window that hosts
 * the bar. Reads go straight to the menu and exercise tables, while writes look up the front
 * window at each call, so they follow a change of window. The exercise run is the one object kept
 * here, and the start-up functions prepare the bar and the theme before the main menu loads.
 */
#include "menu/palvelut.h"

#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/oppilasistunto.h"
#include "menu/harjoitusindeksi.h"
#include "menu/inforivi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "menu/valikkoteema.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"

namespace menu {

int Valikon_oppilastietolähteet::Suurin_harjoitusnumero() const {
    return exercise::Taulukon_suurin_harjoitusnumero();
}

QStringList Valikon_oppilastietolähteet::Päävalikon_rivit() const {
    QStringList rivit;
    // Rows count from 1, and column 0 is the top menu.
    for (int r = 1; r <= menu::Valikon_tila().Valikot.Rivimäärä(0); ++r)
        rivit << menu::Valikon_tila().Valikot(0, r).Teksti;
    return rivit;
}

QString Valikon_oppilastietolähteet::Pääaihekoodi(int e) const {
    // A negative place turns into a huge unsigned value, so the one range test below catches it as
    // well and gives an empty code.
    const auto i = static_cast<size_t>(Harjoituksen_paikka(e));
    const auto& luettelo = exercise::Harjoitusten_tila().Harjoitusluettelo;
    return i < luettelo.size() ? luettelo[i].Pääaihe : QString();
}

// Never gives null, which Ajo() relies on when it dereferences the result.
std::shared_ptr<exercise::Harjoitusajo> Valikon_harjoitusajo::Jaettu() {
    if (!ajo_) return Aloita(exercise::Harjoituskuvaus{});
    return ajo_;
}

std::shared_ptr<exercise::Harjoitusajo>
Valikon_harjoitusajo::Aloita(const exercise::Harjoituskuvaus& kuvaus) {
    // The new run is built while `ajo_` still holds the previous one, and replaces it only when
    // ready. Anyone sharing the old run keeps it alive.
    ajo_ = std::make_shared<exercise::Harjoitusajo>(exercise::Harjoitusten_tila(),
                                                    exercise::Oppilaan_istunto(), kuvaus);
    return ajo_;
}

void Palkin_edistymisnäyttö::Aseta_edistyminen(float arvo, float maksimi) {
    menu::Aseta_edistyminen(Anna_palkkilomake(), arvo, maksimi);
}

void Palkin_inforivi::Aseta_infoteksti(const QString& teksti) {
    if (Palkkilomake* lomake = Anna_palkkilomake()) menu::Aseta_infoteksti(teksti, *lomake);
}

void Palkin_inforivi::Aseta_perusinfoteksti(const QString& teksti) {
    if (Palkkilomake* lomake = Anna_palkkilomake()) menu::Aseta_perusinfoteksti(teksti, *lomake);
}

void Alusta_palkki_päävalikolle() {
    // The bar is set up first, since the presets then change its state.
    Alusta_palkki();
    menu::Valikon_tila().PalkkiTila.Tyhjä();
    menu::Valikon_tila().PalkkiTila.Päävalikko();
}

void Lataa_valikkoteema_polusta(const QString& polku) {
    // The path is kept because the main menu window loads the theme again from it in
    // Lataa_valikot.
    menu::Valikon_tila().Valikkoteeman_polku = polku;
    Lataa_valikkoteema(polku, 0);
}

void Palauta_äänityspainike() {
    // The preset only changes the button's state; Redraw brings it to the screen.
    menu::Valikon_tila().PalkkiTila.Rec_Rec();
    menu::Valikon_tila().PalkkiTila.Redraw(Anna_palkkilomake());
}

} // namespace menu
