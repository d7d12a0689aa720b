#pragma once

#include <thread>

namespace platform {

// Maps the font names of the course data to the fonts installed here:
// "Arial" and "Times New Roman" to the metric-compatible Liberation fonts,
// "MS Sans Serif" and "System" to a plain sans font.
void installFontSubstitutions();

// Loads the system's font configuration (fontconfig's files and font caches)
// on a worker. Made before the application object, it does that while the
// application connects to the display, instead of at the first text the
// first window measures: some 15-25 ms of a cold start. Nothing else is
// touched, so the toolkit's own font set-up finds the configuration loaded.
// Without fontconfig it does nothing.
class FontConfigPreload {
  public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;
    // Returns once the configuration is loaded.
    void wait();

  private:
    std::thread worker_;
};

} // namespace platform
