#pragma once
// Twips, the unit of the program's positions and sizes: 15 to a pixel, fixed.
#include <QRect>
#include <QRectF>

#include <cmath>

namespace platform {

constexpr int kTwipsPerPixel = 15;
// The same factor under the short name that pixel arithmetic reads best with
// ("width * twips"); files take it with `using platform::twips;`.
inline constexpr int twips = kTwipsPerPixel;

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
// A rectangle given in twips, in pixels by its edges, each rounded down (not
// by its size), so that areas laid side by side in twips stay adjacent.
inline QRect twipsEdgesToPixels(const QRectF& r) {
    const auto px = [](double t) { return static_cast<int>(std::floor(t / kTwipsPerPixel)); };
    return QRect(QPoint(px(r.left()), px(r.top())),
                 QPoint(px(r.left() + r.width()) - 1, px(r.top() + r.height()) - 1));
}

} // namespace platform
