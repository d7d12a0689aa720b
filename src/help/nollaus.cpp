#include "help/nollaus.h"

#include "help/ikkunat.h"
#include "help/saantomedia.h"
#include "help/saantosoitin.h"

namespace help {

// The templates are read anew for every use; the window state, the rule
// media table, its folder and the viewer's switches last for the run.
void Nollaa_kaikki() {
    Nollaa_ikkunoiden_tila();
    Nollaa_sääntömediat();
    Nollaa_sääntökytkimet();
}

} // namespace help
