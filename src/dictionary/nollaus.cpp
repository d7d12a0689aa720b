/*
 * Resets the dictionary subsystem through its one step, Nollaa_sanakirja.
 */
#include "dictionary/nollaus.h"

#include "dictionary/sanastotiedostot.h"

namespace dictionary {

void Nollaa_kaikki() {
    Nollaa_sanakirja();
}

} // namespace dictionary
