/*
 * Paints the faces of two windows with plain QPainter shapes at whatever size is asked. The one
 * public function picks the painter for the kind and shields the caller's painter state around it.
 * Positions are fractions of the picture, so the layout scales, while some corner radii, insets
 * and pen widths are fixed pixels. The pressed flag changes colours only, never geometry, so the
 * normal and pressed pictures of one size line up exactly. Both faces write through one text
 * helper, which leaves its font and pen set on the painter.
 */
#include "builder/rule_pictures.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace builder {
namespace {

// Turns fractions of the picture into pixels: 0.16, 0.06, 0.68, 0.42 on a 1000 x 500 picture gives
// x 160, y 30, width 680, height 210.
QRectF osuus(QSize s, double vasen, double ylä, double leveys, double korkeus) {
    return {vasen * s.width(), ylä * s.height(), leveys * s.width(), korkeus * s.height()};
}

// The pen stays in the text colour afterwards, so shapes drawn next are outlined in it unless the
// caller sets the pen again.
void kirjoita(QPainter& p, const QRectF& r, const QString& t, const QColor& c, double koko,
              bool lihava = false) {
    QFont f(QStringLiteral("Arial"));
    // A size in pixels follows the picture, where points would depend on the device's resolution.
    // The floor of 6 keeps the size valid on very small pictures, since Qt rejects a pixel size of
    // 0.
    f.setPixelSize(std::max(6, int(koko)));
    f.setBold(lihava);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, t);
}

// The device: a dark body, the screen, the play and close buttons, the
// position track, the caption panel and the switch strip.
void laite(QPainter& p, QSize s, bool painettu) {
    const double w = s.width();
    const double h = s.height();
    // The gradient's end points are in picture coordinates, so it has to be built from the current
    // height to span the whole body.
    QLinearGradient runko(0, 0, 0, h);
    runko.setColorAt(0, QColor(QStringLiteral("#4a5560")));
    runko.setColorAt(1, QColor(QStringLiteral("#22282e")));
    p.setPen(Qt::NoPen);
    p.setBrush(runko);
    p.drawRoundedRect(QRectF(0, 0, w, h), w * 0.04, w * 0.04);
    // The screen's bezel and the screen.
    p.setBrush(QColor(QStringLiteral("#111417")));
    p.drawRoundedRect(osuus(s, 0.16, 0.06, 0.68, 0.42), 8, 8);
    p.setBrush(QColor(QStringLiteral("#0b2030")));
    p.drawRect(osuus(s, 0.18, 0.075, 0.64, 0.39));
    kirjoita(p, osuus(s, 0.18, 0.075, 0.64, 0.39), QStringLiteral("Opsaro-video"),
             QColor(QStringLiteral("#2f5f80")), h * 0.035, true);
    // The play button.
    const QRectF play = osuus(s, 0.0551, 0.48, 0.138, 0.13);
    p.setBrush(painettu ? QColor(QStringLiteral("#1e7d32")) : QColor(QStringLiteral("#3b9b4f")));
    p.drawEllipse(play.adjusted(3, 3, -3, -3));
    p.setBrush(painettu ? QColor(QStringLiteral("#ffd24a")) : Qt::white);
    const QPointF c = play.center();
    // The triangle reaches 0.6 r left and r right of the centre. With a button 100 high, r is 22,
    // the left edge lies 13.2 left and the tip 22 right, which keeps its centre of mass nearly on
    // the button's centre.
    const double r = play.height() * 0.22;
    p.drawPolygon(QPolygonF({QPointF(c.x() - r * 0.6, c.y() - r),
                             QPointF(c.x() - r * 0.6, c.y() + r), QPointF(c.x() + r, c.y())}));
    // The close button.
    const QRectF sulje = osuus(s, 0.888, 0.135, 0.062, 0.058);
    p.setBrush(painettu ? QColor(QStringLiteral("#7b1f1f")) : QColor(QStringLiteral("#c0392b")));
    p.drawRoundedRect(sulje.adjusted(1, 1, -1, -1), 4, 4);
    kirjoita(p, sulje, QStringLiteral("X"), Qt::white, sulje.height() * 0.6, true);
    // The position track.
    p.setBrush(QColor(QStringLiteral("#15191d")));
    p.drawRoundedRect(osuus(s, 0.21, 0.503, 0.648, 0.051), 6, 6);
    p.setBrush(QColor(QStringLiteral("#5d6d7e")));
    p.drawRect(osuus(s, 0.22, 0.526, 0.628, 0.006));
    // The caption panel and the switch strip.
    p.setBrush(QColor(QStringLiteral("#2c3e50")));
    p.drawRoundedRect(osuus(s, 0.2, 0.575, 0.72, 0.245), 8, 8);
    p.setBrush(QColor(QStringLiteral("#1b2631")));
    p.drawRoundedRect(osuus(s, 0.2, 0.835, 0.72, 0.08), 8, 8);
}

