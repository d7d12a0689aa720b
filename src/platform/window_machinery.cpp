#include "platform/window_machinery.h"

#include "platform/caps_lock.h"
#include "platform/drag.h"
#include "platform/pause.h"
#include "platform/popup_menu.h"

#include <QApplication>

namespace platform {

void resetWindowMachinery() {
    setPause(nullptr);
    setCapsLockService(nullptr);
    setPopupPresenter(nullptr);
    // The drag manager lives under the widget application; without one no
    // drag can have begun.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) dragManager().reset();
}

} // namespace platform
