#include "placement/ui/nollaus.h"

namespace placement {

// A placement exercise's every state lives in its window's model and goes
// with the window: nothing of the subsystem outlives one.
void Nollaa_kaikki() {}

} // namespace placement
