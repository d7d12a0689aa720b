// Scene pictures: each scene is drawn in a 100 x 100 unit space scaled to the
// picture, so that it reads the same at any size the exercises show it.
#include "builder/picture_scenes.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <map>

namespace builder {
namespace {

// Shared by the scenes, so that skin and outlines match from picture to picture.
const QColor iho(QStringLiteral("#f1c27d"));
const QColor ääriviiva(QStringLiteral("#3b2f2f"));

// Widths are in scene units and grow with the painter's scale. The round caps reach half a width
// past each end, which the scenes use for limbs and other thick strokes.
QPen kynä(const QColor& c, double leveys) {
    QPen k(c, leveys);
    k.setCapStyle(Qt::RoundCap);
    k.setJoinStyle(Qt::RoundJoin);
    return k;
}

// Draws nothing: it sets brush and pen for the shapes that follow, and they stay in force until
// changed. A fully transparent edge colour means no outline at all, and the width is then ignored.
void täytä(QPainter& p, const QColor& c, const QColor& reuna = Qt::transparent,
           double leveys = 0.6) {
    p.setBrush(c);
    if (reuna.alpha() == 0)
        p.setPen(Qt::NoPen);
    else
        p.setPen(kynä(reuna, leveys));
}

// Uses fillRect, so the painter's current pen and brush are neither used nor changed.
void pystyliukuma(QPainter& p, const QRectF& r, const QColor& ylä, const QColor& ala) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, ylä);
    g.setColorAt(1, ala);
    p.fillRect(r, g);
}

// The font takes whole sizes only, so 6.5 becomes 7 and 5.5 becomes 6; the lower bound of 1 keeps
// the size valid. The pen and font stay changed after the call, so callers set a new pen before
// drawing more lines.
void teksti(QPainter& p, const QRectF& alue, const QString& t, const QColor& c, double koko,
            bool lihava = true) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, int(std::lround(koko))));
    f.setBold(lihava);
    p.setFont(f);
    p.setPen(c);
    p.drawText(alue, Qt::AlignCenter, t);
}

// A line of handwriting: small connected loops along a baseline.
void käsiala(QPainter& p, double x0, double x1, double y) {
    // Loops have a fixed width of 2.2, so the line may pass x1 by less than one loop. From -14 to
    // 13 there are 13 loops, ending at 14.6. Being a path and not text, the writing is not picked
    // up by näkymänTekstit.
    QPainterPath polku(QPointF(x0, y));
    for (double x = x0; x < x1; x += 2.2)
        polku.cubicTo(QPointF(x + 0.6, y - 2.2), QPointF(x + 1.6, y - 2.2), QPointF(x + 2.2, y));
    p.strokePath(polku, kynä(QColor(QStringLiteral("#1f3a93")), 0.5));
}

// Someone writing a letter: a sheet with handwriting, a pen and a stamped envelope.
void kirje(QPainter& p) {
    // Later shapes cover earlier ones, so each scene is painted from back to front, starting with
    // the background.
    pystyliukuma(p, QRectF(0, 0, 100, 100), QColor(QStringLiteral("#c8875a")),
                 QColor(QStringLiteral("#8d5a36")));
    p.setPen(kynä(QColor(QStringLiteral("#7a4b2a")), 0.4));
    for (double y = 8; y < 100; y += 13)
        p.drawLine(QPointF(0, y), QPointF(100, y + 3));

    // The sheet, slightly turned, with lines of writing.
    p.save();
    // From here to the restore, coordinates are relative to a point near the middle of the sheet.
    // The move must come before the turn, or the sheet would be swung round the corner of the
    // picture. A negative angle turns anticlockwise.
    p.translate(38, 58);
    p.rotate(-7);
    // The shadow is the sheet's own rectangle moved by 2 units both ways, in translucent black so
    // that the wood shows through. It has to be painted before the sheet.
    täytä(p, QColor(0, 0, 0, 50));
    p.drawRect(QRectF(-21, -31, 44, 62));
    täytä(p, Qt::white, QColor(QStringLiteral("#bbbbbb")), 0.3);
    p.drawRect(QRectF(-23, -33, 44, 62));
    käsiala(p, -18, -2, -24);
    for (int i = 0; i < 7; ++i)
        käsiala(p, -18, i == 6 ? 2 : 15, -16 + i * 6.5);
    p.restore();

    // The pen, lying across the end of the last line.
    p.save();
    // The origin is where the barrel meets the tip. The barrel extends to the right of it and the
    // tip to the left, so the turn of -35 degrees raises the barrel and points the tip down to the
    // left.
    p.translate(58, 74);
    p.rotate(-35);
    täytä(p, QColor(QStringLiteral("#16325c")), ääriviiva, 0.4);
    p.drawRoundedRect(QRectF(0, -2, 30, 4), 1.5, 1.5);
    täytä(p, QColor(QStringLiteral("#d4af37")));
    p.drawRect(QRectF(21, -2, 2, 4));
    täytä(p, QColor(QStringLiteral("#c0c0c0")), ääriviiva, 0.3);
    p.drawPolygon(QPolygonF({QPointF(0, -2), QPointF(0, 2), QPointF(-6, 0)}));
    p.restore();

    // The envelope with its flap and a stamp.
    p.save();
    p.translate(77, 26);
    p.rotate(9);
    // Centred on the origin, so the turn is round the envelope's middle. The flap's two lines meet
    // at (0, 2), just below that middle.
    const QRectF kuori(-19, -12, 38, 24);
    täytä(p, QColor(QStringLiteral("#fdf5e2")), QColor(QStringLiteral("#9c8d6a")), 0.5);
    p.drawRect(kuori);
    p.setPen(kynä(QColor(QStringLiteral("#9c8d6a")), 0.5));
    p.drawLine(kuori.topLeft(), QPointF(0, 2));
    p.drawLine(kuori.topRight(), QPointF(0, 2));
    täytä(p, Qt::white);
    p.drawRect(QRectF(9, -10, 8, 9));
    täytä(p, QColor(QStringLiteral("#c0392b")));
    p.drawRect(QRectF(10, -9, 6, 7));
    p.restore();
}

