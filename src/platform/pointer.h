#pragma once
// The mouse pointer shown over every window of the program.

#include <QPoint>
#include <QProcessEnvironment>

#include <optional>

namespace platform {

// The pointer codes of the window toolkit that the program uses.
constexpr int kPointerDefault = 0;
constexpr int kPointerHourglass = 11;

// Sets the pointer by its code; codes other than the hourglass show the
// default pointer. Does nothing without a window system.
void setMousePointer(int code);

// The theme's animated pointers shown still (the first frame). The hourglass
// of most themes is some 60 frames, each sent to the display server when the
// pointer is first set: at the start, before the first window could appear.
// A choice made in the environment (XCURSOR_ANIM) stands. Called before the
// application object connects to the display.
void showPointersStill();

// The environment for a program this one starts: the still pointers chosen
// above are this program's own and are not passed on.
QProcessEnvironment environmentForStartedPrograms();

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
