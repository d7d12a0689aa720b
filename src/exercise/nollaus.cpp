#include "exercise/nollaus.h"

#include "exercise/oppilastiedot.h"

namespace exercise {

void Nollaa_kaikki() {
    Nollaa_oppilastiedot();
}

} // namespace exercise
