/*
 * Draws the frame strip into an image the size of the window and lays real button boxes over the
 * drawn buttons. The parts must be set before the first drawing, which uses the background and
 * close button unchecked. Mouse events of the boxes come through the event filter, which redraws
 * the strip with the new looks and then closes the window or calls the print hook.
 */
#include "media/ui/kehysikkuna.h"

#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace media::ui {

namespace {

using platform::twips;

} // namespace

Kehysikkuna::Kehysikkuna(QWidget* parent, Qt::WindowFlags liput) : QWidget(parent, liput) {}

int Kehysikkuna::Leveys() const {
    return width() * twips;
}

int Kehysikkuna::Korkeus() const {
    return height() * twips;
}

void Kehysikkuna::Aseta_kehyksen_osat(platform::ImageBox* tausta, platform::PictureBox* sulje,
                                      platform::PictureBox* tulosta) {
    tausta_ = tausta;
    sulje_ = sulje;
    tulosta_ = tulosta;
    sulje_->installEventFilter(this);
    if (tulosta_) tulosta_->installEventFilter(this);
}

void Kehysikkuna::Piirrä_kehys(const Kehyksen_napit& napit) {
    // A window without area keeps its former drawing and layout.
    if (width() <= 0 || height() <= 0) return;
    piirros_ = QImage(size(), QImage::Format_RGB32);
    kehys_ = Piirrä_ikkunan_kehys(piirros_, Anna_kehyskuvat(), napit);
    // A button box takes the drawn button's place and shows the drawing under it.
    const QRect nappi = kehys_.Sulje.adjusted(0, 5, 0, 0);
    // Only the top edge moves, so a button 20 pixels high gets a box 15 high that shows the same
    // part of the drawing.
    sulje_->setGeometry(nappi);
    sulje_->setPicture(piirros_.copy(nappi));
    if (tulosta_) {
        if (!kehys_.Tulosta.isEmpty()) {
            const QRect t = kehys_.Tulosta.adjusted(0, 5, 0, 0);
            tulosta_->setGeometry(t);
            tulosta_->setPicture(piirros_.copy(t));
            tulosta_->show();
        } else {
            tulosta_->hide();
        }
    }
    // The height is converted from pixels to twips; the width stays as it was.
    tausta_->setSizeTwips(tausta_->Width(), kehys_.Yläreuna * twips);
    update();
}

void Kehysikkuna::Vain_näytettäväksi(platform::RichTextView& t) {
    t.setEditMode(2);
    t.setCaretVisible(false);
    t.setFrameShape(QFrame::NoFrame);
    t.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Zeroing the key through the reference is what cancels it.
    t.events.keyDown = [](int& näppäin, int&) { näppäin = 0; };
    t.events.keyPress = [](int& merkki) { merkki = 0; };
}

void Kehysikkuna::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, piirros_);
}

bool Kehysikkuna::eventFilter(QObject* kohde, QEvent* e) {
    const bool painettu = e->type() == QEvent::MouseButtonPress;
    const bool vapautettu = e->type() == QEvent::MouseButtonRelease;
    if (!painettu && !vapautettu) return false;
    if (kohde != sulje_ && (!tulosta_ || kohde != tulosta_)) return false;
    // The resting looks are asked for at each event, so a press changes just this copy and the
    // release needs no stored state.
    Kehyksen_napit napit = Napit();
    const bool sulkee = kohde == sulje_;
    // A print button the window does not offer takes the press and does nothing.
    if (!sulkee && napit.Tulosta == Napin_tila::Ei_piirretä) return true;
    if (painettu) {
        (sulkee ? napit.Sulje : napit.Tulosta) = Napin_tila::Painettu;
        Piirrä_kehys(napit);
        return true;
    }
    const QPoint kohta = static_cast<QMouseEvent*>(e)->position().toPoint();
    // The resting looks return before the position is tested, so a button let go outside itself
    // does not stay pressed.
    Piirrä_kehys(napit);
    // Only a release over the button runs it.
    QWidget* nappi = static_cast<QWidget*>(kohde);
    if (!Vapautus_napin_päällä(kohta, nappi->size())) return true;
    if (sulkee)
        close();
    else
        Tulostusnappi_vapautettu();
    return true;
}

} // namespace media::ui
