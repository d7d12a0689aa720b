#include "platform/pointer.h"

#include <QApplication>

namespace platform {

void setMousePointer(int code) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (code == kPointerHourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
}

} // namespace platform
