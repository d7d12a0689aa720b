// Work that waits for the learner and the display to be quiet: held back by
// keys, pointer and windows shown, run once after the quiet, dropped with
// its context, and free to end that context itself.
#include "platform/when_quiet.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

using namespace platform;

namespace {

// Checks when runWhenQuiet lets its work run, with real widgets and a running event loop. One test
// keeps up each kind of activity and then stops it; the other ends the context before the work and
// from inside it. Both count the runs and go on waiting after the first, so a second would show.
constexpr int kQuietMs = 400;

struct Activity {
    const char* name;
    std::function<void(QWidget&)> act;
};

} // namespace

TEST(WhenQuiet, WorkWaitsWhileTheLearnerOrADisplayIsBusyThenRunsOnce) {
    QWidget window;
    window.resize(200, 100);
    auto* edit = new QLineEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();

    const Activity activities[] = {
        {"keys", [edit](QWidget&) { QTest::keyClick(edit, Qt::Key_A); }},
        {"clicks", [](QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"a window shown",
         [](QWidget&) {
             auto other = std::make_unique<QWidget>();
             other->resize(50, 50);
             other->show();
             (void)QTest::qWaitForWindowExposed(other.get());
         }},
    };
    for (const Activity& a : activities) {
        SCOPED_TRACE(a.name);
        QObject context;
        int runs = 0;
        runWhenQuiet(context, kQuietMs, [&runs] { ++runs; });
        QElapsedTimer busy;
        busy.start();
        QElapsedTimer sinceLast;
        // The activity lasts 800 ms, twice the quiet time, so work that ignored it would come due
        // at about 400 ms and stop the test inside the loop.
        while (busy.elapsed() < 2 * kQuietMs) {
            a.act(window);
            // Restarted after each act, so in the end it measures from the last activity.
            sinceLast.start();
            QTest::qWait(20);
            ASSERT_EQ(runs, 0) << "ran " << busy.elapsed() << " ms into the activity";
        }
        EXPECT_TRUE(QTest::qWaitFor([&runs] { return runs > 0; }, 5000));
        EXPECT_GE(sinceLast.elapsed(), kQuietMs - 20) << "ran before the quiet had lasted";
        QTest::qWait(kQuietMs + 100);
        EXPECT_EQ(runs, 1);
    }
}

TEST(WhenQuiet, WorkIsDroppedWithItsContextAndMayEndItself) {
    int runs = 0;
    {
        QObject context;
        // Even a wait of 0 must not run the work inside the call: the context is gone before
        // events are next handled.
        runWhenQuiet(context, 0, [&runs] { ++runs; });
    }
    QTest::qWait(100);
    EXPECT_EQ(runs, 0) << "its context went first";

    auto* context = new QObject;
    // Turns null when the context is destroyed, so the wait below never touches the deleted
    // object.
    QPointer<QObject> seen(context);
    runWhenQuiet(*context, 0, [&runs, context] {
        ++runs;
        delete context;
    });
    EXPECT_TRUE(QTest::qWaitFor([&seen] { return seen.isNull(); }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
}
