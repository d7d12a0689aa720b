#pragma once
// One reset for the shared window machinery: the pause, the Caps Lock query
// and the pop-up presenter back to the real ones, and no drag in progress.

namespace platform {

void resetWindowMachinery();

} // namespace platform
