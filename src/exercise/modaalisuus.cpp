/*
 * Picks the button bar's preset from its running-exercise flag, then draws the bar once, after the
 * preset is set.
 */
#include "exercise/modaalisuus.h"

#include "exercise/harjoitustila.h"

#include <stdexcept>

namespace exercise {

Modaalipalkki& Anna_modaalipalkki() {
    return *Harjoitusten_tila().Modaalipalkin_liitäntä;
}

void Palauta_palkin_esiasetus() {
    Modaalipalkki& p = Anna_modaalipalkki();
    if (p.Harjoitus_käynnissä())
        p.Harjoitus();
    else
        p.Päävalikko();
    p.Piirrä();
}

} // namespace exercise
