#pragma once

namespace platform {

// Maps the font names of the course data to the fonts installed here:
// "Arial" and "Times New Roman" to the metric-compatible Liberation fonts,
// "MS Sans Serif" and "System" to a plain sans font.
void installFontSubstitutions();

} // namespace platform
