/*
 * Runs the placement module's resets in turn, then clears the label meter.
 */
#include "placement/nollaus.h"

#include "placement/naytto.h"
#include "placement/sijoittelu.h"

namespace placement {

void Nollaa_kaikki() {
    Nollaa_sijoittelu();
    Nollaa_näyttö();
    Aseta_nimikemittari(nullptr);
}

} // namespace placement
