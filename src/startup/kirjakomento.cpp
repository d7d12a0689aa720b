/*
 * Hands out the context's sender of companion commands, which must be installed before use.
 */
#include "startup/kirjakomento.h"
#include "startup/konteksti.h"

#include <stdexcept>

namespace startup {

namespace {} // namespace

Kirjakomennot& Anna_kirjakomennot() {
    return *startup::Konteksti().Kirjakomentojen_liitäntä;
}

} // namespace startup