// Fields, a road running to the horizon and a car on it seen from behind.
void tieJaAuto(QPainter& p) {
    // Fields and the road.
    pystyliukuma(p, QRectF(0, 52, 100, 48), QColor(QStringLiteral("#82b74b")),
                 QColor(QStringLiteral("#4f7f2a")));
    // The road narrows from 64 units at the bottom edge to 6 at the horizon, y 52. Both scenes
    // that call this function put their sky and distant things above that line and paint them
    // first, since the fields cover everything below it.
    täytä(p, QColor(QStringLiteral("#566573")));
    p.drawPolygon(
        QPolygonF({QPointF(47, 52), QPointF(53, 52), QPointF(82, 100), QPointF(18, 100)}));
    p.setPen(kynä(Qt::white, 0.8));
    // Gives five dashes of 4.8 units with gaps of the same length, the first from 54.4 to 59.2 and
    // the last from 92.8 to 97.6. The car painted afterwards hides those behind it.
    for (double t = 0.05; t < 1; t += 0.2) {
        const double y0 = 52 + 48 * t;
        const double y1 = 52 + 48 * std::min(1.0, t + 0.1);
        p.drawLine(QPointF(50, y0), QPointF(50, y1));
    }

    // The car seen from behind.
    täytä(p, QColor(QStringLiteral("#1c1c1c")));
    p.drawRoundedRect(QRectF(34, 86, 6, 7), 1, 1);
    p.drawRoundedRect(QRectF(60, 86, 6, 7), 1, 1);
    täytä(p, QColor(QStringLiteral("#c0392b")), ääriviiva, 0.5);
    // The trailing underscore is needed: auto is a C++ keyword.
    QPainterPath auto_;
    auto_.moveTo(38, 74);
    auto_.lineTo(62, 74);
    auto_.lineTo(67, 80);
    auto_.lineTo(67, 89);
    auto_.lineTo(33, 89);
    auto_.lineTo(33, 80);
    auto_.closeSubpath();
    p.drawPath(auto_);
    täytä(p, QColor(QStringLiteral("#aed6f1")), ääriviiva, 0.4);
    p.drawPolygon(
        QPolygonF({QPointF(39.5, 75.5), QPointF(60.5, 75.5), QPointF(64, 80), QPointF(36, 80)}));
    täytä(p, QColor(QStringLiteral("#f4d03f")));
    p.drawRect(QRectF(34.5, 82, 5, 2.5));
    p.drawRect(QRectF(60.5, 82, 5, 2.5));
    täytä(p, Qt::white, ääriviiva, 0.3);
    p.drawRect(QRectF(44, 84, 12, 3));
}

// A car on a road that leads to Berlin, with the city and its TV tower ahead.
void matka(QPainter& p) {
    // The sky stops at 52, exactly where the fields of tieJaAuto begin, so no strip is left
    // unpainted.
    pystyliukuma(p, QRectF(0, 0, 100, 52), QColor(QStringLiteral("#5dade2")),
                 QColor(QStringLiteral("#d6eaf8")));
    täytä(p, QColor(QStringLiteral("#f7dc6f")));
    p.drawEllipse(QPointF(14, 13), 7, 7);

    // Skyline on the horizon.
    täytä(p, QColor(QStringLiteral("#7f8c8d")));
    // Each row is left edge, top and width. The height is 52 minus the top, so every building
    // stands on the horizon: {8, 44, 8} is 8 wide and 8 high.
    const double talot[][3] = {{8, 44, 8},  {17, 40, 6},  {24, 46, 9}, {34, 42, 7},
                               {58, 41, 8}, {67, 45, 10}, {78, 39, 7}, {86, 43, 9}};
    for (const auto& t : talot)
        p.drawRect(QRectF(t[0], t[1], t[2], 52 - t[1]));
    // The TV tower: shaft, sphere and antenna.
    täytä(p, QColor(QStringLiteral("#95a5a6")));
    p.drawPolygon(
        QPolygonF({QPointF(47, 52), QPointF(53, 52), QPointF(50.8, 20), QPointF(49.2, 20)}));
    // The sphere covers the top of the shaft at y 20 and reaches up to 15.8, so the antenna
    // starting at 16 joins it without a gap.
    täytä(p, QColor(QStringLiteral("#bdc3c7")), QColor(QStringLiteral("#7f8c8d")), 0.4);
    p.drawEllipse(QPointF(50, 20), 4.2, 4.2);
    p.setPen(kynä(QColor(QStringLiteral("#c0392b")), 0.8));
    p.drawLine(QPointF(50, 16), QPointF(50, 5));

    // Between the skyline and the sign on purpose: the fields would paint over the sign's posts,
    // which stand below the horizon.
    tieJaAuto(p);

    // The yellow place sign.
    täytä(p, QColor(QStringLiteral("#7f8c8d")));
    // The posts reach up to y 62 and the plate down to 65, so the plate, painted next, hides their
    // upper ends.
    p.drawRect(QRectF(82, 62, 1.6, 26));
    p.drawRect(QRectF(93, 62, 1.6, 26));
    täytä(p, QColor(QStringLiteral("#f1c40f")), Qt::black, 0.8);
    p.drawRoundedRect(QRectF(72, 52, 27, 13), 1.5, 1.5);
    teksti(p, QRectF(72, 52, 27, 13), QStringLiteral("Berlin"), Qt::black, 6.5);
}

// A meal seen from above: a plate of food between a fork and a knife, and a glass.
void ateria(QPainter& p) {
    p.fillRect(QRectF(0, 0, 100, 100), QColor(QStringLiteral("#fbfbf5")));
    täytä(p, QColor(QStringLiteral("#e8a0a0")));
    // Fills the squares whose row and column add up to an even number, 50 of 100, beginning with
    // the top left corner. The others keep the light ground.
    for (int rivi = 0; rivi < 10; ++rivi)
        for (int sarake = 0; sarake < 10; ++sarake)
            if ((rivi + sarake) % 2 == 0) p.drawRect(QRectF(sarake * 10, rivi * 10, 10, 10));

    // The plate and the food on it.
    täytä(p, QColor(0, 0, 0, 45));
    // The plate's shadow: the same circle moved 1.5 units right and down, painted before the plate
    // so that only a rim of it remains visible.
    p.drawEllipse(QPointF(51.5, 56.5), 29, 29);
    täytä(p, Qt::white, QColor(QStringLiteral("#aab7b8")), 0.6);
    p.drawEllipse(QPointF(50, 55), 29, 29);
    p.setBrush(Qt::NoBrush);
    p.setPen(kynä(QColor(QStringLiteral("#d5dbdb")), 0.6));
    p.drawEllipse(QPointF(50, 55), 22, 22);
    täytä(p, QColor(QStringLiteral("#a0522d")), QColor(QStringLiteral("#6e3b1f")), 0.5);
    p.drawRoundedRect(QRectF(34, 44, 26, 7), 3.5, 3.5);
    täytä(p, QColor(QStringLiteral("#f4d03f")), QColor(QStringLiteral("#b7950b")), 0.4);
    for (const QPointF& k : {QPointF(40, 62), QPointF(48, 64), QPointF(44, 69)})
        p.drawEllipse(k, 4.5, 3.8);
    täytä(p, QColor(QStringLiteral("#27ae60")), QColor(QStringLiteral("#1e8449")), 0.3);
    for (const QPointF& h : {QPointF(59, 58), QPointF(62, 61), QPointF(58, 63), QPointF(61, 66),
                             QPointF(64, 57), QPointF(65, 64)})
        p.drawEllipse(h, 2, 2);

    // Fork on the left, knife on the right.
    const QColor hopea(QStringLiteral("#95a5a6"));
    täytä(p, hopea, QColor(QStringLiteral("#707b7c")), 0.3);
    p.drawRoundedRect(QRectF(11.5, 52, 3, 30), 1.5, 1.5);
    p.drawRoundedRect(QRectF(9, 38, 8, 15), 2, 2);
    // The prongs are plain lines from the top of the fork's head at y 38 up to 30. Only the pen is
    // changed here, so the knife needs its own fill and outline set again.
    p.setPen(kynä(hopea, 1));
    for (double x : {10.0, 12.0, 14.0, 16.0})
        p.drawLine(QPointF(x, 38), QPointF(x, 30));
    täytä(p, hopea, QColor(QStringLiteral("#707b7c")), 0.3);
    p.drawRoundedRect(QRectF(85, 56, 3.5, 27), 1.5, 1.5);
    QPainterPath terä;
    // The blade runs down to y 57, one unit below the top of the handle at 56, so the two parts
    // overlap and no gap shows.
    terä.moveTo(85, 57);
    terä.lineTo(85, 30);
    terä.quadTo(91, 36, 89, 57);
    terä.closeSubpath();
    p.drawPath(terä);

    // A glass of water.
    täytä(p, QColor(QStringLiteral("#d6eaf8")), QColor(QStringLiteral("#85c1e9")), 0.8);
    p.drawEllipse(QPointF(84, 15), 9, 9);
    täytä(p, QColor(QStringLiteral("#aed6f1")));
    p.drawEllipse(QPointF(84, 15), 6, 6);
}

