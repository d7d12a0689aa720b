#pragma once
// A picture box used as a button. It shows the owner's picture for its state
// (1 pressed, 2 normal, 3 disabled; the state is a picture only and does not
// enable or disable the button), draws a single border while it has the
// focus, and turns Space and Enter pressed and released on it into a left
// press and a left release at (0, 0).
// With the command behaviour a left press shows the pressed picture; a left
// release shows the normal picture and then runs the command when the
// release lies inside (0 <= x <= width and 0 <= y <= height, in twips); and
// losing the focus shows the normal picture. With the plain behaviour the
// owner does all of that from the mouse events.
#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

namespace platform {

class PictureButton : public QWidget {
    Q_OBJECT
  public:
    enum State { statePressed = 1, stateNormal = 2, stateDisabled = 3 };
    enum class Behaviour { Command, Plain };

    explicit PictureButton(QWidget* parent = nullptr);

    Behaviour behaviour = Behaviour::Command;
    // The control's Tag text, free for the owner.
    QString tag;
    // On: the button takes the size of the picture it shows.
    bool autoSize = false;

    void setPicture(int state, const QImage& picture);
    QImage picture(int state) const;
    // Shows the picture of a state; any value but 1 and 2 shows state 3.
    void setState(int state);
    int state() const { return state_; }

    // The single border (the toolkit's BorderStyle 1). Focus sets and clears
    // it; the owner may too.
    bool border() const { return border_; }
    void setBorder(bool on);

    // Buttons 1 left, 2 right, 4 middle; shift bits 1 Shift, 2 Ctrl, 4 Alt;
    // x and y in twips of the button.
    std::function<void(int button, int shift, int x, int y)> mouseDown;
    std::function<void(int button, int shift, int x, int y)> mouseMove;
    std::function<void(int button, int shift, int x, int y)> mouseUp;
    std::function<void()> gotFocus;
    std::function<void()> lostFocus;
    // The command behaviour's action on a release inside.
    std::function<void()> command;

    // What a left press and release at a point in twips do; keys and timers
    // that press the button call these too.
    void press(int button, int shift, int x, int y);
    void release(int button, int shift, int x, int y);
    bool inside(int x, int y) const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    const QImage& shown() const;
    std::array<QImage, 3> pictures_;
    int state_ = stateNormal;
    bool border_ = false;
    int keyHeld_ = 0; // the virtual key pressed on this button, 0 none
};

} // namespace platform
