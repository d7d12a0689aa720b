/*
 * Resets the modal locking first, then the word and picture helpers.
 */
#include "exercise/ui/nollaus.h"

#include "exercise/ui/modaalinen.h"
#include "exercise/ui/sanat_ja_kuvat.h"

namespace exercise::ui {

void Nollaa_kaikki() {
    Nollaa_lukitus();
    Nollaa_sanat_ja_kuvat();
}

} // namespace exercise::ui
