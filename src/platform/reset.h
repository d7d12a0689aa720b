#pragma once
// Every state of the platform layer back to the state at program start: the
// installed services (clock, messages, sound device, timer backend, picture
// source), the cipher key, the program folder, the random source and the
// single-instance lock, the steps registered for the end of the process, and
// the window machinery (pause, Caps Lock query, pop-up presenter, no drag). The
// end of the process itself stays as installed: it is the host's (the test
// program ends nothing, the program really ends).

namespace platform {

void resetAll();

} // namespace platform
