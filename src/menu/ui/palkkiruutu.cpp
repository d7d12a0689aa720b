/*
 * Gives a window its two bar picture boxes and turns their mouse events into calls of the bar
 * input. Palkkilomakeikkuna makes both boxes as children of the window, and each box keeps its
 * name and a reference to the host. A mouse event is passed on with that name, the host, plain
 * numbers for buttons and modifiers, and the position within the box.
 */
#include "menu/ui/palkkiruutu.h"

#include "menu/palkkisyote.h"
#include "menu/ui/tyokaluvihje.h"
#include "platform/colors.h"
#include "platform/keys.h"

#include <QMouseEvent>

namespace menu::ui {

// The values are bits that add up: left and right held together give 1 | 2 = 3. No button gives 0,
// and buttons other than these three are left out.
int Hiiren_napit(Qt::MouseButtons napit) {
    int n = 0;
    if (napit & Qt::LeftButton) n |= 1;
    if (napit & Qt::RightButton) n |= 2;
    if (napit & Qt::MiddleButton) n |= 4;
    return n;
}

Palkkiruutu::Palkkiruutu(QWidget& ikkuna, Palkkilomake& lomake, const QString& nimi)
    : platform::PictureBox(&ikkuna), lomake_(lomake), nimi_(nimi) {
    setObjectName(nimi);
    ScaleMode = 3;
    AutoRedraw = true;
    // Hover texts follow the pointer without a button held.
    setMouseTracking(true);
    Aseta_taustaväri(0);
}

void Palkkiruutu::Sijoita(const QRect& alue) {
    setGeometry(alue);
}

void Palkkiruutu::Aseta_vihje(const QString& teksti) {
    Työkaluvihje().setToolText(this, teksti);
}

// Red is in the lowest byte, so 0x000000FF is red and 0x00FF0000 is blue.
void Palkkiruutu::Aseta_taustaväri(std::int32_t väri) {
    QPalette p = palette();
    p.setColor(QPalette::Window, platform::colorFromBgr(static_cast<std::uint32_t>(väri)));
    setPalette(p);
}

// The handlers copy what they pass: a command may unload the window and with
// it this box.
void Palkkiruutu::mousePressEvent(QMouseEvent* e) {
    const QString nimi = nimi_;
    Palkki_MouseDown(nimi, lomake_, Hiiren_napit(e->button()), platform::shiftBits(e->modifiers()),
                     e->position().x(), e->position().y());
}

void Palkkiruutu::mouseReleaseEvent(QMouseEvent* e) {
    const QString nimi = nimi_;
    Palkki_MouseUp(nimi, lomake_, Hiiren_napit(e->button()), platform::shiftBits(e->modifiers()),
                   e->position().x(), e->position().y());
}

// A move passes all the buttons held, 0 when there are none, whereas press and release pass the
// one button that changed.
void Palkkiruutu::mouseMoveEvent(QMouseEvent* e) {
    const QString nimi = nimi_;
    Palkki_MouseMove(nimi, lomake_, Hiiren_napit(e->buttons()), platform::shiftBits(e->modifiers()),
                     e->position().x(), e->position().y(), e->globalPosition().toPoint());
}

// The host is still under construction here, so the boxes may only store the reference to it, not
// call it.
Palkkilomakeikkuna::Palkkilomakeikkuna(QWidget& ikkuna)
    : ikkuna_(ikkuna), palkki_(new Palkkiruutu(ikkuna, *this, menu::picPalkki_nimi)),
      otsikko_(new Palkkiruutu(ikkuna, *this, menu::picCaptionBar_nimi)) {}

QSize Palkkilomakeikkuna::Koko() const {
    return ikkuna_.size();
}

} // namespace menu::ui
