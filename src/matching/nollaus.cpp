#include "matching/nollaus.h"

#include "matching/yhdistelykohdat.h"

namespace matching {

void Nollaa_kaikki() {
    Nollaa_yhdistelykohdat();
}

} // namespace matching
