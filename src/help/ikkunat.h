#pragma once
// State the help and report windows keep for the whole run.
#include <cstdint>

namespace help {

void Nollaa_ikkunoiden_tila();

} // namespace help
