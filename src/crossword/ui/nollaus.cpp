#include "crossword/ui/nollaus.h"

#include "crossword/ristikkosanat.h"
#include "crossword/ui/frmisoristikko.h"

namespace crossword {

void Nollaa_kaikki() {
    Nollaa_ristikko();
    ui::Aseta_valikon_näyttäjä({});
}

} // namespace crossword
