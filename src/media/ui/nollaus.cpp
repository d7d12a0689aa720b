#include "media/ui/nollaus.h"

#include "media/aani.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/kuvapohjat.h"
#include "media/ui/nappikuvat.h"

namespace media {

// What the media and picture parts keep goes with the parts.
void Nollaa_kaikki() {
    Nollaa_äänet();
    Nollaa_kuvapalvelu();
    Nollaa_nappikuvat();
    Nollaa_kuvapohjat();
}

} // namespace media
