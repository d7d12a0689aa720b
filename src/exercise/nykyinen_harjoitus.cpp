/*
 * Builds a run and gives the sound service access to the descriptor of the run the menu keeps.
 * Äänen_harjoitus_t looks the run up at each call, so it holds no reference to an old one.
 */
#include "exercise/nykyinen_harjoitus.h"

#include "exercise/harjoitustila.h"

namespace exercise {

// The scorer gets the member descriptor, not kuvaus, so Nykyinen_harjoitus must stay declared
// before Pisteet.
Harjoitusajo::Harjoitusajo(Harjoitustila& tila, Oppilasistunto& istunto,
                           const Harjoituskuvaus& kuvaus)
    : Nykyinen_harjoitus(kuvaus), Pisteet(tila, istunto, Nykyinen_harjoitus) {}

Harjoitusajo& Nykyinen_ajo() {
    return Harjoitusten_tila().Harjoitusajon_haltija->Ajo();
}

media::Äänen_harjoitustiedot Äänen_harjoitus_t::Lue() const {
    const auto& h = Nykyinen_ajo().Nykyinen_harjoitus;
    media::Äänen_harjoitustiedot t;
    t.Harjoituksen_numero = h.Harjoituksen_numero;
    t.Harjoituksen_taso = h.Harjoituksen_taso;
    t.Harjoituksen_pääaihe = h.Harjoituksen_pääaihe;
    t.Harjoituksen_levy = h.Harjoituksen_levy;
    t.Harjoitusperhe = h.Harjoitusperhe;
    return t;
}

void Äänen_harjoitus_t::Aseta_levy(std::int16_t levy) {
    Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_levy = levy;
}

} // namespace exercise
