/*
 * Puts the menu's display options back to their struct defaults, the area height to 0.
 */
#include "menu/valikkoasetukset.h"
#include "menu/valikkotila.h"

namespace menu {

void Nollaa_valikkoasetukset() {
    menu::Valikon_tila().Valikkoasetukset = Valikkoasetukset_t{};
    menu::Valikon_tila().Valikkoalueen_korkeus = 0;
}

} // namespace menu
