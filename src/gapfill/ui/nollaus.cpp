#include "gapfill/ui/nollaus.h"

#include "gapfill/aukkotila.h"
#include "gapfill/ui/frmaukko.h"

namespace gapfill {

void Nollaa_kaikki() {
    // The window goes first: it still points into the engine's state.
    ui::Pura_aukkoikkuna();
    // The engine's reset empties the record, the gap table, the flags, the
    // labels and the timers.
    Nollaa_aukkomoottori();
    Aseta_aukkoikkuna(nullptr);
}

} // namespace gapfill
