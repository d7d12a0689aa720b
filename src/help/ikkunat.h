#pragma once
// State the help and report windows keep for the whole run.
#include <cstdint>

namespace help {

// -1 while the next size change of the report window is the builder's and
// runs no layout; the layout clears it.
extern std::int16_t Ohita_raportin_asettelu;
// The picture-filter message of the help window has been shown this run.
extern bool Kuvafiltteri_ilmoitettu;

void Nollaa_ikkunoiden_tila();

} // namespace help
