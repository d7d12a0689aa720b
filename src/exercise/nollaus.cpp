/*
 * Resets the learner's session by passing the call to Nollaa_oppilastiedot.
 */
#include "exercise/nollaus.h"

#include "exercise/oppilasistunto.h"

namespace exercise {

void Nollaa_kaikki() {
    Nollaa_oppilastiedot();
}

} // namespace exercise
