#pragma once
// The events by which the learner works the program's windows.
#include <QEvent>

namespace platform {

// A key, a mouse button, a pointer move or the wheel.
inline bool isLearnerInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace platform
