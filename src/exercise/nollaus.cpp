#include "exercise/nollaus.h"

#include "exercise/aiheluettelo.h"
#include "exercise/infotekstit.h"
#include "exercise/lausetarkastus.h"
#include "exercise/modaalisuus.h"
#include "exercise/oppilastiedot.h"
#include "exercise/palautetekstit.h"

namespace exercise {

void Nollaa_kaikki() {
    Nollaa_infotekstit();
    Nollaa_aiheluettelo();
    Nollaa_lausetarkastus();
    Nollaa_modaalisuus();
    Nollaa_oppilastiedot();
    Nollaa_palautetekstit();
}

} // namespace exercise
