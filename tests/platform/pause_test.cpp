// The pause that shows the screen: it repaints, lets no input or timer run,
// and keeps the input for afterwards; the test pause only moves the clock.
// Also the Caps Lock query, which has no keyboard to ask here.
#include "platform/caps_lock.h"
#include "platform/pause.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace platform;

namespace {

class Watched : public QWidget {
  public:
    int paints = 0;
    int keys = 0;
    int presses = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class PauseTest : public ::testing::Test {
  protected:
    Watched window;
    ManualClock clock;
    std::vector<std::int32_t> sleeps;

    void SetUp() override {
        window.resize(100, 80);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }

    void postInput() {
        QCoreApplication::postEvent(
            &window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
        QCoreApplication::postEvent(
            &window, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    }
};

} // namespace

TEST_F(PauseTest, RepaintsButTakesNoInputAndNoTimerUntilTheTimeIsUp) {
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    int paintsDuringPause = -1;
    RepaintingPause pause(clock, [&](std::int32_t ms) {
        // While the program waits the user types and clicks.
        if (sleeps.empty()) {
            postInput();
            paintsDuringPause = window.paints;
        }
        sleeps.push_back(ms);
        clock.advance(ms);
    });
    const int paintsBefore = window.paints;
    window.update();
    pause.wait(50);

    EXPECT_GT(paintsDuringPause, paintsBefore) << "the change was painted before the wait";
    EXPECT_EQ(sleeps, (std::vector<std::int32_t>{20, 20, 10}));
    EXPECT_EQ(clock.monotonicMs(), 50);
    EXPECT_EQ(window.keys, 0);
    EXPECT_EQ(window.presses, 0);
    EXPECT_FALSE(timerRan);

    // The input waits for the event loop, as typed-ahead keys do.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.keys, 1);
    EXPECT_EQ(window.presses, 1);
    EXPECT_TRUE(timerRan);
}

TEST_F(PauseTest, NoTimeToWaitOnlyRepaints) {
    for (std::int32_t ms : {0, -5}) {
        sleeps.clear();
        RepaintingPause pause(clock, [&](std::int32_t s) { sleeps.push_back(s); });
        const int before = window.paints;
        window.update();
        pause.wait(ms);
        EXPECT_TRUE(sleeps.empty()) << ms;
        EXPECT_GT(window.paints, before) << ms;
    }
}

TEST_F(PauseTest, VirtualPauseMovesTheClockAndRecordsTheWaits) {
    {
        VirtualPause pause(clock);
        pauseFor(500);
        pauseFor(3000);
        EXPECT_EQ(pause.waits, (std::vector<std::int32_t>{500, 3000}));
        EXPECT_EQ(clock.monotonicMs(), 3500);
    }
    // Gone with its owner: the real pause is back (a dangling one would fail here).
    pauseFor(0);
    EXPECT_EQ(clock.monotonicMs(), 3500);
}

TEST(CapsLock, OffWithoutAKeyboardToAskAndAsInstalledInTests) {
    EXPECT_FALSE(capsLockOn()) << "the offscreen platform has no X server";
    {
        FixedCapsLock caps(true);
        EXPECT_TRUE(capsLockOn());
        caps.on = false;
        EXPECT_FALSE(capsLockOn());
    }
    EXPECT_FALSE(capsLockOn());
}
