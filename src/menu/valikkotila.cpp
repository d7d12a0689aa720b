/*
 * Hands out the menu's part of the program context and changes its flags in place; nothing is
 * painted here.
 */
#include "menu/valikkotila.h"

#include "startup/konteksti.h"

#include <algorithm>

namespace menu {

Valikkotila& Valikon_tila() {
    return startup::Konteksti().Valikko.Anna();
}

void Merkitse_lomake_suljetuksi() {
    Valikon_tila().Lomake_suljettu = -1;
}

void Piilota_palkkipainikkeet(int ensimmäinen, int viimeinen) {
    auto& painikkeet = Valikon_tila().Palkkipainikkeet;
    // Clamped at both ends: 0 to 20 marks elements 0 to 12.
    for (int i = std::max(ensimmäinen, 0); i <= viimeinen && i < int(painikkeet.size()); ++i)
        painikkeet[static_cast<size_t>(i)].Tila = -1;
}

} // namespace menu
