#include "exercise/modaalisuus.h"

#include <stdexcept>

namespace exercise {

std::int16_t Modaalinäyttö_auki = 0;

namespace {
Modaalipalkki* asennettu_palkki = nullptr;
} // namespace

void Aseta_modaalipalkki(Modaalipalkki* palkki) {
    asennettu_palkki = palkki;
}

Modaalipalkki& Anna_modaalipalkki() {
    if (!asennettu_palkki)
        throw std::logic_error("the button bar of modal screens is not installed");
    return *asennettu_palkki;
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
