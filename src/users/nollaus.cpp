/*
 * Runs four separate resets one after another, so that a caller needs a single call.
 */
#include "users/nollaus.h"

#include "users/kayttajatiedosto.h"
#include "users/olemusasetukset.h"
#include "users/tasot.h"
#include "users/tunnus.h"

namespace users {

void Nollaa_kaikki() {
    Nollaa_käyttäjätiedot();
    Nollaa_olemusasetukset();
    Nollaa_tasot();
    Nollaa_salasanakierrokset();
}

} // namespace users
