#include "matching/ui/nollaus.h"

namespace matching {

// A matching exercise's and a hit game's every state lives in its window's
// model and goes with the window: nothing of the subsystem outlives one.
void Nollaa_kaikki() {}

} // namespace matching
