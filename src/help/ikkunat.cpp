/*
 * Resets the report layout skip and the picture-filter flag in the shared help state.
 */
#include "help/ikkunat.h"
#include "help/aputila.h"

namespace help {

void Nollaa_ikkunoiden_tila() {
    help::Avun_tila().Ohita_raportin_asettelu = 0;
    help::Avun_tila().Kuvafiltteri_ilmoitettu = false;
}

} // namespace help
