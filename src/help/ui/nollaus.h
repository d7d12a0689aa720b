#pragma once
// The help windows' part of the reset: the loaded rule viewer and about box
// are unloaded.

namespace help::ui {

void Nollaa_ikkunat();

} // namespace help::ui
