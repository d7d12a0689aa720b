#pragma once
// Twips, the unit of the program's positions and sizes: 15 to a pixel, fixed.
#include <QRect>

namespace platform {

constexpr int kTwipsPerPixel = 15;

constexpr int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}
// Whole pixels, the remainder dropped.
constexpr int twipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
// A rectangle given in twips, in whole pixels.
constexpr QRect twipsRect(int x, int y, int w, int h) {
    return {twipsToPixels(x), twipsToPixels(y), twipsToPixels(w), twipsToPixels(h)};
}

} // namespace platform
