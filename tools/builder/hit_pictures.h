#pragma once
// The pictures of the hit window's device: the device face, the mode
// selector (buttons up and down) with its mask, and the speed knob.
#include <QPainter>
#include <QSize>
#include <QString>

namespace builder {

// Draws the picture of kind `laji` ("hit-device", "hit-selector",
// "hit-selector-mask", "hit-knob"); false for any other kind.
bool piirräOsumalaite(QPainter& p, const QString& laji, QSize koko, bool painettu);

} // namespace builder
