#pragma once
// Work that may wait for a moment when neither the learner nor the display
// server is busy: letting a screen-sized window go, say, makes the display
// server finish what it was drawing first, and a key pressed meanwhile would
// wait for both.

#include <QObject>

#include <functional>

namespace platform {

// Runs `work` once, on this thread, after `quietMs` with no key, mouse or
// wheel input and no top-level window shown or coming on the screen, and
// with no shown top-level window still waiting to come on it (a window that
// has waited ten seconds no longer holds the work back). Dropped, not run,
// if `context` goes first.
void runWhenQuiet(QObject& context, int quietMs, std::function<void()> work);

} // namespace platform
