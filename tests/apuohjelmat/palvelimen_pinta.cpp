// A test's second process, on an X server of the test's own: screen-sized
// windows made ready ahead as the main menu is, their stores read by the
// server band by band, then shown. It writes, for each window, the rows the
// server was given to read, the colour the server shows in the middle of the
// window once shown, and the X errors the process met.
#include "platform/server_surface.h"
#include "platform/surface_warmer.h"

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

int xVirheitä = 0;

void viestit(QtMsgType, const QMessageLogContext&, const QString& viesti) {
    if (viesti.contains(QLatin1String("XCB error"))) ++xVirheitä;
}

void odota(int ms) {
    QElapsedTimer kello;
    kello.start();
    while (kello.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

std::unique_ptr<QWidget> ikkuna(QColor väri) {
    auto w = std::make_unique<QWidget>();
    w->setWindowFlag(Qt::FramelessWindowHint);
    w->setGeometry(w->screen()->geometry());
    QPalette paletti;
    paletti.setColor(QPalette::Window, väri);
    w->setPalette(paletti);
    w->setAutoFillBackground(true);
    return w;
}

// Makes the window ready ahead for at most `askelia` steps (all when
// negative), resizes it when asked, shows it and writes what came of it.
void aja(const char* nimi, QColor väri, int askelia, bool kokoMuuttuu) {
    const long ennen = platform::serverStoreRowsRead();
    const std::unique_ptr<QWidget> w = ikkuna(väri);
    platform::SurfaceWarmer valmistelu(*w);
    for (int i = 0; askelia < 0 || i < askelia; ++i)
        if (valmistelu.step()) break;
    if (kokoMuuttuu) {
        w->resize(w->width() - 100, w->height() - 100);
        const bool loppui = valmistelu.step();
        std::printf("%s loppui %d\n", nimi, loppui ? 1 : 0);
    }
    const long luettu = platform::serverStoreRowsRead() - ennen;
    w->show();
    odota(700);
    const QImage näyttö = w->screen()->grabWindow(0).toImage();
    std::printf("%s luettu %ld %s\n", nimi, luettu,
                qPrintable(QColor(näyttö.pixel(w->width() / 2, w->height() / 2)).name()));
    w->hide();
    odota(200);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qInstallMessageHandler(viestit);
    aja("koko", QColor(0, 160, 0), -1, false);
    aja("kesken", QColor(0, 0, 200), 3, true);
    std::printf("virheita %d\n", xVirheitä);
    std::fflush(stdout);
    return 0;
}