// A sleeping woman in bed at night.
void uni(QPainter& p) {
    pystyliukuma(p, QRectF(0, 0, 100, 100), QColor(QStringLiteral("#1b2a49")),
                 QColor(QStringLiteral("#2e4272")));
    // The window with the moon and stars.
    täytä(p, QColor(QStringLiteral("#0b1530")), QColor(QStringLiteral("#8d6e63")), 1.5);
    p.drawRect(QRectF(60, 8, 32, 26));
    täytä(p, QColor(QStringLiteral("#f9e79f")));
    QPainterPath kuu;
    // The crescent is one circle with another cut out of it, up and to the right. Cutting the
    // path, instead of covering it with a dark circle, leaves the window's colour untouched.
    kuu.addEllipse(QPointF(70, 19), 6, 6);
    QPainterPath varjo;
    varjo.addEllipse(QPointF(73, 17), 5.5, 5.5);
    p.drawPath(kuu.subtracted(varjo));
    for (const QPointF& t : {QPointF(81, 13), QPointF(87, 24), QPointF(79, 28), QPointF(65, 29)})
        p.drawEllipse(t, 0.9, 0.9);
    // The bars come after the moon and stars, so that these appear to be behind the window.
    p.setPen(kynä(QColor(QStringLiteral("#8d6e63")), 1));
    p.drawLine(QPointF(76, 8), QPointF(76, 34));
    p.drawLine(QPointF(60, 21), QPointF(92, 21));

    // The bed: headboard, mattress and legs.
    täytä(p, QColor(QStringLiteral("#6d4c41")), ääriviiva, 0.5);
    p.drawRoundedRect(QRectF(4, 44, 7, 44), 2, 2);
    p.drawRect(QRectF(90, 66, 5, 22));
    täytä(p, QColor(QStringLiteral("#ecf0f1")));
    p.drawRect(QRectF(10, 68, 82, 8));

    // Pillow, head with long hair and closed eyes.
    täytä(p, Qt::white, QColor(QStringLiteral("#bdc3c7")), 0.4);
    p.drawRoundedRect(QRectF(12, 54, 24, 14), 6, 6);
    täytä(p, QColor(QStringLiteral("#8e5a2b")));
    QPainterPath hiukset;
    hiukset.moveTo(15, 62);
    hiukset.cubicTo(13, 48, 34, 46, 34, 58);
    hiukset.cubicTo(38, 64, 30, 68, 24, 67);
    hiukset.cubicTo(18, 68, 13, 67, 15, 62);
    p.drawPath(hiukset);
    täytä(p, iho, QColor(QStringLiteral("#c69c6d")), 0.4);
    p.drawEllipse(QPointF(26, 58), 6.5, 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(kynä(ääriviiva, 0.6));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 180 and running for 180 degrees gives the lower half of the ellipse, which serves for
    // both shut eyelids and the mouth.
    p.drawArc(QRectF(24.5, 56, 3.5, 2.5), 180 * 16, 180 * 16);
    p.drawArc(QRectF(29, 56, 3, 2.5), 180 * 16, 180 * 16);
    p.drawArc(QRectF(27.5, 60.5, 3, 1.5), 180 * 16, 180 * 16);

    // The blanket over her body.
    täytä(p, QColor(QStringLiteral("#8e44ad")), QColor(QStringLiteral("#5b2c6f")), 0.6);
    // Painted after the pillow, the head and the mattress, because it must lie over them; its left
    // edge is at x 31, leaving the face free.
    QPainterPath peitto;
    peitto.moveTo(31, 76);
    peitto.cubicTo(31, 58, 48, 60, 58, 63);
    peitto.cubicTo(72, 60, 88, 62, 92, 66);
    peitto.lineTo(92, 80);
    peitto.lineTo(31, 80);
    peitto.closeSubpath();
    p.drawPath(peitto);
    p.setPen(kynä(QColor(QStringLiteral("#bb8fce")), 0.5));
    p.drawLine(QPointF(36, 70), QPointF(90, 70));

    // Z z z rising from the sleeper.
    teksti(p, QRectF(32, 38, 10, 10), QStringLiteral("z"), Qt::white, 7);
    teksti(p, QRectF(39, 29, 12, 12), QStringLiteral("z"), Qt::white, 10);
    teksti(p, QRectF(47, 17, 14, 14), QStringLiteral("Z"), Qt::white, 13);
}

// A face seen from the front, with a cap of hair; its width sets the scale.
void kasvot(QPainter& p, QPointF k, double leveys, double korkeus, const QColor& hiukset) {
    // Width and height are half-axes, because drawEllipse takes radii around a centre: 6 and 6.5
    // give a head 12 wide and 13 high. Eyes and mouth are left to the caller, who must add them
    // after this call.
    täytä(p, iho, QColor(QStringLiteral("#c69c6d")), 0.4);
    p.drawEllipse(k, leveys, korkeus);
    // The hair is laid out for a half-width of 6 and scaled from there. With a half-width of 15
    // the factor is 2.5, so around (50, 38) the hairline starts at (35, 35.5). The height has no
    // influence on the hair.
    const double s = leveys / 6;
    täytä(p, hiukset);
    QPainterPath tukka;
    tukka.moveTo(k + QPointF(-6, -1) * s);
    tukka.cubicTo(k + QPointF(-7, -9) * s, k + QPointF(7, -9) * s, k + QPointF(6, -1) * s);
    tukka.cubicTo(k + QPointF(3, -5) * s, k + QPointF(-3, -5) * s, k + QPointF(-6, -1) * s);
    p.drawPath(tukka);
}

// A clock face showing the hours and minutes given.
void kello(QPainter& p, QPointF keskus, double säde, int tunnit, int minuutit) {
    // Bells and feet come before the case, which covers their inner ends. Their places and sizes
    // are fractions of the radius, but the line widths and the centre pin are fixed, so a small
    // clock looks heavier than a large one.
    täytä(p, QColor(QStringLiteral("#c0392b")), ääriviiva, 0.6);
    p.drawEllipse(keskus + QPointF(-säde * 0.7, -säde * 0.95), säde * 0.35, säde * 0.35);
    p.drawEllipse(keskus + QPointF(säde * 0.7, -säde * 0.95), säde * 0.35, säde * 0.35);
    p.setPen(kynä(ääriviiva, 1.2));
    p.drawLine(keskus + QPointF(-säde * 0.6, säde * 0.8),
               keskus + QPointF(-säde * 0.85, säde * 1.15));
    p.drawLine(keskus + QPointF(säde * 0.6, säde * 0.8),
               keskus + QPointF(säde * 0.85, säde * 1.15));
    täytä(p, QColor(QStringLiteral("#c0392b")), ääriviiva, 0.6);
    p.drawEllipse(keskus, säde, säde);
    täytä(p, Qt::white, ääriviiva, 0.4);
    p.drawEllipse(keskus, säde * 0.82, säde * 0.82);
    p.setPen(kynä(ääriviiva, 0.7));
    for (int i = 0; i < 12; ++i) {
        // Angles count clockwise from twelve, 30 degrees an hour; sine for x and minus cosine for
        // y do this because y grows downwards. Every third mark starts nearer the centre and is
        // therefore longer.
        const double a = i * M_PI / 6;
        const double r1 = säde * (i % 3 == 0 ? 0.6 : 0.68);
        p.drawLine(keskus + QPointF(std::sin(a) * r1, -std::cos(a) * r1),
                   keskus + QPointF(std::sin(a) * säde * 0.76, -std::cos(a) * säde * 0.76));
    }
    // The minutes move the hour hand on as well. At 8:10 it stands at 8.167 times 30, or 245
    // degrees, and the minute hand at 10 times 6, or 60 degrees. The remainder by 12 makes 19 the
    // same as 7.
    const double tunti = (tunnit % 12 + minuutit / 60.0) * M_PI / 6;
    const double minuutti = minuutit * M_PI / 30;
    p.setPen(kynä(Qt::black, 1.6));
    p.drawLine(keskus,
               keskus + QPointF(std::sin(tunti) * säde * 0.45, -std::cos(tunti) * säde * 0.45));
    p.setPen(kynä(Qt::black, 1.0));
    p.drawLine(keskus,
               keskus + QPointF(std::sin(minuutti) * säde * 0.7, -std::cos(minuutti) * säde * 0.7));
    // Last of all, so that the pin covers the point where the two hands meet.
    täytä(p, Qt::black);
    p.drawEllipse(keskus, 1, 1);
}

// Morning: the alarm clock at seven, a man up and stretching beside his bed.
void herätys(QPainter& p) {
    pystyliukuma(p, QRectF(0, 0, 100, 100), QColor(QStringLiteral("#fdebd0")),
                 QColor(QStringLiteral("#f8c471")));
    // The window with the rising sun.
    täytä(p, QColor(QStringLiteral("#aed6f1")), QColor(QStringLiteral("#a04000")), 1.5);
    p.drawRect(QRectF(38, 6, 30, 24));
    // The sun's centre lies on the window's lower edge at y 30, so the clip removes its lower half
    // and makes it rise from the sill. The restore also ends the clip; without it everything
    // painted later outside the window would vanish.
    p.save();
    p.setClipRect(QRectF(38, 6, 30, 24));
    // The gradient's radius of 12 is larger than the disc's 10, so the rim does not quite reach
    // the darker end colour.
    QRadialGradient aurinko(QPointF(53, 30), 12);
    aurinko.setColorAt(0, QColor(QStringLiteral("#f9e79f")));
    aurinko.setColorAt(1, QColor(QStringLiteral("#f39c12")));
    p.setBrush(aurinko);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(53, 30), 10, 10);
    p.restore();
    p.setPen(kynä(QColor(QStringLiteral("#a04000")), 1));
    p.drawLine(QPointF(53, 6), QPointF(53, 30));

    // Floor.
    p.fillRect(QRectF(0, 88, 100, 12), QColor(QStringLiteral("#a0522d")));

    // The night table and the alarm clock on it.
    täytä(p, QColor(QStringLiteral("#8d6e63")), ääriviiva, 0.5);
    p.drawRect(QRectF(4, 62, 26, 26));
    p.setPen(kynä(ääriviiva, 0.5));
    p.drawLine(QPointF(4, 74), QPointF(30, 74));
    // At seven sharp the hour hand stands at 210 degrees and the minute hand points straight up.
    kello(p, QPointF(17, 47), 11, 7, 0);

    // The bed with the blanket thrown back.
    täytä(p, QColor(QStringLiteral("#6d4c41")), ääriviiva, 0.5);
    p.drawRoundedRect(QRectF(92, 52, 6, 36), 2, 2);
    täytä(p, QColor(QStringLiteral("#ecf0f1")), QColor(QStringLiteral("#bdc3c7")), 0.4);
    p.drawRect(QRectF(64, 70, 29, 8));
    p.drawRoundedRect(QRectF(80, 63, 12, 7), 3, 3);
    täytä(p, QColor(QStringLiteral("#2e86c1")), QColor(QStringLiteral("#1b4f72")), 0.5);
    QPainterPath peitto;
    peitto.moveTo(64, 70);
    peitto.cubicTo(64, 62, 72, 60, 76, 66);
    peitto.lineTo(78, 78);
    peitto.lineTo(64, 78);
    peitto.closeSubpath();
    p.drawPath(peitto);
    // The bed's foot is painted over the blanket and mattress edge; it goes from the mattress at y
    // 78 to the floor at 88.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#6d4c41")));
    p.drawRect(QRectF(64, 78, 3, 10));

    // The man, arms up in a stretch.
    const QColor pyjama(QStringLiteral("#27ae60"));
    // Arms and legs are thick lines with round ends. They start inside the area of the torso,
    // which is painted afterwards and hides the joints, so moving the torso means moving these
    // starting points too.
    p.setPen(kynä(pyjama, 4.2));
    p.drawLine(QPointF(44, 50), QPointF(36, 34));
    p.drawLine(QPointF(54, 50), QPointF(62, 34));
    p.drawLine(QPointF(46.5, 70), QPointF(45, 86));
    p.drawLine(QPointF(51.5, 70), QPointF(53, 86));
    täytä(p, iho);
    p.drawEllipse(QPointF(35.5, 32.5), 2.4, 2.4);
    p.drawEllipse(QPointF(62.5, 32.5), 2.4, 2.4);
    täytä(p, QColor(QStringLiteral("#5d4037")));
    p.drawRoundedRect(QRectF(41, 85, 6, 3), 1.5, 1.5);
    p.drawRoundedRect(QRectF(51, 85, 6, 3), 1.5, 1.5);
    täytä(p, pyjama, QColor(QStringLiteral("#1e8449")), 0.5);
    p.drawRoundedRect(QRectF(42, 47, 14, 25), 4, 4);
    p.setPen(kynä(QColor(QStringLiteral("#a9dfbf")), 0.6));
    // The stripes start and end one or two units inside the torso, so they do not run over its
    // rounded corners.
    for (double x : {45.5, 49.0, 52.5})
        p.drawLine(QPointF(x, 49), QPointF(x, 71));
    kasvot(p, QPointF(49, 40), 6, 6.5, QColor(QStringLiteral("#4a2c1a")));
    // A wide yawn.
    täytä(p, QColor(QStringLiteral("#7b241c")));
    p.drawEllipse(QPointF(49, 43.5), 1.6, 2);
    // Two short level strokes are the eyes squeezed shut; they must follow kasvot, which would
    // otherwise paint skin over them.
    p.setPen(kynä(ääriviiva, 0.6));
    p.drawLine(QPointF(45.5, 39.5), QPointF(47.5, 39.5));
    p.drawLine(QPointF(50.5, 39.5), QPointF(52.5, 39.5));
}

