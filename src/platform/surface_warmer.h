#pragma once
// A hidden top-level window's surface made ready ahead of its first show.
// On a fresh window the first paint writes into a backing store no page of
// which is mapped yet, and the display server then reads it and its own copy
// for the first time too: for a screen-sized window that costs more than
// the paint itself. Made ready while the program waits for the user, the
// first show paints into memory already mapped on both sides.

#include "platform/server_surface.h"

#include <QPointer>
#include <QWidget>

namespace platform {

class SurfaceWarmer {
  public:
    // Rows written per step: small enough that a key pressed meanwhile
    // waits for one band at most.
    explicit SurfaceWarmer(QWidget& window, int bandRows = 32);

    // Makes the native window and a backing store of the window's size on
    // the first step; on each later one writes the next band of the store
    // and has the display server read it. True when nothing is left: done,
    // or the window was shown, resized or went meanwhile.
    bool step();

  private:
    QPointer<QWidget> window_;
    int bandRows_;
    int row_ = -1;
    ServerStore serverStore_;
};

// Makes the native window of a top-level window about to be shown and a
// backing store of its size, every page of it mapped in one go. Without it
// the first paint of a fresh window pays a page fault for each page of the
// store it writes (a screen-sized window has hundreds), on some machines
// longer than the paint itself. Nothing is drawn: the first paint draws it
// all, into the same store.
void mapSurfaceAhead(QWidget& window);

} // namespace platform
