/*
 * Reaches the help state through the program context and sets the report window's layout skip.
 */
#include "help/aputila.h"

#include "startup/konteksti.h"

namespace help {

Aputila& Avun_tila() {
    return startup::Konteksti().Apu.Anna();
}

void Ohita_seuraava_raportin_asettelu() {
    Avun_tila().Ohita_raportin_asettelu = -1;
}

} // namespace help