// The about box's face: a title, four tabs and the close box.
void tietoja(QPainter& p, QSize s, bool painettu) {
    const double w = s.width();
    const double h = s.height();
    QLinearGradient tausta(0, 0, 0, h);
    tausta.setColorAt(0, QColor(QStringLiteral("#cfe0f1")));
    tausta.setColorAt(1, QColor(QStringLiteral("#9fc3e6")));
    p.fillRect(QRectF(0, 0, w, h), tausta);
    p.setPen(QPen(QColor(QStringLiteral("#2e5d8c")), 2));
    p.setBrush(Qt::NoBrush);
    // A pen 2 wide is centred on the outline, so the inset of 1 keeps the whole frame inside the
    // picture; at 0, 0 its outer half would be cut off.
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    // Places in twips of the 7200 x 5400 face.
    const auto t = [&](double x, double y, double lw, double lh) {
        // On a 720 x 540 picture one unit is a tenth of a pixel, so the title's box becomes 9, 0,
        // 600, 36.
        return QRectF(x / 7200 * w, y / 5400 * h, lw / 7200 * w, lh / 5400 * h);
    };
    kirjoita(p, t(90, 0, 6000, 360), QStringLiteral("Tietoja ohjelmasta"),
             QColor(QStringLiteral("#1b3d5f")), h * 0.045, true);
    // Tabs and names are paired by index, and the loop below counts to 4; a new tab needs a change
    // in all three.
    const QRectF välilehdet[] = {t(90, 360, 1800, 495), t(1920, 360, 1815, 495),
                                 t(3795, 360, 1200, 495), t(5040, 360, 1020, 495)};
    const QString nimet[] = {QStringLiteral("Ohjelma"), QStringLiteral("Käyttöehdot"),
                             QStringLiteral("Kuvat"), QStringLiteral("Tekniikka")};
    for (int i = 0; i < 4; ++i) {
        // Set again for each tab because writing the previous name left the text colour in the
        // pen.
        p.setPen(QPen(QColor(QStringLiteral("#2e5d8c")), 1));
        p.setBrush(painettu ? QColor(QStringLiteral("#2e5d8c"))
                            : QColor(QStringLiteral("#e8f0f8")));
        p.drawRoundedRect(välilehdet[i].adjusted(1, 1, -1, -1), 5, 5);
        kirjoita(p, välilehdet[i], nimet[i],
                 painettu ? Qt::white : QColor(QStringLiteral("#1b3d5f")),
                 välilehdet[i].height() * 0.45, true);
    }
    const QRectF sulje = t(6765, 0, 375, 330);
    // The last tab's name left a pen behind, which would otherwise outline the close box.
    p.setPen(Qt::NoPen);
    p.setBrush(painettu ? QColor(QStringLiteral("#7b1f1f")) : QColor(QStringLiteral("#c0392b")));
    p.drawRect(sulje.adjusted(1, 1, -1, -1));
    kirjoita(p, sulje, QStringLiteral("X"), Qt::white, sulje.height() * 0.7, true);
}

} // namespace

// The save and restore pair keeps the font, pen, brush and render hint from leaking into the
// caller's later drawing. An unknown kind leaves the picture untouched.
bool piirräLaitekuva(QPainter& p, const QString& laji, QSize koko, bool painettu) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    bool piirretty = true;
    if (laji == QLatin1String("rule-device"))
        laite(p, koko, painettu);
    else if (laji == QLatin1String("about-face"))
        tietoja(p, koko, painettu);
    else
        piirretty = false;
    p.restore();
    return piirretty;
}

} // namespace builder
