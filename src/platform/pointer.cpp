#include "platform/pointer.h"
#include "platform/pointer_environment.h"

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QString>
#include <QWindow>
#include <QtGlobal>

namespace platform {

void setMousePointer(int code) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (code == kPointerHourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
}

namespace {
const char* const kAnimation = "XCURSOR_ANIM";
bool stillChosenHere = false;
} // namespace

void showPointersStill() {
    // Read by the pointer library when the first pointer is loaded.
    if (qEnvironmentVariableIsSet(kAnimation)) return;
    qputenv(kAnimation, "0");
    stillChosenHere = true;
}

QProcessEnvironment environmentForStartedPrograms() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (stillChosenHere && env.value(QString::fromLatin1(kAnimation)) == QLatin1String("0"))
        env.remove(QString::fromLatin1(kAnimation));
    return env;
}

namespace {

// Notes the pointer from the events the program's native windows receive:
// every move over a window reaches the window itself, whatever its widgets
// track, and a window shown under a resting pointer is entered.
class PointerWatch : public QObject {
  public:
    using QObject::QObject;

    std::optional<QPoint> position() const {
        if (!window_) return std::nullopt;
        return position_;
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWindowType()) return false;
        auto* w = static_cast<QWindow*>(o);
        switch (e->type()) {
        case QEvent::Enter:
            seen(w, static_cast<QEnterEvent*>(e)->globalPosition().toPoint());
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            seen(w, static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            // Another window entered meanwhile keeps the pointer.
            if (w == window_) window_ = nullptr;
            break;
        default:
            break;
        }
        return false;
    }

  private:
    void seen(QWindow* w, QPoint global) {
        window_ = w;
        position_ = global;
    }

    QPointer<QWindow> window_;
    QPoint position_;
};

// Under the application, and gone with it. What it holds mirrors the pointer
// outside, so a reset of the program leaves it.
QPointer<PointerWatch> theWatch;

PointerWatch* watch() {
    auto* app = QCoreApplication::instance();
    if (!app) return nullptr;
    if (!theWatch) {
        theWatch = new PointerWatch(app);
        app->installEventFilter(theWatch);
    }
    return theWatch;
}

} // namespace

std::optional<QPoint> pointerOverWindows() {
    const PointerWatch* w = watch();
    return w ? w->position() : std::nullopt;
}

void followPointer() {
    watch();
}

} // namespace platform
