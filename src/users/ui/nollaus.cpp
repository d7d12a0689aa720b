#include "users/ui/nollaus.h"

#include "users/kayttajatiedosto.h"
#include "users/olemukset.h"
#include "users/olemusasetukset.h"
#include "users/tasot.h"
#include "users/tunnus.h"
#include "users/ui/frmkirjautuminen.h"

namespace users {

void Nollaa_kaikki() {
    // The window first: it points into the state below it.
    Nollaa_kirjautumisikkuna();
    Nollaa_käyttäjätiedot();
    Nollaa_olemusasetukset();
    Nollaa_olemukset();
    Nollaa_tasot();
    Nollaa_salasanakierrokset();
}

} // namespace users
