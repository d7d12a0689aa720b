#pragma once
// The end of the process behind one seam: tests install a handler that
// throws, so they can observe an exit without the test program ending.
#include <functional>

namespace platform {

// Ends the process with the code. Never returns: the installed handler either
// ends the process or throws.
[[noreturn]] void endProcess(int code);

// Registers a step that endProcess runs before the process ends, for what
// must not outlive the process (a private temporary folder). Each step runs
// once, the latest first, whatever the exit; errors are ignored.
void atProcessEnd(std::function<void()> step);
// Forgets the registered steps without running them.
void clearProcessEndSteps();

using ExitHandler = std::function<void(int)>;
// Installs a handler; an empty one restores the real end of the process.
void setExitHandler(ExitHandler handler);

} // namespace platform
