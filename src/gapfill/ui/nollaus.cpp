#include "gapfill/ui/nollaus.h"

#include "gapfill/aukkotila.h"

namespace gapfill {

void Nollaa_kaikki() {
    // The engine's reset empties the record, the gap table, the flags, the
    // labels and the timers.
    Nollaa_aukkomoottori();
    Aseta_aukkoikkuna(nullptr);
}

} // namespace gapfill
