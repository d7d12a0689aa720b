/*
 * Shows one of three pictures as a button and turns mouse, key and focus events into calls on the
 * owner's callbacks. Mouse presses and releases and the Space and Enter keys all go through press
 * and release, where the command behaviour is applied. State changes go through setState, which
 * keeps state_ within 1 to 3 for the picture lookups. No member is used after an owner callback
 * except in release, where a guarded pointer first shows that the button still exists.
 */
#include "platform/picture_button.h"

#include "platform/keys.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace platform {
namespace {

// Takes one button or a set of them: left and middle held together give 1 | 4 = 5.
int buttonCode(Qt::MouseButtons b) {
    int out = 0;
    if (b & Qt::LeftButton) out |= 1;
    if (b & Qt::RightButton) out |= 2;
    if (b & Qt::MiddleButton) out |= 4;
    return out;
}

// Keeps the result within 1 to 3, so that state - 1 is a valid index into pictures_; a state of 7
// becomes 3.
int normalised(int state) {
    return state == PictureButton::statePressed || state == PictureButton::stateNormal
               ? state
               : PictureButton::stateDisabled;
}

} // namespace

PictureButton::PictureButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::setPicture(int state, const QImage& picture) {
    pictures_[std::size_t(normalised(state) - 1)] = picture;
    // Setting the shown state again applies the auto size and repaints; a picture for another
    // state changes nothing on screen.
    if (normalised(state) == state_) setState(state_);
}

QImage PictureButton::picture(int state) const {
    return pictures_[std::size_t(normalised(state) - 1)];
}

const QImage& PictureButton::shown() const {
    return pictures_[std::size_t(state_ - 1)];
}

void PictureButton::setState(int state) {
    state_ = normalised(state);
    // With no picture for the state the button keeps its last size instead of shrinking to
    // nothing.
    if (autoSize && !shown().isNull()) resize(shown().size());
    update();
}

void PictureButton::setBorder(bool on) {
    if (border_ == on) return;
    border_ = on;
    update();
}

bool PictureButton::inside(int x, int y) const {
    return x >= 0 && y >= 0 && x <= width() * kTwipsPerPixel && y <= height() * kTwipsPerPixel;
}

void PictureButton::press(int button, int shift, int x, int y) {
    if (behaviour == Behaviour::Command && button == 1) setState(statePressed);
    if (mouseDown) mouseDown(button, shift, x, y);
}

void PictureButton::release(int button, int shift, int x, int y) {
    QPointer<PictureButton> self(this);
    if (behaviour == Behaviour::Command && button == 1) {
        setState(stateNormal);
        // A copy: the command may close the window and the button with it.
        const std::function<void()> run = command;
        if (inside(x, y) && run) run();
    }
    // The guard is empty if the command destroyed the button; mouseUp is then a member of a dead
    // object and must not be read.
    if (self && mouseUp) mouseUp(button, shift, x, y);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!shown().isNull()) p.drawImage(0, 0, shown());
    if (border_) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        // The pen draws one pixel beyond the rectangle's size, so a 40 by 20 button needs a 39 by
        // 19 rectangle to keep its right and bottom edges visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureButton::mousePressEvent(QMouseEvent* e) {
    const QPoint t = e->position().toPoint() * kTwipsPerPixel;
    press(buttonCode(e->button()), shiftBits(e->modifiers()), t.x(), t.y());
}

void PictureButton::mouseMoveEvent(QMouseEvent* e) {
    const QPoint t = e->position().toPoint() * kTwipsPerPixel;
    // A move has no button of its own, so the set of held buttons is passed, unlike in press and
    // release.
    if (mouseMove) mouseMove(buttonCode(e->buttons()), shiftBits(e->modifiers()), t.x(), t.y());
}

void PictureButton::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint t = e->position().toPoint() * kTwipsPerPixel;
    release(buttonCode(e->button()), shiftBits(e->modifiers()), t.x(), t.y());
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click is a press like the first.
    mousePressEvent(e);
}

void PictureButton::keyPressEvent(QKeyEvent* e) {
    const int vk = virtualKeyCode(*e);
    if (vk != vkSpace && vk != vkReturn) {
        QWidget::keyPressEvent(e);
        return;
    }
    keyHeld_ = vk;
    press(1, 0, 0, 0);
}

void PictureButton::keyReleaseEvent(QKeyEvent* e) {
    const int vk = virtualKeyCode(*e);
    if (vk != vkSpace && vk != vkReturn) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    // A held key repeats its press only; and a key pressed elsewhere (Enter
    // that moved the focus here) releases nothing.
    if (e->isAutoRepeat() || keyHeld_ != vk) return;
    // Cleared before release, whose command may destroy the button.
    keyHeld_ = 0;
    release(1, 0, 0, 0);
}

void PictureButton::focusInEvent(QFocusEvent*) {
    setBorder(true);
    if (gotFocus) gotFocus();
}

void PictureButton::focusOutEvent(QFocusEvent*) {
    // Forgetting the key here means that letting it go after the focus has left does not run the
    // command.
    keyHeld_ = 0;
    setBorder(false);
    if (behaviour == Behaviour::Command) setState(stateNormal);
    if (lostFocus) lostFocus();
}

} // namespace platform
