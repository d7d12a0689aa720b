#include "help/nollaus.h"

namespace help {

// The templates are read anew for every use: nothing is kept between them.
void Nollaa_kaikki() {}

} // namespace help
