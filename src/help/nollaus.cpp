#include "help/nollaus.h"

#include "help/apunaytto.h"
#include "help/ikkunat.h"

namespace help {

// The templates are read anew for every use: nothing is kept between them.
void Nollaa_kaikki() {
    Apunäytön_tiedot = {};
    Nollaa_ikkunoiden_tila();
}

} // namespace help
