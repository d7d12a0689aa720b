#include "platform/surface_warmer.h"

#include "platform/memory.h"

#include <QBackingStore>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace platform {

SurfaceWarmer::SurfaceWarmer(QWidget& window, int bandRows)
    : window_(&window), bandRows_(std::max(1, bandRows)) {}

bool SurfaceWarmer::step() {
    QWidget* w = window_;
    // A window on the screen paints as usual; nothing is written over it.
    if (!w || !w->isWindow() || w->isVisible() || w->size().isEmpty()) return true;
    if (row_ < 0) {
        w->winId();
        QBackingStore* store = w->backingStore();
        if (!store) return true;
        // The store keeps this size: the first show paints without a new one.
        store->resize(w->size());
        row_ = 0;
        return false;
    }
    QBackingStore* store = w->backingStore();
    if (!store || store->size() != w->size()) return true;
    const int height = w->height();
    if (row_ < height) {
        const QRect band(0, row_, w->width(), std::min(bandRows_, height - row_));
        store->beginPaint(band);
        if (QPaintDevice* device = store->paintDevice()) {
            QPainter p(device);
            p.fillRect(band, w->palette().color(QPalette::Window));
        }
        store->endPaint();
        row_ += band.height();
        return false;
    }
    // Handing it over has the server map and read the shared memory; the
    // window is not on the screen, so nothing of it is seen.
    store->flush(QRegion(QRect(QPoint(), w->size())));
    return true;
}

void mapSurfaceAhead(QWidget& window) {
    if (!window.isWindow() || window.isVisible() || window.size().isEmpty()) return;
    window.winId();
    QBackingStore* store = window.backingStore();
    if (!store) return;
    // The first paint asks for this size again and keeps the store.
    store->resize(window.size());
    store->beginPaint(QRegion());
    // A store in the display server's shared memory, or in the program's
    // own, is a picture; other kinds are left to map as they are written.
    const QPaintDevice* device = store->paintDevice();
    if (device && device->devType() == QInternal::Image) {
        const auto* picture = static_cast<const QImage*>(device);
        (void)mapPagesNow(picture->constBits(), picture->sizeInBytes());
    }
    store->endPaint();
}

} // namespace platform
