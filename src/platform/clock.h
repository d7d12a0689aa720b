#pragma once
// The program's one clock and one random source, both replaceable by tests.
#include <QDateTime>

#include <cstdint>
#include <random>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds of a monotonic clock, for intervals.
    virtual std::int64_t monotonicMs() = 0;
    // Local date and time, for texts and stored dates.
    virtual QDateTime now() = 0;
};

// The clock in use; the system clock unless a test installed another.
Clock& clock();
// Installs a clock (not owned); nullptr restores the system clock.
void setClock(Clock* c);

// A clock that moves only when told to.
class ManualClock : public Clock {
  public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0)))
        : start_(start) {}
    std::int64_t monotonicMs() override { return ms_; }
    QDateTime now() override { return start_.addMSecs(ms_); }
    void advance(std::int64_t ms) { ms_ += ms; }

  private:
    QDateTime start_;
    std::int64_t ms_ = 0;
};

// The one random source (Mersenne Twister), seeded from the clock at start.
class Random {
  public:
    // The seed of a source that nobody seeded.
    static constexpr std::uint32_t kDefaultSeed = 5489u;
    void seed(std::uint32_t s) { engine_.seed(s); }
    // Uniform in [0, 1).
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    // Uniform integer in [lo, hi].
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    std::mt19937& engine() { return engine_; }

  private:
    std::mt19937 engine_{kDefaultSeed};
};

Random& rng();
// Seeds the random source from the clock.
void seedRandomFromClock();

} // namespace platform
