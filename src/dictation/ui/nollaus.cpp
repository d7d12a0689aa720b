#include "dictation/ui/nollaus.h"

namespace dictation {

// A dictation's every state lives in its window's model and goes with the
// window: nothing of the subsystem outlives one.
void Nollaa_kaikki() {}

} // namespace dictation
