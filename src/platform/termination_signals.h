#pragma once
// The end of the session as signals tell it (SIGTERM, SIGHUP, SIGINT): turned
// into a call on the event loop, so the program ends through its own exit
// instead of being killed with the learner's work unsaved.
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class TerminationSignals {
  public:
    TerminationSignals();
    // Puts the signals' default actions back.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // From now on each of the signals calls the step from the event loop;
    // false when they could not be caught.
    bool watch(std::function<void()> step);

  private:
    int fds_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> step_;
};

} // namespace platform
