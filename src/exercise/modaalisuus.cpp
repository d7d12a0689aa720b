#include "exercise/modaalisuus.h"

#include <stdexcept>

namespace exercise {

std::int16_t Modaalinäyttö_auki = 0;

startup::Liitäntä<Modaalipalkki> Modaalipalkin_liitäntä{"exercise::Modaalipalkin_liitäntä"};

Modaalipalkki& Anna_modaalipalkki() {
    return *Modaalipalkin_liitäntä;
}

void Palauta_palkin_esiasetus() {
    Modaalipalkki& p = Anna_modaalipalkki();
    if (p.Harjoitus_käynnissä())
        p.Harjoitus();
    else
        p.Päävalikko();
    p.Piirrä();
}

void Nollaa_modaalisuus() {
    Modaalinäyttö_auki = 0;
}

} // namespace exercise
