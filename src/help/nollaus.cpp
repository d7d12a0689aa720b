#include "help/nollaus.h"

#include "help/saantomedia.h"
#include "help/saantosoitin.h"

namespace help {

// The templates are read anew for every use; the rule media table, its
// folder and the viewer's switches last for the run.
void Nollaa_kaikki() {
    Nollaa_sääntömediat();
    Nollaa_sääntökytkimet();
}

} // namespace help
