#include "platform/surface_warmer.h"

#include "platform/memory.h"

#include <QBackingStore>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWindow>

#include <algorithm>
#include <system_error>
#include <thread>

namespace platform {

SurfaceWarmer::SurfaceWarmer(QWidget& window, int bandRows)
    : window_(&window), bandRows_(std::max(1, bandRows)) {}

bool SurfaceWarmer::step() {
    QWidget* w = window_;
    // A window on the screen paints as usual; nothing is written over it.
    if (!w || !w->isWindow() || w->isVisible() || w->size().isEmpty()) return true;
    if (row_ < 0) {
        QBackingStore* store = nullptr;
        serverStore_ = ServerStore::madeBy([w, &store] {
            w->winId();
            store = w->backingStore();
            // The store keeps this size: the first show paints without a new one.
            if (store) store->resize(w->size());
        });
        if (!store) return true;
        row_ = 0;
        return false;
    }
    QBackingStore* store = w->backingStore();
    if (!store || store->size() != w->size()) return true;
    const int height = w->height();
    if (row_ >= height) return true;
    const QRect band(0, row_, w->width(), std::min(bandRows_, height - row_));
    store->beginPaint(band);
    if (QPaintDevice* device = store->paintDevice()) {
        QPainter p(device);
        p.fillRect(band, w->palette().color(QPalette::Window));
    }
    store->endPaint();
    // The window is not on the screen: the server only reads the band.
    serverStore_.readRows(w->width(), height, row_, band.height());
    row_ += band.height();
    return row_ >= height;
}

namespace {

constexpr auto kToucherName = "platform_store_toucher";

// Maps the pages of a window's fresh store on a thread of its own and reads
// a byte of each, while the window's thread goes on to show the window. On
// some machines a page mapped in one go is still slow at its first use (a
// virtual machine whose host maps it then): the first paint would pay that
// for each page of a screen-sized store. Nothing on the window's thread
// uses the store before its next paint, and every event that may paint,
// change or free the store (an exposure, an update, a hide, a new parent,
// the window's end, which deletes its children first) waits for the thread
// before it goes on.
class StoreToucher : public QObject {
  public:
    StoreToucher(QWidget& window, const uchar* block, qsizetype bytes)
        : QObject(&window), window_(&window),
          thread_([block, bytes] {
              if (!mapPagesNow(block, bytes)) return;
              volatile const uchar* pages = block;
              uchar sum = 0;
              for (qsizetype i = 0; i < bytes; i += 4096)
                  sum = uchar(sum + pages[i]);
              (void)sum;
          }) {
        setObjectName(QLatin1String(kToucherName));
        window.installEventFilter(this);
        handle_ = window.windowHandle();
        if (handle_) handle_->installEventFilter(this);
    }
    ~StoreToucher() override { finish(); }
    StoreToucher(const StoreToucher&) = delete;
    StoreToucher& operator=(const StoreToucher&) = delete;

    // Waits for the thread; the store is the window's own again.
    void finish() {
        if (thread_.joinable()) thread_.join();
        if (window_) window_->removeEventFilter(this);
        if (handle_) handle_->removeEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Expose:
        case QEvent::UpdateRequest:
        case QEvent::Paint:
        case QEvent::Hide:
        case QEvent::Close:
        case QEvent::ParentAboutToChange:
        case QEvent::PlatformSurface:
            finish();
            deleteLater();
            break;
        default:
            break;
        }
        return false;
    }

  private:
    QPointer<QWidget> window_;
    QPointer<QWindow> handle_;
    std::thread thread_;
};

} // namespace

// The pages are mapped and read once on a thread of their own while the
// window is shown; the first paint waits for that thread.
void mapSurfaceAhead(QWidget& window) {
    if (!window.isWindow() || window.isVisible() || window.size().isEmpty()) return;
    // A store being mapped already at the window's size is left to its
    // thread; one of another size is the window's own again first. (Only
    // the toucher bears its name.)
    if (QObject* earlier =
            window.findChild<QObject*>(QLatin1String(kToucherName), Qt::FindDirectChildrenOnly)) {
        const QBackingStore* store = window.backingStore();
        if (store && store->size() == window.size()) return;
        static_cast<StoreToucher*>(earlier)->finish();
        delete earlier;
    }
    window.winId();
    QBackingStore* store = window.backingStore();
    if (!store) return;
    // The first paint asks for this size again and keeps the store.
    store->resize(window.size());
    store->beginPaint(QRegion());
    // A store in the display server's shared memory, or in the program's
    // own, is a picture; other kinds are left to map as they are written.
    const QPaintDevice* device = store->paintDevice();
    const uchar* block = nullptr;
    qsizetype bytes = 0;
    if (device && device->devType() == QInternal::Image) {
        const auto* picture = static_cast<const QImage*>(device);
        block = picture->constBits();
        bytes = picture->sizeInBytes();
    }
    store->endPaint();
    if (!block || bytes <= 0) return;
    try {
        new StoreToucher(window, block, bytes);
    } catch (const std::system_error&) {
        // No thread to be had: mapped here, the first paint touches them.
        (void)mapPagesNow(block, bytes);
    }
}

} // namespace platform
