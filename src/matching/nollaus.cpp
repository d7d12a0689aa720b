/*
 * Clears the matching state by calling its two reset functions in turn.
 */
#include "matching/nollaus.h"

#include "matching/osumadata.h"
#include "matching/yhdistelykohdat.h"

namespace matching {

void Nollaa_kaikki() {
    Nollaa_osuma();
    Nollaa_yhdistelykohdat();
}

} // namespace matching
