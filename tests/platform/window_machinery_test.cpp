// The whole program's reset puts the shared window machinery back: services
// a test left installed go, and a drag left running ends with its grab.
#include "ohjelma/kytkennat.h"
#include "platform/caps_lock.h"
#include "platform/drag.h"
#include "platform/pause.h"
#include "platform/popup_menu.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

using namespace platform;

namespace {

// Stand-ins installed by hand, with no destructor that uninstalls them.
struct CountingPause : Pause {
    int waits = 0;
    void wait(std::int32_t) override { ++waits; }
};
struct CapsOn : CapsLockService {
    bool capsLockOn() override { return true; }
};
struct NoChoice : PopupPresenter {
    PopupEntry* choose(PopupMenu&, QPoint) override { return nullptr; }
};

} // namespace

TEST(WindowMachineryReset, LeftoverServicesAndADragInProgressGo) {
    CountingPause pause;
    CapsOn caps;
    NoChoice presenter;
    setPause(&pause);
    setCapsLockService(&caps);
    setPopupPresenter(&presenter);

    QWidget window;
    window.resize(200, 100);
    auto* source = new QWidget(&window);
    source->setGeometry(10, 10, 50, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    dragManager().begin(source);
    ASSERT_TRUE(dragManager().dragging());
    ASSERT_TRUE(capsLockOn());

    startup::Nollaa_koko_ohjelma();

    pauseFor(0);
    EXPECT_EQ(pause.waits, 0) << "the repainting pause is back";
    EXPECT_FALSE(capsLockOn()) << "no keyboard to ask on the offscreen platform";
    EXPECT_NE(&popupPresenter(), &presenter);
    EXPECT_FALSE(dragManager().dragging());
    EXPECT_EQ(dragManager().outline(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}
