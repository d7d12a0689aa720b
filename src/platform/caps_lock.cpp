#include "platform/caps_lock.h"

#include <QGuiApplication>

#ifdef OPSARO_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace platform {
namespace {

class X11CapsLock : public CapsLockService {
  public:
    bool capsLockOn() override {
#if defined(OPSARO_HAVE_XCB) && QT_CONFIG(xcb)
        // Asked over the toolkit's own connection to the X server. Xlib is not
        // used: its macros (None, Status, KeyPress, …) would reach the files
        // compiled in the same batch as this one.
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* yhteys = x11 ? x11->connection() : nullptr;
        if (!yhteys || xcb_connection_has_error(yhteys)) return false;
        const xcb_screen_t* näyttö = xcb_setup_roots_iterator(xcb_get_setup(yhteys)).data;
        if (!näyttö) return false;
        // The keyboard's modifier state, as the pointer query reports it: the
        // Lock modifier is what Caps Lock locks, whichever light shows it.
        const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> tila(
            xcb_query_pointer_reply(yhteys, xcb_query_pointer(yhteys, näyttö->root), nullptr),
            &std::free);
        return tila && (tila->mask & XCB_MOD_MASK_LOCK) != 0;
#else
        return false;
#endif
    }
};

X11CapsLock x11CapsLock;
CapsLockService* installedCapsLock = nullptr;

} // namespace

bool capsLockOn() {
    return (installedCapsLock ? *installedCapsLock : x11CapsLock).capsLockOn();
}

void setCapsLockService(CapsLockService* service) {
    installedCapsLock = service;
}

} // namespace platform
