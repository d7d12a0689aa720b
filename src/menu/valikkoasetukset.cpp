#include "menu/valikkoasetukset.h"

namespace menu {

Valikkoasetukset_t Valikkoasetukset;
std::int32_t Valikkoalueen_korkeus = 0;

void Nollaa_valikkoasetukset() {
    Valikkoasetukset = Valikkoasetukset_t{};
    Valikkoalueen_korkeus = 0;
}

} // namespace menu
