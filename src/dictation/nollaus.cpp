/*
 * Resets the dictation state by handing over to Nollaa_sanelu.
 */
#include "dictation/nollaus.h"

#include "dictation/sanelu.h"

namespace dictation {

void Nollaa_kaikki() {
    Nollaa_sanelu();
}

} // namespace dictation
