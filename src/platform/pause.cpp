#include "platform/pause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include <algorithm>

namespace platform {
namespace {

// Short enough that a window uncovered meanwhile is repainted soon.
constexpr std::int32_t kStepMs = 20;

// Real time, whatever clock the program has installed.
class RealTime : public Clock {
  public:
    RealTime() { timer_.start(); }
    std::int64_t monotonicMs() override { return timer_.elapsed(); }
    QDateTime now() override { return QDateTime::currentDateTime(); }

  private:
    QElapsedTimer timer_;
};

RealTime realTime;
RepaintingPause repaintingPause;
Pause* installedPause = nullptr;

} // namespace

void pauseFor(std::int32_t ms) {
    (installedPause ? *installedPause : repaintingPause).wait(ms);
}

void setPause(Pause* p) {
    installedPause = p;
}

void repaintPending() {
    // Widgets ask for their repaint with a posted update request; sending only
    // those leaves input, timers and every other posted event waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

RepaintingPause::RepaintingPause()
    : clock_(&realTime), sleep_([](std::int32_t ms) { QThread::msleep(std::uint32_t(ms)); }) {}

RepaintingPause::RepaintingPause(Clock& clock, std::function<void(std::int32_t)> sleep)
    : clock_(&clock), sleep_(std::move(sleep)) {}

void RepaintingPause::wait(std::int32_t ms) {
    Clock& c = *clock_;
    const std::int64_t end = c.monotonicMs() + std::max<std::int32_t>(ms, 0);
    for (;;) {
        repaintPending();
        const std::int64_t left = end - c.monotonicMs();
        if (left <= 0) return;
        sleep_(std::int32_t(std::min<std::int64_t>(left, kStepMs)));
    }
}

void VirtualPause::wait(std::int32_t ms) {
    waits.push_back(ms);
    repaintPending();
    if (ms > 0) clock_.advance(ms);
}

} // namespace platform