// Two people watching a football match on TV.
void ottelu(QPainter& p) {
    // The wall goes all the way down, since this scene has no floor of its own: the viewers cover
    // much of the lower edge.
    pystyliukuma(p, QRectF(0, 0, 100, 100), QColor(QStringLiteral("#d5d8dc")),
                 QColor(QStringLiteral("#aab7b8")));
    // The stand and the set.
    täytä(p, QColor(QStringLiteral("#6e2c00")));
    p.drawRect(QRectF(20, 74, 60, 6));
    täytä(p, QColor(QStringLiteral("#1c1c1c")));
    // The neck overlaps both the stand, which begins at y 74, and the set, which ends at 70 and is
    // painted over it.
    p.drawRect(QRectF(46, 68, 8, 7));
    p.drawRoundedRect(QRectF(6, 10, 88, 60), 3, 3);

    // The pitch on the screen.
    const QRectF ruutu(10, 14, 80, 52);
    pystyliukuma(p, ruutu, QColor(QStringLiteral("#58d68d")), QColor(QStringLiteral("#1e8449")));
    p.setBrush(Qt::NoBrush);
    p.setPen(kynä(Qt::white, 0.7));
    // The screen less 5 units on each side: from 15 to 85 across and from 19 to 61 down. Its
    // middle is (50, 40), which the centre circle and the two boxes, from 31 to 49, are fitted to
    // by fixed numbers. A change of the screen must be carried over to them.
    const QRectF kenttä = ruutu.adjusted(5, 5, -5, -5);
    p.drawRect(kenttä);
    p.drawLine(QPointF(50, kenttä.top()), QPointF(50, kenttä.bottom()));
    p.drawEllipse(QPointF(50, 40), 8, 8);
    p.drawRect(QRectF(kenttä.left(), 31, 9, 18));
    p.drawRect(QRectF(kenttä.right() - 9, 31, 9, 18));
    p.setPen(kynä(Qt::white, 1.4));
    // The goals are short thick strokes 2 units outside the pitch lines, still within the screen.
    p.drawLine(QPointF(kenttä.left() - 2, 36), QPointF(kenttä.left() - 2, 44));
    p.drawLine(QPointF(kenttä.right() + 2, 36), QPointF(kenttä.right() + 2, 44));

    // Players of two teams and the ball.
    const auto pelaaja = [&](QPointF k, const QColor& c) {
        täytä(p, c, Qt::white, 0.4);
        p.drawEllipse(k, 2.2, 2.2);
    };
    for (const QPointF& k : {QPointF(30, 30), QPointF(42, 50), QPointF(58, 36), QPointF(24, 44)})
        pelaaja(k, QColor(QStringLiteral("#e74c3c")));
    for (const QPointF& k : {QPointF(68, 48), QPointF(63, 28), QPointF(76, 38), QPointF(52, 56)})
        pelaaja(k, QColor(QStringLiteral("#2e86c1")));
    täytä(p, Qt::white, Qt::black, 0.3);
    p.drawEllipse(QPointF(61, 42), 1.5, 1.5);

    // The score in the corner.
    täytä(p, QColor(0, 0, 0, 170));
    p.drawRect(QRectF(12, 16, 16, 7));
    teksti(p, QRectF(12, 16, 16, 7), QStringLiteral("2:1"), Qt::white, 5.5);

    // The viewers, seen from behind.
    const auto katsoja = [&](double x, const QColor& paita, const QColor& tukka) {
        // The shirt reaches to y 108, beyond the picture's lower edge at 100, so its lower rounded
        // corners are cut off. The head comes after it and overlaps the collar.
        täytä(p, paita);
        p.drawRoundedRect(QRectF(x - 13, 88, 26, 20), 8, 8);
        täytä(p, tukka);
        p.drawEllipse(QPointF(x, 82), 7, 8);
    };
    katsoja(32, QColor(QStringLiteral("#2874a6")), QColor(QStringLiteral("#4a2c1a")));
    katsoja(68, QColor(QStringLiteral("#b03a2e")), QColor(QStringLiteral("#d4ac0d")));
}

