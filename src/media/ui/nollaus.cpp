#include "media/ui/nollaus.h"

#include "media/aani.h"
#include "media/aukkoaanipaketti.h"
#include "media/cdnumerot.h"
#include "media/ikkunakuvat.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/kuvapohjat.h"
#include "media/ui/nappikuvat.h"

namespace media {

void Nollaa_kaikki() {
    // The sound service resets its indexes, the sound path and the timers too.
    Nollaa_äänet();
    CD_numerot.clear();
    Aukkoäänipaketti.clear();
    Nollaa_kuvapalvelu();
    Nollaa_ikkunakuvat();
    Nollaa_nappikuvat();
    Nollaa_kuvapohjat();
}

} // namespace media
