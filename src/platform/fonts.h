#pragma once

#include <thread>

class QFont;
class QString;

namespace platform {

// Maps the font names of the course data to the fonts installed here:
// "Arial" and "Times New Roman" to the metric-compatible Liberation fonts,
// "MS Sans Serif" and "System" to a plain sans font.
void installFontSubstitutions();

// Rasterises ahead the glyphs of the letters given in the font, for texts
// drawn in it into 32-bit pictures later. The toolkit keeps a glyph for each
// quarter of a pixel a text can place it at, so the letters are drawn at each
// of the four: a text drawn later finds every glyph of these letters ready
// wherever it falls. Each glyph held costs a few hundred bytes.
void rasterizeGlyphsAhead(const QFont& font, const QString& letters);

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
