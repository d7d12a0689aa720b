#pragma once
// The mouse pointer shown over every window of the program.

#include <QPoint>

#include <optional>

namespace platform {

// The pointer codes of the window toolkit that the program uses.
constexpr int kPointerDefault = 0;
constexpr int kPointerHourglass = 11;

// Sets the pointer by its code; codes other than the hourglass show the
// default pointer. Does nothing without a window system.
void setMousePointer(int code);

// Where the pointer is on the screen while it is over one of the program's
// windows, as their own mouse and crossing events last told it; empty while it
// is over none of them, or before any has seen it since `followPointer`. Asks
// nothing of the display server: a timer that polls the pointer this way does
// not wait while the server is busy drawing a window just shown.
std::optional<QPoint> pointerOverWindows();

// Starts following the pointer over the program's windows (once; later calls
// do nothing). The program calls it at its start, before any window is shown,
// so that the pointer entering the first one is seen; a window that asks
// calls it too, made before it is shown.
void followPointer();

} // namespace platform
