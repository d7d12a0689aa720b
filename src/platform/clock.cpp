/*
 * Keeps the shared clock and random source; an installed clock also supplies the time that seeding
 * reads.
 */
#include "platform/clock.h"

#include <QElapsedTimer>

namespace platform {
namespace {

class SystemClock : public Clock {
  public:
    // QElapsedTimer gives no valid elapsed time until started.
    SystemClock() { timer_.start(); }
    std::int64_t monotonicMs() override { return timer_.elapsed(); }
    QDateTime now() override { return QDateTime::currentDateTime(); }

  private:
    QElapsedTimer timer_;
};

SystemClock systemClock;
Clock* installed = nullptr;
Random theRandom;

} // namespace

Clock& clock() {
    return installed ? *installed : systemClock;
}

void setClock(Clock* c) {
    installed = c;
}

Random& rng() {
    return theRandom;
}

void seedRandomFromClock() {
    // Only the low 32 bits remain, and a clock showing the same times gives the same seed.
    theRandom.seed(static_cast<std::uint32_t>(clock().now().toMSecsSinceEpoch() ^
                                              static_cast<std::uint64_t>(clock().monotonicMs())));
}

} // namespace platform
