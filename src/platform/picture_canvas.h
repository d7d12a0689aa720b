#pragma once
// A picture box that is drawn on: lines, boxes, text and pictures go onto its
// persistent image in the box's scale (twips, pixels or its own scale), as
// the toolkit's picture box with AutoRedraw on did. The box paints from that
// image, so the drawing stays across hiding, showing and resizing; Cls
// clears it back to the background colour and the box's picture.
// Bit-block copies between images, in pixels, are here too.
#include "platform/kuvakontrollit.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

namespace platform {

class PictureCanvas : public PictureBox {
    Q_OBJECT
  public:
    explicit PictureCanvas(QWidget* parent = nullptr);

    QColor ForeColor = Qt::black;
    QColor FillColor = Qt::black;
    // 0 solid, 1 transparent: the inside of boxes drawn with an outline.
    int FillStyle = 1;
    // Pen width in pixels.
    int DrawWidth = 1;
    // Off: printed text gets the background colour behind it.
    bool FontTransparent = true;
    // Where the next text is printed and the last line ended, in the scale unit.
    double CurrentX = 0;
    double CurrentY = 0;

    QColor BackColor() const;
    // A new background colour erases the drawing, as Cls does.
    void setBackColor(const QColor& colour);
    // Clears the drawing to the background colour and the box's picture, and
    // puts the current point at the top left corner.
    void Cls();

    // A line from (x1, y1) to (x2, y2), both ends included, in the given colour
    // (the fore colour when invalid); the current point moves to its end.
    void Line(double x1, double y1, double x2, double y2, const QColor& colour = QColor());
    // A box with the corners (x1, y1) and (x2, y2), both included: outlined in
    // the colour (the fore colour when invalid) and filled with the fill colour
    // when FillStyle is 0; or, filled, wholly in the colour.
    void Box(double x1, double y1, double x2, double y2, const QColor& colour = QColor(),
             bool filled = false);
    // Prints the text with its top left corner at the current point, in the
    // box's font and fore colour. Then the current point goes to the start of
    // the next line, or just after the text when newLine is off.
    void Print(const QString& text, bool newLine = true);
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    // Draws a picture with its top left corner at (x, y), stretched to the
    // width and height given (its own size where they are negative).
    void PaintPicture(const QImage& picture, double x, double y, double w = -1, double h = -1);
    // Repaints the box from its image at once.
    void Refresh();

    // A point or a length of the scale unit in pixels of the box.
    QPointF toPixels(double x, double y) const;
    double xPixels(double x) const;
    double yPixels(double y) const;

  private:
    double xFactor() const;
    double yFactor() const;
};

// Raster operations of bit-block copies.
enum class RasterOp {
    Copy,  // the source replaces the target
    Paint, // source OR target
    And,   // source AND target
};

// Copies the source rectangle onto the target rectangle, in pixels, stretched
// without smoothing when the sizes differ; parts outside either image are
// left out.
void copyBits(QImage& target, const QRect& to, const QImage& source, const QRect& from,
              RasterOp op = RasterOp::Copy);

} // namespace platform
