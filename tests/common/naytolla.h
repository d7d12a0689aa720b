#pragma once
// What a window has put on the screen (its backing store, as the display
// shows it) against the window drawn afresh: a part left unrepainted after a
// change shows as a difference.
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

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

} // namespace testing_support
