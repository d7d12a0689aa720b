/*
 * Draws pictures in two widgets. The picture box holds both a picture and a drawing surface, and
 * only the surface is painted: setters change or replace it, then ask for a repaint. The image
 * control has no surface and draws its picture afresh at each paint. Both rely on QImage sharing
 * its pixels until one holder writes to them.
 */
#include "platform/kuvakontrollit.h"

#include <QPainter>

namespace platform {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // The drawing surface is opaque and always the box's size, so the paint
    // covers every pixel: nothing needs clearing under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// In any mode but 1 and 3 this is the width given to setUserScale, 0 until it is called; resizing
// the box does not change it.
double PictureBox::ScaleWidth() const {
    if (ScaleMode == 1) return pixelsToTwips(width());
    if (ScaleMode == 3) return width();
    return omaLeveys_;
}

double PictureBox::ScaleHeight() const {
    if (ScaleMode == 1) return pixelsToTwips(height());
    if (ScaleMode == 3) return height();
    return omaKorkeus_;
}

void PictureBox::setSizeTwips(std::int32_t w, std::int32_t h) {
    resize(std::max(0, twipsToPixels(w)), std::max(0, twipsToPixels(h)));
}

// Returns the surface itself, so callers draw straight into it. After a size change the old
// drawing is kept from the top left: growing from 100 to 120 pixels wide adds a 20-pixel strip in
// the window colour, while shrinking cuts the edge off for good. A box with no area yields a null
// image, which callers must check for.
QImage& PictureBox::Image() {
    if (pinta_.size() != size()) {
        QImage uusi(size(), QImage::Format_RGB32);
        if (!uusi.isNull()) {
            uusi.fill(palette().color(QPalette::Window));
            QPainter p(&uusi);
            if (!pinta_.isNull()) p.drawImage(0, 0, pinta_);
        }
        pinta_ = uusi;
    }
    return pinta_;
}

void PictureBox::setPicture(const QImage& kuva) {
    kuva_ = kuva;
    // Resizing comes first so that setImage can find the sizes equal and share the picture.
    if (AutoSize && !kuva.isNull()) resize(kuva.size());
    // Passes the member, not the argument, which may be the surface itself: filling the surface
    // then detaches it from kuva_ instead of wiping the source.
    setImage(kuva_);
}

void PictureBox::pictureFromImage() {
    const QImage& pinta = Image();
    if (pinta.isNull() || pinta.format() != QImage::Format_RGB32) {
        setPicture(pinta);
        return;
    }
    kuva_ = pinta;
    update();
}

void PictureBox::clearPicture() {
    kuva_ = QImage();
    if (!pinta_.isNull()) {
        // A surface shared with a picture kept elsewhere is not copied only
        // to be painted over: the box takes memory of its own.
        if (!pinta_.isDetached() && pinta_.colorCount() == 0) {
            QImage oma(pinta_.size(), pinta_.format());
            // A fresh image starts with default scale and resolution, and fill sets only pixels,
            // so these are carried over by hand.
            oma.setDevicePixelRatio(pinta_.devicePixelRatio());
            oma.setDotsPerMeterX(pinta_.dotsPerMeterX());
            oma.setDotsPerMeterY(pinta_.dotsPerMeterY());
            pinta_ = std::move(oma);
        }
        pinta_.fill(palette().color(QPalette::Window));
    }
    update();
}

void PictureBox::setImage(const QImage& kuva) {
    // The format must match too: a picture with transparency has to be drawn over the box's colour
    // to keep the surface opaque.
    if (kuva.size() == size() && kuva.format() == QImage::Format_RGB32) {
        pinta_ = kuva;
    } else {
        QImage& pinta = Image();
        if (!pinta.isNull()) {
            pinta.fill(palette().color(QPalette::Window));
            QPainter p(&pinta);
            p.drawImage(0, 0, kuva);
        }
    }
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Image());
}

void PictureBox::resizeEvent(QResizeEvent*) {
    Image();
}

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {}

void ImageBox::setSizeTwips(std::int32_t w, std::int32_t h) {
    resize(std::max(0, twipsToPixels(w)), std::max(0, twipsToPixels(h)));
}

void ImageBox::setPicture(const QImage& kuva) {
    kuva_ = kuva;
    // A null picture leaves the size as it was, and the control then paints nothing.
    if (!Stretch && !kuva_.isNull()) resize(kuva_.size());
    update();
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (kuva_.isNull()) return;
    QPainter p(this);
    if (Stretch)
        p.drawImage(rect(), kuva_);
    else
        p.drawImage(0, 0, kuva_);
}

} // namespace platform
