#include "matching/nollaus.h"

namespace matching {

void Nollaa_kaikki() {}

} // namespace matching
