#include "platform/when_quiet.h"

#include "platform/learner_input.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// How long a shown window not yet on the screen holds the work back.
constexpr qint64 kLongestExposureWaitMs = 10000;
// How soon a window waiting to come on the screen is looked at again.
constexpr int kExposureLookMs = 20;

bool isActivity(const QObject* target, const QEvent* event) {
    if (isLearnerInput(event->type())) return true;
    const bool comesOnScreen = event->type() == QEvent::Show || event->type() == QEvent::Expose;
    return comesOnScreen && target->isWindowType();
}

bool aWindowWaitsToBeShown() {
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        const QWindow* window = w->windowHandle();
        if (w->isVisible() && window && !window->isExposed()) return true;
    }
    return false;
}

class QuietWatch : public QObject {
  public:
    QuietWatch(QObject& context, int quietMs, std::function<void()> work)
        : QObject(&context), quietMs_(std::max(0, quietMs)), work_(std::move(work)) {
        since_.start();
        waited_.start();
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        qApp->installEventFilter(this);
        timer_.start(quietMs_);
    }

    bool eventFilter(QObject* target, QEvent* event) override {
        if (isActivity(target, event)) since_.restart();
        return false;
    }

  private:
    void look() {
        if (aWindowWaitsToBeShown() && waited_.elapsed() < kLongestExposureWaitMs) {
            since_.restart();
            timer_.start(kExposureLookMs);
            return;
        }
        const qint64 left = quietMs_ - since_.elapsed();
        if (left > 0) {
            timer_.start(int(left));
            return;
        }
        qApp->removeEventFilter(this);
        // Run from the application's own queue, not from this watch's
        // timer: the work may end the context, and this watch with it.
        QMetaObject::invokeMethod(
            qApp,
            [context = QPointer<QObject>(parent()), work = std::move(work_)] {
                if (context) work();
            },
            Qt::QueuedConnection);
        deleteLater();
    }

    int quietMs_;
    std::function<void()> work_;
    QElapsedTimer since_;
    QElapsedTimer waited_;
    QTimer timer_;
};

} // namespace

void runWhenQuiet(QObject& context, int quietMs, std::function<void()> work) {
    new QuietWatch(context, quietMs, std::move(work));
}

} // namespace platform