// A table: a wooden top on four legs, seen a little from above.
void pöytä(QPainter& p) {
    pystyliukuma(p, QRectF(0, 0, 100, 70), QColor(QStringLiteral("#f4ecd8")),
                 QColor(QStringLiteral("#e6d8b8")));
    täytä(p, QColor(QStringLiteral("#c8b58f")));
    p.drawRect(QRectF(0, 70, 100, 30));
    täytä(p, QColor(QStringLiteral("#8d5a36")), ääriviiva, 0.5);
    // The back legs are shorter: they stand further away.
    for (const double x : {30.0, 70.0})
        p.drawRect(QRectF(x - 2, 40, 4, 34));
    for (const double x : {18.0, 82.0})
        p.drawRect(QRectF(x - 2.5, 45, 5, 42));
    täytä(p, QColor(QStringLiteral("#b07040")), ääriviiva, 0.6);
    // The front edge is 72 units wide and the back edge 52, which gives the view from above.
    // Painted after the legs, the top hides their upper ends.
    p.drawPolygon(QPolygonF({QPointF(14, 45), QPointF(86, 45), QPointF(76, 33), QPointF(24, 33)}));
    täytä(p, QColor(QStringLiteral("#8d5a36")), ääriviiva, 0.5);
    // The front face of the board has the same width as the front edge, so the two join, and it
    // covers the tops of the front legs.
    p.drawRect(QRectF(14, 45, 72, 5));
}

