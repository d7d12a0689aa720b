// The picture button: state pictures, the focus frame, press and release by
// mouse and keys, and the command only for a release inside.
#include "platform/picture_button.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

using namespace platform;

namespace {

// The default size equals the geometry given to the button in SetUp, so a state picture covers the
// whole button and one sampled pixel tells which picture is shown.
QImage filled(QColor c, QSize size = QSize(60, 25)) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Fixture with one button that has a solid colour per state: red pressed, green normal, grey
// disabled. Its three callbacks append to one log, so a test compares a single list and checks the
// order of calls as well as their number. Tests that send several rounds of input clear the log
// between them.
class PictureButtonTest : public ::testing::Test {
  protected:
    // Declared before the two children because their initialisers take its address. As their
    // parent it also deletes them, so no test has to, and one deleted earlier takes itself off the
    // parent's list.
    QWidget window;
    PictureButton* button = new PictureButton(&window);
    // A second place for the focus to go, so that tests can take it away from the button without
    // leaving the window.
    QWidget* other = new QWidget(&window);
    std::vector<std::string> log;

    void SetUp() override {
        window.resize(200, 100);
        button->setGeometry(10, 10, 60, 25);
        other->setGeometry(100, 10, 60, 25);
        other->setFocusPolicy(Qt::StrongFocus);
        button->setPicture(PictureButton::statePressed, filled(Qt::red));
        button->setPicture(PictureButton::stateNormal, filled(Qt::green));
        button->setPicture(PictureButton::stateDisabled, filled(Qt::gray));
        button->setState(PictureButton::stateNormal);
        button->command = [this] { log.push_back("command"); };
        // The state is read inside the callback, not after it, so the logged text proves that the
        // button changed its state before it reported the press. "down 1 0 30,30 state 1" is the
        // left button at pixel (2,2), each coordinate times 15, with the pressed picture already
        // set.
        button->mouseDown = [this](int b, int s, int x, int y) {
            log.push_back("down " + std::to_string(b) + " " + std::to_string(s) + " " +
                          std::to_string(x) + "," + std::to_string(y) + " state " +
                          std::to_string(button->state()));
        };
        button->mouseUp = [this](int b, int s, int x, int y) {
            log.push_back("up " + std::to_string(b) + " " + std::to_string(s) + " " +
                          std::to_string(x) + "," + std::to_string(y) + " state " +
                          std::to_string(button->state()));
        };
        window.show();
        window.activateWindow();
        // Focus events reach a widget only in the active window, so the wait must come before
        // setFocus. If it fails, the test body is not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        button->setFocus();
    }

    // Renders the button and samples the middle of its 60 x 25 pixels, well away from the focus
    // frame, which is drawn at the edge.
    QColor shownColour() { return button->grab().toImage().pixelColor(30, 12); }
};

} // namespace

TEST_F(PictureButtonTest, MouseReleaseRunsTheCommandOnlyInside) {
    struct Case {
        const char* what;
        Qt::MouseButton button;
        QPoint release; // pixels of the button
        std::vector<std::string> log;
    };
    // The release point decides whether the command runs, and both far edges count as inside:
    // (60,25) is one pixel beyond the last one, (59,24), and still runs it, while x = 61 or x = -1
    // does not. Coordinates are reported times 15 even outside, so 61 gives 915 and -1 gives -15.
    // The right button reports down and up but neither changes the state nor runs the command.
    const std::vector<Case> cases = {
        {"inside",
         Qt::LeftButton,
         {5, 5},
         {"down 1 0 30,30 state 1", "command", "up 1 0 75,75 state 2"}},
        {"on the far edge",
         Qt::LeftButton,
         {60, 25},
         {"down 1 0 30,30 state 1", "command", "up 1 0 900,375 state 2"}},
        {"just past it",
         Qt::LeftButton,
         {61, 10},
         {"down 1 0 30,30 state 1", "up 1 0 915,150 state 2"}},
        {"left of it",
         Qt::LeftButton,
         {-1, 10},
         {"down 1 0 30,30 state 1", "up 1 0 -15,150 state 2"}},
        {"right button",
         Qt::RightButton,
         {5, 5},
         {"down 2 0 30,30 state 2", "up 2 0 75,75 state 2"}},
    };
    for (const Case& c : cases) {
        log.clear();
        QTest::mousePress(button, c.button, Qt::NoModifier, QPoint(2, 2));
        // The event is sent to the button itself, even for a point outside it, as happens when a
        // pressed widget holds the mouse.
        QTest::mouseRelease(button, c.button, Qt::NoModifier, c.release);
        EXPECT_EQ(log, c.log) << c.what;
        // The normal state must come back also when the release was outside and no command ran.
        EXPECT_EQ(button->state(), PictureButton::stateNormal) << c.what;
    }
}

