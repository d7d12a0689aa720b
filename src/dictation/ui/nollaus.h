#pragma once
// The windows' reset: every window state of the subsystem back to the state
// before start-up. Runs before the logic's reset, which the windows point into.

namespace dictation::ui {

void Nollaa_ikkunat();

} // namespace dictation::ui
