// Where the pointer rests, as the program's windows saw it: it follows the
// pointer from window to window, and is lost off them and with a window hidden
// under it.
#include "platform/pointer.h"
#include "platform/pointer_environment.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QCursor>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QtGlobal>

#include <optional>

namespace {

// The pointer moved, and its events handled until the windows have told what
// is awaited of them (at once offscreen; a display server answers later).
void moveTo(QPoint global, std::optional<QPoint> awaited) {
    QCursor::setPos(global);
    (void)QTest::qWaitFor([&] { return platform::pointerOverWindows() == awaited; }, 1000);
}

} // namespace

TEST(PointerOverWindows, FollowsThePointerOverTheProgramsWindowsAndLosesItOffThem) {
    platform::followPointer();
    // The pointer starts off the windows, wherever an earlier test left it.
    QCursor::setPos(2000, 2000);
    QCoreApplication::processEvents();
    QWidget a, b;
    a.setGeometry(100, 100, 200, 150);
    b.setGeometry(400, 100, 200, 150);
    a.show();
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    moveTo(QPoint(2000, 2000), std::nullopt);
    EXPECT_EQ(platform::pointerOverWindows(), std::nullopt);

    struct Step {
        const char* what;
        QPoint to;
        std::optional<QPoint> seen;
    };
    const Step steps[] = {
        {"into the first window", {150, 160}, QPoint(150, 160)},
        {"within it", {180, 170}, QPoint(180, 170)},
        {"straight into the second", {450, 120}, QPoint(450, 120)},
        {"off every window", {900, 600}, std::nullopt},
        {"back into the first", {120, 110}, QPoint(120, 110)},
    };
    for (const Step& s : steps) {
        moveTo(s.to, s.seen);
        EXPECT_EQ(platform::pointerOverWindows(), s.seen) << s.what;
    }

    // The window under a resting pointer goes: the pointer is over none of ours.
    a.hide();
    (void)QTest::qWaitFor([] { return !platform::pointerOverWindows(); }, 1000);
    EXPECT_EQ(platform::pointerOverWindows(), std::nullopt);
    // Another window leaving does not take the pointer from the one it is in.
    moveTo(QPoint(500, 200), QPoint(500, 200));
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    a.hide();
    EXPECT_EQ(platform::pointerOverWindows(), QPoint(500, 200));
}

// The animated pointers are shown still unless the environment already says
// how to show them; a program started from this one gets the user's choice.
TEST(StillPointers, AreChosenUnlessTheEnvironmentHasChosen) {
    const QByteArray aiempi = qgetenv("XCURSOR_ANIM");
    const bool oli = qEnvironmentVariableIsSet("XCURSOR_ANIM");
    struct Tapaus {
        std::optional<QByteArray> ennen;
        QByteArray jälkeen;
    };
    for (const Tapaus& t : {Tapaus{std::nullopt, "0"}, Tapaus{QByteArray("1"), "1"},
                            Tapaus{QByteArray("true"), "true"}, Tapaus{QByteArray(""), ""}}) {
        if (t.ennen)
            qputenv("XCURSOR_ANIM", *t.ennen);
        else
            qunsetenv("XCURSOR_ANIM");
        platform::showPointersStill();
        EXPECT_TRUE(qEnvironmentVariableIsSet("XCURSOR_ANIM"));
        EXPECT_EQ(qgetenv("XCURSOR_ANIM"), t.jälkeen) << (t.ennen ? t.ennen->constData() : "unset");
        const QProcessEnvironment lapselle = platform::environmentForStartedPrograms();
        EXPECT_EQ(lapselle.contains(QStringLiteral("XCURSOR_ANIM")), t.ennen.has_value());
        if (t.ennen) {
            EXPECT_EQ(lapselle.value(QStringLiteral("XCURSOR_ANIM")).toUtf8(), *t.ennen);
        }
    }
    if (oli)
        qputenv("XCURSOR_ANIM", aiempi);
    else
        qunsetenv("XCURSOR_ANIM");
}
