#include "startup/kirjakomento.h"

#include <stdexcept>

namespace startup {

namespace {} // namespace

startup::Liitäntä<Kirjakomennot> Kirjakomentojen_liitäntä{"startup::Kirjakomentojen_liitäntä"};

Kirjakomennot& Anna_kirjakomennot() {
    return *Kirjakomentojen_liitäntä;
}

} // namespace startup
