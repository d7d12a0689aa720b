/*
 * Chooses the window whose bar is in use from the running flag and the current exercise type, and
 * clears the window state.
 */
#include "menu/palkkilomake.h"

#include "exercise/nykyinen_harjoitus.h"
#include "menu/valikkotila.h"

namespace menu {

Palkkilomake* Anna_palkkilomake() {
    if (menu::Valikon_tila().HarjoitusKäynnissä == -1) {
        const std::int16_t tyyppi =
            menu::Valikon_tila().Harjoitusajo.Ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi;
        // Types start at 1, so a running exercise without a valid type has no window, and callers
        // must accept nullptr.
        if (tyyppi < 1) return nullptr;
        return menu::Valikon_tila().Harjoitusikkunat->Harjoitusikkuna(tyyppi);
    }
    return menu::Valikon_tila().Päävalikkolomake;
}

void Nollaa_palkkilomakkeet() {
    menu::Valikon_tila().Päävalikkolomake = nullptr;
    menu::Valikon_tila().HarjoitusKäynnissä = 0;
    menu::Valikon_tila().Lomake_suljettu = 0;
}

} // namespace menu
