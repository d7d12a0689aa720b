#include "exercise/nollaus.h"

#include "exercise/aiheluettelo.h"
#include "exercise/aihepalaute.h"
#include "exercise/harjoitukset.h"
#include "exercise/infotekstit.h"
#include "exercise/lausetarkastus.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/palautetekstit.h"
#include "exercise/pisteytys.h"

namespace exercise {

void Nollaa_kaikki() {
    Nollaa_harjoitukset();
    Nollaa_infotekstit();
    Nollaa_aiheluettelo();
    Nollaa_aihepalaute();
    Nollaa_lausetarkastus();
    Nollaa_modaalisuus();
    Nollaa_nykyinen_harjoitus();
    Nollaa_oppilastiedot();
    Nollaa_palautetekstit();
    Nollaa_pisteytys();
}

} // namespace exercise
