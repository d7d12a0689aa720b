#include "crossword/ui/nollaus.h"

namespace crossword {

// A crossword's every state lives in its window's game and goes with the
// window: nothing of the subsystem outlives one.
void Nollaa_kaikki() {}

} // namespace crossword
