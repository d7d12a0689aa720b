/*
 * Paints the pictures of a hit device in code, at whatever pixel size the caller asks for. One
 * entry function picks a painting routine by a kind string and reports whether it knew the kind.
 * The device and selector are laid out in design units that one helper scales to the target size,
 * while pen widths, corner radii and small insets stay in pixels. The selector and its mask share
 * one outline, so they must be painted at the same size to match.
 */
#include "builder/hit_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>

namespace builder {
namespace {

// The device is drawn in a design space of 800 x 600, the selector in 316 x 144.
QRectF alue(QSize koko, double leveys, double korkeus, double x, double y, double w, double h) {
    // Width and height scale separately, so another aspect ratio stretches the layout. At 400 x
    // 300 both factors are 0.5 for the device, and its bezel (88, 100, 615, 198) becomes (44, 50,
    // 307.5, 99).
    const double sx = koko.width() / leveys;
    const double sy = koko.height() / korkeus;
    return QRectF(x * sx, y * sy, w * sx, h * sy);
}

void kirjoita(QPainter& p, const QRectF& r, const QString& t, const QColor& c, double korkeus) {
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // The size is cut to whole pixels and held at 6 or more, as Qt needs a pixel size above zero.
    f.setPixelSize(std::max(6, static_cast<int>(korkeus)));
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, t);
}

void laite(QPainter& p, QSize koko) {
    // Sizes without a place go through this too: a(0, 0, 0, 36).height() is a letter height scaled
    // with the picture.
    const auto a = [&](double x, double y, double w, double h) {
        return alue(koko, 800, 600, x, y, w, h);
    };
    QLinearGradient g(0, 0, 0, koko.height());
    g.setColorAt(0, QColor(QStringLiteral("#1f4e5f")));
    g.setColorAt(1, QColor(QStringLiteral("#0d2a35")));
    p.fillRect(QRect(QPoint(0, 0), koko), g);
    // The bezel of the strip.
    p.setPen(QPen(QColor(QStringLiteral("#9fb8c2")), 3));
    p.setBrush(QColor(QStringLiteral("#5c7f8c")));
    p.drawRoundedRect(a(88, 100, 615, 198), 12, 12);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // The white window leaves 14 units of bezel at the left and right and 15 above and below.
    p.drawRect(a(102, 115, 587, 168));
    kirjoita(p, a(0, 30, 800, 50), QStringLiteral("OSUMA"), QColor(QStringLiteral("#e0ffff")),
             a(0, 0, 0, 36).height());
    // The board of the word labels.
    p.setBrush(QColor(QStringLiteral("#102f3a")));
    // Set again because kirjoita leaves its text colour as the pen; the groove below is outlined
    // with this pen as well.
    p.setPen(QPen(QColor(QStringLiteral("#3f6f80")), 2));
    p.drawRoundedRect(a(50, 300, 700, 100), 10, 10);
    // The speed groove with its minus and plus buttons.
    p.setBrush(QColor(QStringLiteral("#07161c")));
    p.drawRoundedRect(a(217, 421, 355, 14), 6, 6);
    kirjoita(p, a(217, 448, 355, 20), QStringLiteral("hitaammin        nopeus        nopeammin"),
             QColor(QStringLiteral("#9fb8c2")), a(0, 0, 0, 13).height());
    for (const QRectF& r : {a(185, 415, 26, 27), a(577, 415, 28, 27)}) {
        p.setBrush(QColor(QStringLiteral("#c0392b")));
        p.setPen(QPen(QColor(QStringLiteral("#ecf0f1")), 2));
        // Drawn one pixel inside, so the outer half of the 2-pixel outline stays within the
        // button's rectangle.
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    }
    kirjoita(p, a(185, 413, 26, 27), QStringLiteral("\u2013"), Qt::white, a(0, 0, 0, 24).height());
    kirjoita(p, a(577, 413, 28, 27), QStringLiteral("+"), Qt::white, a(0, 0, 0, 24).height());
}

// Both the selector and its mask take their outline from here; a change of shape must be made here
// to keep them in step.
QPainterPath valitsimenMuoto(QSize koko) {
    QPainterPath polku;
    polku.addRoundedRect(alue(koko, 316, 144, 6, 6, 304, 132), 18, 18);
    return polku;
}

void valitsin(QPainter& p, QSize koko, bool painettu) {
    const auto a = [&](double x, double y, double w, double h) {
        return alue(koko, 316, 144, x, y, w, h);
    };
    // White stays see-through: the mask lets the device show there.
    p.fillRect(QRect(QPoint(0, 0), koko), Qt::white);
    p.setPen(QPen(QColor(QStringLiteral("#e0ffff")), 2));
    p.setBrush(QColor(QStringLiteral("#173e4c")));
    p.drawPath(valitsimenMuoto(koko));
    const QColor pinta(painettu ? QStringLiteral("#7b1f1f") : QStringLiteral("#c0392b"));
    const QRectF kuuntelu = a(43, 29, 110, 102);
    const QRectF lukeminen = a(160, 29, 116, 102);
    for (const QRectF& r : {kuuntelu, lukeminen}) {
        p.setBrush(pinta);
        p.setPen(QPen(QColor(painettu ? QStringLiteral("#ffd24a") : QStringLiteral("#ecf0f1")), 2));
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 10, 10);
    }
    // The pressed look moves icon and caption 2 pixels right and down. Added to all four edges, it
    // shifts a rectangle without resizing it: at 316 x 144 the headphones' box stays 54 x 46 and
    // goes from (71, 43) to (73, 45).
    const double siirto = painettu ? 2 : 0;
    // Headphones: a band and two ear pieces.
    const QRectF k = kuuntelu.adjusted(28 + siirto, 14 + siirto, -28 + siirto, -42 + siirto);
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree from three o'clock, so this is the upper half;
    // the ear pieces hang from its ends at mid-height.
    p.drawArc(k, 0, 180 * 16);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(k.left() - 2, k.center().y(), 8, k.height() / 2));
    p.drawRect(QRectF(k.right() - 6, k.center().y(), 8, k.height() / 2));
    kirjoita(p, kuuntelu.adjusted(siirto, 56 + siirto, siirto, siirto), QStringLiteral("Kuuntele"),
             Qt::white, a(0, 0, 0, 18).height());
    // An open book: two pages.
    const QRectF b = lukeminen.adjusted(30 + siirto, 16 + siirto, -30 + siirto, -44 + siirto);
    p.setPen(QPen(QColor(QStringLiteral("#173e4c")), 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(b.left(), b.top(), b.width() / 2, b.height()));
    p.drawRect(QRectF(b.center().x(), b.top(), b.width() / 2, b.height()));
    kirjoita(p, lukeminen.adjusted(siirto, 56 + siirto, siirto, siirto), QStringLiteral("Lue"),
             Qt::white, a(0, 0, 0, 18).height());
}

