#pragma once
// Stand-ins for the two picture controls the windows use: a picture box that
// keeps its own drawing and an image control that only shows a picture.
// Sizes in twips are the widget's pixels times 15.
#include "platform/twips.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

namespace platform {

class PictureBox : public QWidget {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent = nullptr);

    // 1 twips, 3 pixels, 0 a scale of the box's own (see setUserScale).
    std::int16_t ScaleMode = 1;
    bool AutoRedraw = true;
    bool AutoSize = false;
    // The inner size in the scale unit.
    double ScaleWidth() const;
    double ScaleHeight() const;
    void setUserScale(double w, double h) { omaLeveys_ = w, omaKorkeus_ = h; }

    std::int32_t Width() const { return pixelsToTwips(width()); }
    std::int32_t Height() const { return pixelsToTwips(height()); }
    // Sets the size in twips (rounded down to whole pixels).
    void setSizeTwips(std::int32_t w, std::int32_t h);

    // The persistent drawing surface, always the box's size; what the box shows.
    QImage& Image();
    // The box's picture; setting it also makes it the drawing (see setImage).
    const QImage& Picture() const { return kuva_; }
    void setPicture(const QImage& kuva);
    // Picture := Image, so the drawing persists. An opaque drawing of the
    // box's size already is that picture over the box's colour: the picture
    // shares it (a later drawing copies it first) instead of a copy of it
    // being filled and drawn over.
    void pictureFromImage();
    // Clears the picture and the drawing.
    void clearPicture();
    // The drawing becomes the given one: shared, not copied, when it has the
    // box's size; otherwise drawn onto the box's colour from the top left.
    void setImage(const QImage& kuva);

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    QImage kuva_;
    QImage pinta_;
    double omaLeveys_ = 0;
    double omaKorkeus_ = 0;
};

class ImageBox : public QWidget {
    Q_OBJECT
  public:
    explicit ImageBox(QWidget* parent = nullptr);

    // Off: the control takes its picture's size. On: the picture fills the control.
    bool Stretch = false;

    std::int32_t Width() const { return pixelsToTwips(width()); }
    std::int32_t Height() const { return pixelsToTwips(height()); }
    void setSizeTwips(std::int32_t w, std::int32_t h);

    const QImage& Picture() const { return kuva_; }
    void setPicture(const QImage& kuva);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QImage kuva_;
};

} // namespace platform
