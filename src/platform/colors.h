#pragma once
// Colours as the stored data and the drawing code keep them: 0x00BBGGRR.
#include <QColor>

#include <cstdint>

namespace platform {

inline QColor colorFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

} // namespace platform
