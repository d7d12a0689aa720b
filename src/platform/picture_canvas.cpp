/*
 * Draws lines, boxes, text and pictures into the box's stored image, and copies pixel blocks
 * between images. The drawing methods turn scale units into pixels with factors worked out afresh
 * from the current widget size and scale, so a change of either affects later drawing and not what
 * is already in the image. A null image skips the painting, but the current point still moves as
 * if it had been drawn. Each painter ends before update asks for the repaint that shows the
 * result.
 */
#include "platform/picture_canvas.h"

#include "platform/twips.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace platform {
namespace {

// Orders the corners and includes both pixels: (5, 7) and (2, 3) give a rectangle at (2, 3), 4
// wide and 5 high. Floor, unlike a plain cast, sends -0.5 to -1, so pixels left of or above the
// origin do not fold onto pixel 0.
QRect spanned(QPointF a, QPointF b) {
    const QPoint p(int(std::floor(a.x())), int(std::floor(a.y())));
    const QPoint q(int(std::floor(b.x())), int(std::floor(b.y())));
    return QRect(QPoint(std::min(p.x(), q.x()), std::min(p.y(), q.y())),
                 QPoint(std::max(p.x(), q.x()), std::max(p.y(), q.y())));
}

} // namespace

PictureCanvas::PictureCanvas(QWidget* parent) : PictureBox(parent) {}

// Pixels per scale unit: a box 200 pixels wide with a scale width of 100 gives 2. Without a usable
// size or scale it falls back to the twip ratio or to 1, so the result is above zero and TextWidth
// can divide by it.
double PictureCanvas::xFactor() const {
    const double w = ScaleWidth();
    if (w > 0 && width() > 0) return width() / w;
    return ScaleMode == 1 ? 1.0 / kTwipsPerPixel : 1.0;
}

double PictureCanvas::yFactor() const {
    const double h = ScaleHeight();
    if (h > 0 && height() > 0) return height() / h;
    return ScaleMode == 1 ? 1.0 / kTwipsPerPixel : 1.0;
}

double PictureCanvas::xPixels(double x) const {
    return x * xFactor();
}

double PictureCanvas::yPixels(double y) const {
    return y * yFactor();
}

QPointF PictureCanvas::toPixels(double x, double y) const {
    return {xPixels(x), yPixels(y)};
}

QColor PictureCanvas::BackColor() const {
    return palette().color(QPalette::Window);
}

void PictureCanvas::setBackColor(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    // After the palette change, because Cls fills with the colour that BackColor reads from the
    // palette.
    Cls();
}

void PictureCanvas::Cls() {
    QImage& image = Image();
    if (!image.isNull()) {
        image.fill(BackColor());
        if (!Picture().isNull()) {
            QPainter p(&image);
            p.drawImage(0, 0, Picture());
        }
    }
    CurrentX = 0;
    CurrentY = 0;
    update();
}

void PictureCanvas::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
    QImage& image = Image();
    if (!image.isNull()) {
        QPainter p(&image);
        // The square cap carries the stroke over the end point, which a flat cap would leave out.
        p.setPen(
            QPen(colour.isValid() ? colour : ForeColor, DrawWidth, Qt::SolidLine, Qt::SquareCap));
        const QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
        p.drawLine(QPointF(std::floor(a.x()), std::floor(a.y())),
                   QPointF(std::floor(b.x()), std::floor(b.y())));
    }
    CurrentX = x2;
    CurrentY = y2;
    update();
}

void PictureCanvas::Box(double x1, double y1, double x2, double y2, const QColor& colour,
                        bool filled) {
    QImage& image = Image();
    const QColor edge = colour.isValid() ? colour : ForeColor;
    if (!image.isNull()) {
        const QRect r = spanned(toPixels(x1, y1), toPixels(x2, y2));
        QPainter p(&image);
        if (filled) {
            p.fillRect(r, edge);
        } else {
            // The inside is filled first so that the outline stays on top of it.
            if (FillStyle == 0) p.fillRect(r, FillColor);
            p.setPen(QPen(edge, DrawWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            // A 1-pixel pen's rectangle covers one pixel more than its size.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    CurrentX = x2;
    CurrentY = y2;
    update();
}

// Measured in pixels and divided back into scale units: 30 pixels at a factor of 2 are 15 units,
// which Print can add to CurrentX.
double PictureCanvas::TextWidth(const QString& text) const {
    return QFontMetricsF(font()).horizontalAdvance(text) / xFactor();
}

double PictureCanvas::TextHeight(const QString&) const {
    return QFontMetricsF(font()).height() / yFactor();
}

void PictureCanvas::Print(const QString& text, bool newLine) {
    QImage& image = Image();
    const QFontMetricsF fm(font());
    if (!image.isNull()) {
        const QPointF at = toPixels(CurrentX, CurrentY);
        QPainter p(&image);
        p.setFont(font());
        // The background goes down before the text, or it would cover it.
        if (!FontTransparent)
            p.fillRect(QRectF(at, QSizeF(fm.horizontalAdvance(text), fm.height())), BackColor());
        p.setPen(ForeColor);
        // Qt places text by its baseline, so the ascent is added to put the top of the text at the
        // current point.
        p.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
    }
    if (newLine) {
        CurrentX = 0;
        CurrentY += TextHeight(text);
    } else {
        CurrentX += TextWidth(text);
    }
    update();
}

void PictureCanvas::PaintPicture(const QImage& picture, double x, double y, double w, double h) {
    QImage& image = Image();
    if (!image.isNull() && !picture.isNull()) {
        const QPointF at = toPixels(x, y);
        // A negative size means the picture's own size in pixels, which is not scaled; other sizes
        // are in scale units and are converted.
        const double pw = w < 0 ? picture.width() : xPixels(w);
        const double ph = h < 0 ? picture.height() : yPixels(h);
        QPainter p(&image);
        p.drawImage(QRectF(at, QSizeF(pw, ph)), picture);
    }
    update();
}

void PictureCanvas::Refresh() {
    repaint();
}

void copyBits(QImage& target, const QRect& to, const QImage& source, const QRect& from,
              RasterOp op) {
    if (target.isNull() || source.isNull() || to.isEmpty() || from.isEmpty()) return;
    QPainter p(&target);
    switch (op) {
    case RasterOp::Copy:
        // Source mode replaces the target's alpha too, where the painter's default mode would
        // blend a translucent source.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        break;
    case RasterOp::Paint:
        // The operations work bit by bit on the colour channels: 0xF0 and 0x3C give 0xFC here and
        // 0x30 with And.
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    case RasterOp::And:
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    }
    p.drawImage(to, source, from);
}

} // namespace platform