// A person introducing themselves, with a "HALLO" name tag on the chest. The
// tag says nothing of the verb the picture stands for: a learner writing the
// word beside it would only copy it.
void nimilappu(QPainter& p) {
    pystyliukuma(p, QRectF(0, 0, 100, 100), QColor(QStringLiteral("#d6eaf8")),
                 QColor(QStringLiteral("#aed6f1")));
    // Shoulders and the shirt.
    täytä(p, QColor(QStringLiteral("#2e86c1")), QColor(QStringLiteral("#1b4f72")), 0.6);
    // The shirt is cut off by the lower edge. The neck overlaps its collar, and the face in turn
    // covers the top of the neck, so these three have to stay in this order.
    QPainterPath paita;
    paita.moveTo(12, 100);
    paita.cubicTo(12, 70, 30, 62, 50, 62);
    paita.cubicTo(70, 62, 88, 70, 88, 100);
    paita.closeSubpath();
    p.drawPath(paita);
    täytä(p, iho, QColor(QStringLiteral("#c69c6d")), 0.4);
    p.drawRect(QRectF(45, 54, 10, 10));
    // The face, smiling.
    kasvot(p, QPointF(50, 38), 15, 17, QColor(QStringLiteral("#6e2c00")));
    täytä(p, ääriviiva);
    p.drawEllipse(QPointF(44, 38), 1.6, 1.8);
    p.drawEllipse(QPointF(56, 38), 1.6, 1.8);
    p.setBrush(Qt::NoBrush);
    p.setPen(kynä(ääriviiva, 0.9));
    // From 200 degrees for 140 degrees, that is to 340, evenly on both sides of the lowest point
    // at 270: a smile a little short of a half ellipse.
    p.drawArc(QRectF(43, 40, 14, 10), 200 * 16, 140 * 16);
    // The hand pointing at the name tag.
    täytä(p, iho, QColor(QStringLiteral("#c69c6d")), 0.4);
    p.drawEllipse(QPointF(26, 78), 5, 4);
    // The name tag: a red band with the greeting, a white field with the name.
    p.save();
    // The tag is laid out round its own centre and tilted as a whole, greeting and handwriting
    // included.
    p.translate(58, 80);
    p.rotate(-4);
    täytä(p, QColor(QStringLiteral("#c0392b")), QColor(QStringLiteral("#922b21")), 0.5);
    p.drawRoundedRect(QRectF(-20, -13, 40, 26), 2.5, 2.5);
    teksti(p, QRectF(-20, -12.5, 40, 10), QStringLiteral("HALLO"), Qt::white, 7);
    // The field leaves the upper part of the tag red for the greeting. The name is only a
    // scribble, so HALLO is the one word in the picture.
    täytä(p, Qt::white);
    p.drawRect(QRectF(-18, -2, 36, 13));
    käsiala(p, -14, 13, 6);
    p.restore();
}

// Getting on a bus: a person steps up through its open front door.
void nousu(QPainter& p) {
    pystyliukuma(p, QRectF(0, 0, 100, 70), QColor(QStringLiteral("#85c1e9")),
                 QColor(QStringLiteral("#d6eaf8")));
    p.fillRect(QRectF(0, 70, 100, 30), QColor(QStringLiteral("#aab7b8")));
    // The road covers the lower part of the pavement from y 84. The wheels reach down to 85 and so
    // just touch it.
    p.fillRect(QRectF(0, 84, 100, 16), QColor(QStringLiteral("#566573")));
    // The bus, from the side: body, windows, the open door and wheels.
    täytä(p, QColor(QStringLiteral("#f4d03f")), QColor(QStringLiteral("#9a7d0a")), 0.7);
    p.drawRoundedRect(QRectF(4, 26, 72, 52), 5, 5);
    täytä(p, QColor(QStringLiteral("#aed6f1")), QColor(QStringLiteral("#5d6d7e")), 0.5);
    for (double x : {10.0, 26.0, 42.0})
        p.drawRoundedRect(QRectF(x, 32, 13, 16), 1.5, 1.5);
    // The doorway is a dark rectangle over the yellow body; the narrow pane at its right edge is
    // the open door seen almost from the side.
    täytä(p, QColor(QStringLiteral("#2c3e50")));
    p.drawRect(QRectF(58, 32, 14, 44));
    täytä(p, QColor(QStringLiteral("#aed6f1")), QColor(QStringLiteral("#5d6d7e")), 0.5);
    p.drawRect(QRectF(72, 32, 3, 40));
    täytä(p, QColor(QStringLiteral("#1c1c1c")), QColor(QStringLiteral("#7f8c8d")), 1);
    p.drawEllipse(QPointF(18, 78), 7, 7);
    p.drawEllipse(QPointF(52, 78), 7, 7);
    // The step and the person on it, one foot inside.
    täytä(p, QColor(QStringLiteral("#7f8c8d")));
    p.drawRect(QRectF(57, 74, 16, 3));
    const QColor takki(QStringLiteral("#c0392b"));
    p.setPen(kynä(QColor(QStringLiteral("#34495e")), 3.4));
    // The first leg ends at y 74, the top of the step. The second is bent at (80, 68) and ends at
    // 82, still on the pavement. The coat is painted over the hips afterwards.
    p.drawLine(QPointF(68, 60), QPointF(64, 74));
    p.drawLine(QPointF(72, 60), QPointF(80, 68));
    p.drawLine(QPointF(80, 68), QPointF(80, 82));
    täytä(p, takki, QColor(QStringLiteral("#922b21")), 0.5);
    p.drawRoundedRect(QRectF(66, 40, 11, 22), 3, 3);
    p.setPen(kynä(takki, 3));
    p.drawLine(QPointF(67, 44), QPointF(61, 52));
    täytä(p, iho, QColor(QStringLiteral("#c69c6d")), 0.4);
    p.drawEllipse(QPointF(71, 34), 5, 5.5);
    // The arrow into the bus.
    p.setPen(kynä(QColor(QStringLiteral("#27ae60")), 2.4));
    // The shaft stops at x 84, inside the head, which spans 80 to 86, so its round end stays
    // hidden.
    p.drawLine(QPointF(96, 56), QPointF(84, 56));
    täytä(p, QColor(QStringLiteral("#27ae60")));
    p.drawPolygon(QPolygonF({QPointF(80, 56), QPointF(86, 51.5), QPointF(86, 60.5)}));
}

