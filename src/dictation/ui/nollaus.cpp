#include "dictation/ui/nollaus.h"

namespace dictation::ui {

// The window keeps its state in its own object, made afresh for every opening.
void Nollaa_ikkunat() {}

} // namespace dictation::ui
