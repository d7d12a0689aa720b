#pragma once
// The mouse pointer shown over every window of the program.

namespace platform {

// The pointer codes of the window toolkit that the program uses.
constexpr int kPointerDefault = 0;
constexpr int kPointerHourglass = 11;

// Sets the pointer by its code; codes other than the hourglass show the
// default pointer. Does nothing without a window system.
void setMousePointer(int code);

} // namespace platform