// A town street between rows of houses, with a zebra crossing and a street lamp.
void katu(QPainter& p) {
    pystyliukuma(p, QRectF(0, 0, 100, 45), QColor(QStringLiteral("#5dade2")),
                 QColor(QStringLiteral("#d6eaf8")));
    p.fillRect(QRectF(0, 45, 100, 55), QColor(QStringLiteral("#bfc9ca")));
    // The houses on both sides, getting smaller toward the middle.
    const QColor värit[] = {QColor(QStringLiteral("#e59866")), QColor(QStringLiteral("#f7dc6f")),
                            QColor(QStringLiteral("#aed6f1")), QColor(QStringLiteral("#d7bde2"))};
    // Side 0 is the left row, with houses at x 0, 10, 20 and 30; side 1 mirrors it at 90, 80, 70
    // and 60. A larger i is closer to the middle and so further away.
    for (int puoli = 0; puoli < 2; ++puoli) {
        for (int i = 0; i < 4; ++i) {
            // The height above y 45 shrinks from 22 to 8.5. The lower edge is always 60 - 2i,
            // whatever l is: the first house stands from 23 to 60, the fourth from 36.5 to 54.
            const double l = 22 - i * 4.5;
            const double x = puoli == 0 ? i * 10.0 : 100 - i * 10.0 - 10;
            const double ylä = 45 - l;
            // Adding the side shifts the colours by one, so houses facing each other differ.
            täytä(p, värit[(i + puoli) % 4], ääriviiva, 0.4);
            p.drawRect(QRectF(x, ylä, 10, l + 15 - i * 2));
            täytä(p, QColor(QStringLiteral("#922b21")));
            p.drawPolygon(QPolygonF(
                {QPointF(x - 0.5, ylä), QPointF(x + 10.5, ylä), QPointF(x + 5, ylä - 6 + i)}));
            täytä(p, QColor(QStringLiteral("#fdfefe")), ääriviiva, 0.3);
            p.drawRect(QRectF(x + 2, ylä + 4, 2.5, 3));
            p.drawRect(QRectF(x + 5.5, ylä + 4, 2.5, 3));
        }
    }
    // Pavements and the road running to the horizon.
    täytä(p, QColor(QStringLiteral("#bfc9ca")));
    p.drawPolygon(QPolygonF({QPointF(40, 52), QPointF(60, 52), QPointF(100, 80), QPointF(100, 100),
                             QPointF(0, 100), QPointF(0, 80)}));
    täytä(p, QColor(QStringLiteral("#566573")));
    // Narrows from 84 units at the bottom to 12 at y 52. It lies on the pavement shape, which must
    // come first.
    p.drawPolygon(QPolygonF({QPointF(44, 52), QPointF(56, 52), QPointF(92, 100), QPointF(8, 100)}));
    // The zebra crossing.
    täytä(p, Qt::white);
    // Seven stripes, 10.5 units apart, from x 17 to 80. Each is 5 wide at its upper edge and 5.2
    // at the lower, a slight widening toward the viewer.
    for (int i = 0; i < 7; ++i) {
        const double x = 17 + i * 10.5;
        p.drawPolygon(QPolygonF(
            {QPointF(x, 82), QPointF(x + 5, 82), QPointF(x + 5.6, 90), QPointF(x + 0.4, 90)}));
    }
    // The centre line ends at y 74, short of the crossing, which begins at 82.
    p.setPen(kynä(Qt::white, 0.6));
    p.drawLine(QPointF(50, 54), QPointF(50, 60));
    p.drawLine(QPointF(50, 64), QPointF(50, 74));
    // A street lamp on the right pavement.
    täytä(p, QColor(QStringLiteral("#34495e")));
    p.drawRect(QRectF(88, 50, 1.6, 40));
    p.drawRect(QRectF(82, 50, 7.6, 1.4));
    täytä(p, QColor(QStringLiteral("#f7dc6f")), QColor(QStringLiteral("#34495e")), 0.4);
    p.drawEllipse(QPointF(82.5, 52.5), 2.2, 1.6);
}

// A town park: lawn, trees, a path with a bench and a fountain.
void puisto(QPainter& p) {
    pystyliukuma(p, QRectF(0, 0, 100, 40), QColor(QStringLiteral("#85c1e9")),
                 QColor(QStringLiteral("#d6eaf8")));
    // Town houses behind the park.
    täytä(p, QColor(QStringLiteral("#bfc9ca")));
    for (const double x : {0.0, 14.0, 60.0, 78.0})
        p.drawRect(QRectF(x, 22, 13, 18));
    // The lawn begins at y 38 while the houses reach 40, so it covers their base and no sky shows
    // between them.
    pystyliukuma(p, QRectF(0, 38, 100, 62), QColor(QStringLiteral("#82e0aa")),
                 QColor(QStringLiteral("#28b463")));
    // The path curving through the lawn.
    täytä(p, QColor(QStringLiteral("#f0d9b5")));
    QPainterPath polku;
    // The two edges are separate curves: 24 units apart at the bottom and 6 at the far end, which
    // makes the path recede.
    polku.moveTo(38, 100);
    polku.cubicTo(40, 80, 62, 66, 56, 40);
    polku.lineTo(62, 40);
    polku.cubicTo(70, 66, 52, 82, 62, 100);
    polku.closeSubpath();
    p.drawPath(polku);
    // Round trees with trunks.
    const auto puu = [&](double x, double y, double r) {
        täytä(p, QColor(QStringLiteral("#6e2c00")));
        p.drawRect(QRectF(x - r * 0.12, y, r * 0.24, r * 1.3));
        täytä(p, QColor(QStringLiteral("#1e8449")), QColor(QStringLiteral("#145a32")), 0.5);
        p.drawEllipse(QPointF(x, y - r * 0.2), r, r * 0.9);
    };
    puu(14, 52, 11);
    puu(86, 50, 12);
    puu(34, 40, 7);
    // The fountain.
    täytä(p, QColor(QStringLiteral("#aab7b8")), QColor(QStringLiteral("#717d7e")), 0.5);
    p.drawEllipse(QRectF(66, 60, 22, 8));
    täytä(p, QColor(QStringLiteral("#5dade2")));
    p.drawEllipse(QRectF(68, 61, 18, 5));
    p.setPen(kynä(QColor(QStringLiteral("#85c1e9")), 1.2));
    p.drawLine(QPointF(77, 63), QPointF(77, 50));
    // An arc from 20 to 160 degrees, evenly placed about the jet at x 77: the water falling to
    // both sides.
    p.drawArc(QRectF(70, 48, 14, 16), 20 * 16, 140 * 16);
    // The bench beside the path.
    täytä(p, QColor(QStringLiteral("#a04000")), ääriviiva, 0.4);
    p.drawRect(QRectF(12, 74, 22, 2.5));
    p.drawRect(QRectF(12, 69, 22, 2.5));
    täytä(p, QColor(QStringLiteral("#2c3e50")));
    p.drawRect(QRectF(13.5, 76.5, 1.5, 6));
    p.drawRect(QRectF(31, 76.5, 1.5, 6));
}

// Ten past eight on an alarm clock standing on a shelf.
void aamukello(QPainter& p) {
    pystyliukuma(p, QRectF(0, 0, 100, 100), QColor(QStringLiteral("#fef9e7")),
                 QColor(QStringLiteral("#f9e79f")));
    täytä(p, QColor(QStringLiteral("#a04000")), ääriviiva, 0.5);
    p.drawRect(QRectF(6, 86, 88, 6));
    // The hands stand at 245 and 60 degrees, as worked out from the hour and minute in kello.
    kello(p, QPointF(50, 50), 30, 8, 10);
}

