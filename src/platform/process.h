#pragma once
// The end of the program behind one seam. The program ends by returning from
// main: endProcess throws the code up to the nearest place that catches it
// (main, or the application's event dispatch, which then makes every event
// loop return). Tests install a handler that throws a type of their own, so
// they can observe an exit without the test program ending.
#include <functional>

namespace platform {

// Carries the program's exit code up to main.
struct ProcessEnd {
    int code;
};

// Ends the program with the code: runs the end steps, then the installed
// handler, else throws ProcessEnd. Never returns.
[[noreturn]] void endProcess(int code);

// Registers a step that endProcess runs before the program ends, for what
// must not outlive the process (a private temporary folder). Each step runs
// once, the latest first, whatever the exit; errors are ignored.
void atProcessEnd(std::function<void()> step);
// Runs the registered steps now (an end that does not pass endProcess).
void runProcessEndSteps();
// Forgets the registered steps without running them.
void clearProcessEndSteps();

using ExitHandler = std::function<void(int)>;
// Installs a handler; an empty one restores the real end of the program.
void setExitHandler(ExitHandler handler);

// The end caught below main: records the code (the first one stays), stops
// the delivery of events and makes every running event loop return.
void beginEnd(int code);
// Whether the end is under way, and its code.
bool endUnderWay();
int endCode();
// Whether events are held back: from beginEnd until main has left its loop.
bool eventsStopped();
// Main has left its event loop: events are delivered again (to the
// teardown); the code stays.
void endReachedMain();
// After a nested event loop or a round of pending events returns: when the
// end is under way, throws ProcessEnd again, so the code that waited on the
// loop does not run on.
void continueEnd();
// Forgets an end under way (a reset).
void clearEnd();

} // namespace platform