TEST_F(PictureButtonTest, PicturesFollowTheStateAndTheFocusDrawsAFrame) {
    EXPECT_EQ(shownColour(), QColor(Qt::green));
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(shownColour(), QColor(Qt::red));
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    button->setState(7); // any other value shows the disabled picture
    EXPECT_EQ(button->state(), PictureButton::stateDisabled);
    EXPECT_EQ(shownColour(), QColor(Qt::gray));
    EXPECT_TRUE(button->isEnabled()) << "the state is a picture only";

    button->setState(PictureButton::stateNormal);
    EXPECT_TRUE(button->border());
    // The corner pixel belongs to the frame while the button has the focus. Once the focus has
    // gone, the same pixel shows the picture's green again.
    EXPECT_EQ(button->grab().toImage().pixelColor(0, 0), QColor(Qt::black));
    other->setFocus();
    EXPECT_FALSE(button->border());
    EXPECT_EQ(button->grab().toImage().pixelColor(0, 0), QColor(Qt::green));
}

// A key acts as mouse button 1 at 0,0. That point counts as inside, so the release runs the
// command between the down and up reports, just as a mouse release does.
TEST_F(PictureButtonTest, SpaceAndEnterPressWhileDownAndReleaseAtTheOrigin) {
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        log.clear();
        QTest::keyPress(button, key);
        EXPECT_EQ(button->state(), PictureButton::statePressed) << key;
        EXPECT_EQ(shownColour(), QColor(Qt::red)) << key;
        QTest::keyRelease(button, key);
        EXPECT_EQ(log, (std::vector<std::string>{"down 1 0 0,0 state 1", "command",
                                                 "up 1 0 0,0 state 2"}))
            << key;
    }
    log.clear();
    // Other keys must not reach the callbacks at all, neither on the press nor on the release.
    QTest::keyClick(button, Qt::Key_A);
    EXPECT_TRUE(log.empty());
}

TEST_F(PictureButtonTest, HeldKeyRepeatsThePressButReleasesOnce) {
    QTest::keyPress(button, Qt::Key_Return);
    for (int i = 0; i < 3; ++i) {
        // What a held key sends: a repeated release and press.
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), true);
        // The last constructor argument marks the event as auto-repeat. Such a release must be
        // ignored: if it counted, the three rounds and the real release would run the command four
        // times instead of once.
        QCoreApplication::sendEvent(button, &up);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(button, &down);
    }
    EXPECT_EQ(button->state(), PictureButton::statePressed);
    QTest::keyRelease(button, Qt::Key_Return);
    EXPECT_EQ(std::count(log.begin(), log.end(), "command"), 1);
}

TEST_F(PictureButtonTest, KeyReleasedHereButPressedElsewhereDoesNothing) {
    // Enter in another control moved the focus to the button before its release.
    QTest::keyRelease(button, Qt::Key_Return);
    // The release must be of the same key that made the press. Here Space is down and Return comes
    // up, so only the press is logged and the button stays pressed.
    QTest::keyPress(button, Qt::Key_Space);
    QTest::keyRelease(button, Qt::Key_Return);
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 0 0,0 state 1"}));
}

TEST_F(PictureButtonTest, LosingTheFocusWhilePressedShowsTheNormalPicture) {
    QTest::keyPress(button, Qt::Key_Space);
    // Losing the focus ends the press: the picture goes back to normal and the held key is
    // forgotten. That is why the later release of Space, with the focus back on the button, does
    // not run the command.
    other->setFocus();
    EXPECT_EQ(button->state(), PictureButton::stateNormal);
    EXPECT_FALSE(button->border());
    // The key comes up in the other control: the button runs nothing.
    button->setFocus();
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(std::count(log.begin(), log.end(), "command"), 0);
}

TEST_F(PictureButtonTest, PlainBehaviourLeavesTheLooksToTheOwner) {
    button->behaviour = PictureButton::Behaviour::Plain;
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::keyClick(button, Qt::Key_Space);
    // With Plain, each press and release is still reported but the state stays 2 throughout, and
    // no command runs, though every release is inside.
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 0 30,30 state 2", "up 1 0 30,30 state 2",
                                             "down 1 0 0,0 state 2", "up 1 0 0,0 state 2"}));
    other->setFocus();
    // The owner's own choice of picture has to survive both losing and gaining the focus, where
    // the default behaviour would return to the normal picture.
    button->setState(PictureButton::statePressed);
    button->setFocus();
    other->setFocus();
    EXPECT_EQ(button->state(), PictureButton::statePressed) << "focus changes the frame only";
}

TEST_F(PictureButtonTest, DisabledButtonTakesNoMouse) {
    // Unlike the disabled state, which only picks a picture, this is the widget's own flag, and Qt
    // then withholds mouse events from it.
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(log.empty());
}

TEST_F(PictureButtonTest, CommandMayCloseTheButton) {
    QPointer<PictureButton> guard(button);
    // The button is destroyed while its release is still being handled. The up report normally
    // follows the command, and its callback reads the button's state, so nothing of the button may
    // be used once the command has returned. The guard turns null when the button is gone.
    button->command = [this] { delete button; };
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(guard.isNull());
}

TEST_F(PictureButtonTest, AutoSizeTakesThePicturesSize) {
    button->autoSize = true;
    // The button starts at 60 x 25, so the width of 65 can only come from the new picture, which
    // is the one of the current state.
    button->setPicture(PictureButton::stateNormal, filled(Qt::blue, QSize(65, 25)));
    EXPECT_EQ(button->size(), QSize(65, 25));
}
