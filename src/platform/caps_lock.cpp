#include "platform/caps_lock.h"

#include <QGuiApplication>

#ifdef OPSARO_HAVE_X11
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>
#endif

namespace platform {
namespace {

class X11CapsLock : public CapsLockService {
  public:
    bool capsLockOn() override {
#if defined(OPSARO_HAVE_X11) && QT_CONFIG(xcb)
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        Display* display = x11 ? x11->display() : nullptr;
        if (!display) return false;
        // The locked Lock modifier is what Caps Lock toggles, whichever light shows it.
        XkbStateRec state{};
        if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return false;
        return (state.locked_mods & LockMask) != 0;
#else
        return false;
#endif
    }
};

X11CapsLock x11CapsLock;
CapsLockService* installed = nullptr;

} // namespace

bool capsLockOn() {
    return (installed ? *installed : x11CapsLock).capsLockOn();
}

void setCapsLockService(CapsLockService* service) {
    installed = service;
}

} // namespace platform
