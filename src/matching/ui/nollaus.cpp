#include "matching/ui/nollaus.h"

namespace matching::ui {

void Nollaa_ikkunat() {}

} // namespace matching::ui
