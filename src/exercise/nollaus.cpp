#include "exercise/nollaus.h"

#include "exercise/aihepalaute.h"
#include "exercise/harjoitukset.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"

namespace exercise {

void Nollaa_kaikki() {
    Nollaa_harjoitukset();
    Nollaa_aihepalaute();
    Nollaa_nykyinen_harjoitus();
    Nollaa_oppilastiedot();
    Nollaa_pisteytys();
}

} // namespace exercise
