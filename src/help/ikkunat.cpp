#include "help/ikkunat.h"

namespace help {

std::int16_t Ohita_raportin_asettelu = 0;
bool Kuvafiltteri_ilmoitettu = false;

void Nollaa_ikkunoiden_tila() {
    Ohita_raportin_asettelu = 0;
    Kuvafiltteri_ilmoitettu = false;
}

} // namespace help
