#pragma once
// What a window has put on the screen (its backing store, as the display
// shows it) against the window drawn afresh: a part left unrepainted after a
// change shows as a difference.
#include "platform/richtext_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Empty when the screen shows the window as it now is; else the bounds of
// the pixels that differ.
inline std::string näytön_ero(QWidget& w) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QImage näytöllä =
        w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage uusi = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (näytöllä.size() != uusi.size()) return "the size differs";
    QRect ero;
    for (int y = 0; y < uusi.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(näytöllä.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(uusi.constScanLine(y));
        for (int x = 0; x < uusi.width(); ++x)
            if (a[x] != b[x]) ero |= QRect(x, y, 1, 1);
    }
    if (ero.isEmpty()) return {};
    return QStringLiteral("differs in (%1,%2) %3x%4")
        .arg(ero.left())
        .arg(ero.top())
        .arg(ero.width())
        .arg(ero.height())
        .toStdString();
}

// Whether the text control draws a caret when it has the focus: the control
// drawn focused and drawn without the focus differ then. Its window is shown
// and made active for that.
inline bool Kohdistin_näkyy(platform::RichTextView& t) {
    QWidget* ikkuna = t.window();
    ikkuna->show();
    QApplication::setActiveWindow(ikkuna);
    QCoreApplication::processEvents();
    // As a click into the text gives it the focus.
    t.setFocus(Qt::MouseFocusReason);
    if (!t.hasFocus()) {
        ADD_FAILURE() << "the text control did not take the focus: enabled " << t.isEnabled()
                      << ", visible " << t.isVisible() << ", window active "
                      << ikkuna->isActiveWindow() << ", focus policy " << t.focusPolicy();
        return false;
    }
    const QImage kohdistettu = t.grab().toImage();
    t.clearFocus();
    const QImage ilman = t.grab().toImage();
    t.setFocus();
    return kohdistettu != ilman;
}

} // namespace testing_support
