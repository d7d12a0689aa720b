/*
 * Lets modal screens and the final feedback use the bar and the menu settings through interfaces
 * of their own. Each call reads the shared menu state afresh, so a change of window, bar skin or
 * settings shows at the next call.
 */
#include "menu/ui/etuikkuna.h"

#include "menu/arvosana_asteikko.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/valikkoasetukset.h"
#include "menu/valikkotila.h"

#include <QWidget>

#include <algorithm>

namespace menu::ui {

QWidget* Palkin_etuikkuna::Anna_palkkilomake() {
    // A cast across to the widget side of the window. It gives null when no window hosts the bar
    // or the host is not a widget.
    return dynamic_cast<QWidget*>(menu::Anna_palkkilomake());
}

void Palkin_modaalipalkki::Tyhjä() {
    menu::Valikon_tila().PalkkiTila.Tyhjä();
}

void Palkin_modaalipalkki::Harjoitus() {
    menu::Valikon_tila().PalkkiTila.Harjoitus();
}

void Palkin_modaalipalkki::Päävalikko() {
    menu::Valikon_tila().PalkkiTila.Päävalikko();
}

void Palkin_modaalipalkki::Piirrä() {
    menu::Valikon_tila().PalkkiTila.Piirrä(menu::Anna_palkkilomake());
}

bool Palkin_modaalipalkki::Harjoitus_käynnissä() const {
    return menu::Valikon_tila().HarjoitusKäynnissä != 0;
}

const media::Kehyskuvat& Palkin_kehyskuvat::Anna_kehyskuvat() {
    // Filled again at each call, so that a new skin is picked up. The caller gets a reference to
    // the same member, which the next call overwrites.
    kuvat_.Palkki = menu::Valikon_tila().Palkkikuvat.palkki.hdc();
    kuvat_.Ikonit = menu::Valikon_tila().Palkkikuvat.ikonit.hdc();
    kuvat_.Ikonimaski = menu::Valikon_tila().Palkkikuvat.ikonit_maski.hdc();
    return kuvat_;
}

std::int32_t Valikon_tulosnäyttö::Tuloksen_näyttötapa() const {
    return menu::Valikon_tila().Valikkoasetukset.Tuloksen_näyttötapa;
}

std::vector<exercise::Arvosana> Valikon_tulosnäyttö::Arvosana_asteikko() const {
    const auto& a = menu::Valikon_tila().Arvosana_asteikko;
    std::vector<exercise::Arvosana> asteikko;
    // Limits and grades are paired by index from 1, and the shorter table sets the end: sizes 6
    // and 5 give the four pairs 1 to 4. An empty table gives an empty scale.
    const auto n = std::min(a.Rajat.size(), a.Arvosanat.size());
    for (std::size_t i = 1; i < n; ++i)
        asteikko.push_back({a.Rajat[i], a.Arvosanat[i]});
    return asteikko;
}

} // namespace menu::ui
