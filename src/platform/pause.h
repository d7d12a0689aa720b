#pragma once
// A pause that keeps the screen as it is: the windows repaint what changed,
// but no input, timer or other event is handled until the time is up. The
// program's handlers call it where they wait a moment showing the screen.
// Tests install a pause that only moves the virtual clock.
#include "platform/clock.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Pause {
  public:
    virtual ~Pause() = default;
    virtual void wait(std::int32_t ms) = 0;
};

// Waits through the installed pause; 0 or less only repaints.
void pauseFor(std::int32_t ms);
// Installs a pause (not owned); nullptr restores the repainting one.
void setPause(Pause* p);

// Sends the pending repaints of every window, and nothing else.
void repaintPending();

// The real pause: repaints, then sleeps in short steps until the time has
// passed on the given clock. The clock and the sleep can be replaced to test
// the pause itself.
class RepaintingPause : public Pause {
  public:
    RepaintingPause();
    RepaintingPause(Clock& clock, std::function<void(std::int32_t ms)> sleep);
    void wait(std::int32_t ms) override;

  private:
    Clock* clock_;
    std::function<void(std::int32_t)> sleep_;
};

// The test pause: records each wait and moves the manual clock by it.
class VirtualPause : public Pause {
  public:
    explicit VirtualPause(ManualClock& clock) : clock_(clock) { setPause(this); }
    ~VirtualPause() override { setPause(nullptr); }
    void wait(std::int32_t ms) override;
    std::vector<std::int32_t> waits;

  private:
    ManualClock& clock_;
};

} // namespace platform