void maski(QPainter& p, QSize koko) {
    // Smoothing would leave grey pixels along the edge; the mask must hold black and white only.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(QPoint(0, 0), koko), Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(valitsimenMuoto(koko));
}

void nuppi(QPainter& p, QSize koko) {
    QLinearGradient g(0, 0, koko.width(), 0);
    g.setColorAt(0, QColor(QStringLiteral("#ecf0f1")));
    g.setColorAt(1, QColor(QStringLiteral("#7f8c8d")));
    p.fillRect(QRect(QPoint(0, 0), koko), g);
    p.setPen(QPen(QColor(QStringLiteral("#2c3e50")), 1));
    for (int i = 1; i <= 3; ++i) {
        // Grip lines at the quarters, multiplied before the whole-number division: a width of 20
        // gives 5, 10 and 15.
        const int x = koko.width() * i / 4;
        p.drawLine(x, koko.height() / 5, x, koko.height() * 4 / 5);
    }
}

} // namespace

// An unknown kind paints nothing and returns false. The pressed state matters to the selector
// alone. Save and restore give the caller back its pen, brush, font and render hints.
bool piirräOsumalaite(QPainter& p, const QString& laji, QSize koko, bool painettu) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    bool piirretty = true;
    if (laji == QLatin1String("hit-device"))
        laite(p, koko);
    else if (laji == QLatin1String("hit-selector"))
        valitsin(p, koko, painettu);
    else if (laji == QLatin1String("hit-selector-mask"))
        maski(p, koko);
    else if (laji == QLatin1String("hit-knob"))
        nuppi(p, koko);
    else
        piirretty = false;
    p.restore();
    return piirretty;
}

} // namespace builder
