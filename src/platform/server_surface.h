#pragma once
// A window's store as the X server sees it: read by the server ahead of the
// window's first show.
//
// The toolkit draws a window into memory it shares with the X server and has
// the server copy from it. The first copy from a fresh store is the server's
// first touch of each of its pages: for a screen-sized store that costs the
// server more than the copy itself (on some machines many times more, a
// virtual machine mapping each page anew), and the window waits for it to
// appear. A store made ahead (the main menu's, while the learner types at
// the login) is read by the server band by band meanwhile, into a small
// picture of the server's: at the show its pages are the server's already.
#include <cstdint>
#include <functional>

struct xcb_connection_t;

namespace platform {

class ServerStore {
  public:
    // The store the toolkit shares with the server while `make` runs (the
    // last one, when it makes more); one that reads nothing when it makes
    // none, where the program has no X server's shared memory to follow, or
    // where the screen's pictures are not four bytes a pixel.
    static ServerStore madeBy(const std::function<void()>& make);

    // Has the server read `count` rows from `top` on of the store, which
    // holds `height` rows of `width` pixels, four bytes each. The caller
    // asks only while the store it had made is the window's own (neither
    // the window nor the store's size changed since).
    void readRows(int width, int height, int top, int count);

  private:
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t segment_ = 0;
    std::uint32_t bytes_ = 0;
    std::uint32_t root_ = 0; // the screen's root window
    std::uint8_t depth_ = 0; // and its depth
};

// How many rows of stores the server has been given to read (for tests).
long serverStoreRowsRead();

} // namespace platform
