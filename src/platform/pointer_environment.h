#pragma once
// How the pointer library shows this program's pointers, chosen in its
// environment before the first window, and kept from the programs it starts.

#include <QProcessEnvironment>

namespace platform {

// The theme's animated pointers shown still (the first frame). The hourglass
// of most themes is some 60 frames, each sent to the display server when the
// pointer is first set: at the start, before the first window could appear.
// A choice made in the environment (XCURSOR_ANIM) stands. Called before the
// application object connects to the display.
void showPointersStill();

// The environment for a program this one starts: the still pointers chosen
// above are this program's own and are not passed on.
QProcessEnvironment environmentForStartedPrograms();

} // namespace platform
