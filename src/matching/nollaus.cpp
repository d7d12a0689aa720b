#include "matching/nollaus.h"

#include "matching/osumadata.h"

namespace matching {

void Nollaa_kaikki() {
    Nollaa_osuma();
}

} // namespace matching
