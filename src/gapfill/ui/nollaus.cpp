#include "gapfill/ui/nollaus.h"

#include "gapfill/ui/frmaukko.h"

namespace gapfill {

void Nollaa_kaikki() {
    // The exercise's state goes with its window; what the screen keeps for
    // the run goes with the window's creator, which the program wires anew.
    ui::Pura_aukkoikkuna();
}

} // namespace gapfill
