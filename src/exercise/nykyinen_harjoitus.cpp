#include "exercise/nykyinen_harjoitus.h"

namespace exercise {

NykyinenHarjoitus Nykyinen_harjoitus;
std::int16_t Harjoitusperhe = 0;
Äänen_harjoitus_t Äänen_harjoitus;

void Nollaa_nykyinen_harjoitus() {
    Nykyinen_harjoitus = NykyinenHarjoitus{};
    Harjoitusperhe = 0;
}

media::Äänen_harjoitustiedot Äänen_harjoitus_t::Lue() const {
    const auto& h = Nykyinen_harjoitus;
    media::Äänen_harjoitustiedot t;
    t.Harjoituksen_numero = h.Harjoituksen_numero;
    t.Harjoituksen_taso = h.Harjoituksen_taso;
    t.Harjoituksen_pääaihe = h.Harjoituksen_pääaihe;
    t.Harjoituksen_levy = h.Harjoituksen_levy;
    t.Harjoitusperhe = Harjoitusperhe;
    return t;
}

void Äänen_harjoitus_t::Aseta_levy(std::int16_t levy) {
    Nykyinen_harjoitus.Harjoituksen_levy = levy;
}

} // namespace exercise
