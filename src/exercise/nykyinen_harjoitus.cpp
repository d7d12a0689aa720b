#include "exercise/nykyinen_harjoitus.h"

namespace exercise {

NykyinenHarjoitus Nykyinen_harjoitus;
std::int16_t Harjoitusperhe = 0;

void Nollaa_nykyinen_harjoitus() {
    Nykyinen_harjoitus = NykyinenHarjoitus{};
    Harjoitusperhe = 0;
}

} // namespace exercise