// The way home: the road leads to a house with lit windows in the evening.
void kotimatka(QPainter& p) {
    pystyliukuma(p, QRectF(0, 0, 100, 52), QColor(QStringLiteral("#5b2c6f")),
                 QColor(QStringLiteral("#f5b041")));
    täytä(p, QColor(QStringLiteral("#f39c12")));
    // The sun reaches down to y 59, but the fields painted by tieJaAuto cover it from 52 on, so it
    // appears to be setting.
    p.drawEllipse(QPointF(80, 50), 9, 9);
    // The house at the end of the road.
    täytä(p, QColor(QStringLiteral("#f0e6d2")), ääriviiva, 0.5);
    p.drawRect(QRectF(38, 32, 24, 20));
    täytä(p, QColor(QStringLiteral("#922b21")), ääriviiva, 0.5);
    p.drawPolygon(QPolygonF({QPointF(35, 33), QPointF(65, 33), QPointF(50, 20)}));
    täytä(p, QColor(QStringLiteral("#f9e79f")), ääriviiva, 0.3);
    p.drawRect(QRectF(41, 37, 6, 5));
    p.drawRect(QRectF(53, 37, 6, 5));
    täytä(p, QColor(QStringLiteral("#6e2c00")));
    // The door spans 47.5 to 52.5 at y 52, where the road is 47 to 53 wide, so the road leads
    // right up to it.
    p.drawRect(QRectF(47.5, 43, 5, 9));
    // Has to be last, since its fields hide the lower part of the sun.
    tieJaAuto(p);
}

using Piirtäjä = std::function<void(QPainter&)>;

// The one table of scenes: drawing by name and the list of names both read it, so a new scene
// needs only its function and a row here. It is built at the first call, which makes it usable
// whatever the order in which other static objects are set up.
const std::map<QString, Piirtäjä>& näkymät() {
    static const std::map<QString, Piirtäjä> taulu = {
        {QStringLiteral("letter"), kirje},       {QStringLiteral("trip"), matka},
        {QStringLiteral("meal"), ateria},        {QStringLiteral("sleep"), uni},
        {QStringLiteral("wake-up"), herätys},    {QStringLiteral("match"), ottelu},
        {QStringLiteral("table"), pöytä},        {QStringLiteral("name-tag"), nimilappu},
        {QStringLiteral("boarding"), nousu},     {QStringLiteral("street"), katu},
        {QStringLiteral("park"), puisto},        {QStringLiteral("clock"), aamukello},
        {QStringLiteral("homeward"), kotimatka},
    };
    return taulu;
}

} // namespace

const QStringList& näkymälajit() {
    // Filled once, in the sorted order of the map and not in the order of its rows, so it starts
    // with "boarding" and "clock".
    static const QStringList lajit = [] {
        QStringList l;
        for (const auto& [laji, piirtäjä] : näkymät())
            l << laji;
        return l;
    }();
    return lajit;
}

// An unknown name returns false before the painter is touched. Otherwise the save and restore undo
// the scale, hints, pen, brush and font that the scene leaves behind.
bool piirräNäkymä(QPainter& p, const QString& laji, QSize koko) {
    const auto it = näkymät().find(laji);
    if (it == näkymät().end()) return false;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Width and height are scaled apart: at 300 x 150 one unit is 3 pixels across and 1.5 down, so
    // circles turn into ellipses unless the picture is square.
    p.scale(koko.width() / 100.0, koko.height() / 100.0);
    it->second(p);
    p.restore();
    return true;
}

namespace {

// A paint device that draws nothing and keeps the texts written on it.
class Tekstinkeräin : public QPaintEngine {
  public:
    // Claims every feature, so that QPainter passes the drawing on as it is instead of emulating
    // parts of it.
    Tekstinkeräin() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // Must be true, or the painter would not become active and no text would arrive.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    // Adds one entry for each text item, in the order in which they are drawn.
    void drawTextItem(const QPointF&, const QTextItem& t) override { tekstit << t.text(); }
    Type type() const override { return QPaintEngine::User; }

    QStringList tekstit;
};

// The device that joins QPainter to the collector. It has no pixels, yet must report believable
// measures, because font sizes and layout are worked out from them.
class Tekstilaite : public QPaintDevice {
  public:
    QPaintEngine* paintEngine() const override { return &keräin; }
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            // Agrees with the 240 x 240 size used by näkymänTekstit. At 96 dots per inch, 240
            // pixels are 63.5 mm, rounded to 64 below.
            return 240;
        case PdmWidthMM:
        case PdmHeightMM:
            return 64;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The ratio multiplied by Qt's fixed scale factor; for a ratio of 1 that is the factor
            // itself.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

    // Mutable because paintEngine is const but has to hand out a pointer through which the engine
    // can be changed.
    mutable Tekstinkeräin keräin;
};

const QString kEmojifontti = QStringLiteral("Noto Color Emoji");

} // namespace

// Runs the real scene on the collecting device, so the list cannot drift from what is drawn:
// "match" gives "2:1". An unknown name gives an empty list, just like a scene without any text.
QStringList näkymänTekstit(const QString& laji) {
    Tekstilaite laite;
    {
        // The inner block ends the painter before the texts are read and before the device it
        // paints on is destroyed.
        QPainter p(&laite);
        if (!piirräNäkymä(p, laji, QSize(240, 240))) return {};
    }
    return laite.keräin.tekstit;
}

QString emojifontinNimi() {
    return kEmojifontti;
}

bool emojifonttiAsennettu() {
    // Asked beforehand because Qt quietly replaces a missing font with another one instead of
    // failing.
    return QFontDatabase::families().contains(kEmojifontti);
}

// Returns false, with the painter unchanged, when the text is empty, the font is not installed or
// the glyph has no size. The caller can then draw something else in its place.
bool piirräEmoji(QPainter& p, const QString& emoji, QSize koko) {
    if (emoji.isEmpty() || !emojifonttiAsennettu()) return false;
    // The font draws the emoji form of a character without the variation
    // selector, and measures nothing with it.
    QString merkit = emoji;
    merkit.remove(QChar(0xFE0F));
    QFont f(kEmojifontti);
    // The colour font holds bitmaps of one size; drawing at that size and
    // scaling the painter keeps every glyph sharp enough and whole.
    f.setPixelSize(109);
    const QFontMetricsF m(f);
    const QRectF ala = m.boundingRect(merkit);
    // Also keeps the divisions below from dividing by zero.
    if (ala.width() <= 0 || ala.height() <= 0) return false;
    const double reuna = 0.12;
    // A margin of 12 percent on each side leaves 76 percent of the picture. In 200 x 100, a glyph
    // 130 wide in a font 125 high allows 152 / 130 = 1.17 across and 76 / 125 = 0.61 down; the
    // smaller is used for both directions, so the emoji is never distorted.
    const double mittakaava = std::min(koko.width() * (1 - 2 * reuna) / ala.width(),
                                       koko.height() * (1 - 2 * reuna) / m.height());
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Moves the origin to the middle of the picture before scaling, so the glyph stays centred at
    // any scale.
    p.translate(koko.width() / 2.0, koko.height() / 2.0);
    p.scale(mittakaava, mittakaava);
    p.setFont(f);
    p.setPen(Qt::black);
    // The box is centred on the origin and twice as large as the measured text, so centring has
    // room to spare and the glyph does not depend on an exact fit.
    p.drawText(QRectF(-ala.width(), -m.height(), 2 * ala.width(), 2 * m.height()), Qt::AlignCenter,
               merkit);
    p.restore();
    return true;
}

} // namespace builder
