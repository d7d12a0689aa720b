/*
 * Unloads the rule viewer and about box, then forgets the replacement media windows.
 */
#include "help/ui/nollaus.h"

#include "help/ui/saanto_ikkuna.h"
#include "help/ui/tietoja_ikkuna.h"

namespace help::ui {

void Nollaa_ikkunat() {
    Pura_sääntö();
    Pura_tietoja();
    Aseta_sääntömediaikkunat(nullptr, nullptr);
}

} // namespace help::ui
