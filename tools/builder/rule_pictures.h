#pragma once
// The pictures of the rule viewer and the about box: the video device's face
// (normal and pressed) and the about box's face with its tabs (normal and
// pressed). The controls of both windows lie where these pictures show them.
#include <QPainter>
#include <QSize>
#include <QString>

namespace builder {

// Draws the face of that kind ("rule-device", "about-face") over the whole
// picture; false for another kind.
bool piirräLaitekuva(QPainter& p, const QString& laji, QSize koko, bool painettu);

} // namespace builder
