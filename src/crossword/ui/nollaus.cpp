#include "crossword/ui/nollaus.h"

#include "crossword/ristikkosanat.h"

namespace crossword {

void Nollaa_kaikki() {
    Nollaa_ristikko();
}

} // namespace crossword
