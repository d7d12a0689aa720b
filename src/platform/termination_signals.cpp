#include "platform/termination_signals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
// The write end of the watching object's socket pair, for the handler.
volatile sig_atomic_t signalWriteFd = -1;

void onSignal(int signal) {
    const int fd = signalWriteFd;
    if (fd < 0) return;
    const char byte = static_cast<char>(signal);
    // Only async-signal-safe calls here; a full pipe means a wake-up is pending.
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
}

} // namespace

TerminationSignals::TerminationSignals() = default;

TerminationSignals::~TerminationSignals() {
    if (fds_[0] < 0) return;
    for (int s : kSignals)
        std::signal(s, SIG_DFL);
    std::signal(SIGPIPE, SIG_DFL);
    signalWriteFd = -1;
    notifier_.reset();
    ::close(fds_[0]);
    ::close(fds_[1]);
}

bool TerminationSignals::watch(std::function<void()> step) {
    step_ = std::move(step);
    if (fds_[0] >= 0) return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0) {
        fds_[0] = fds_[1] = -1;
        return false;
    }
    notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        char bytes[16];
        while (::read(fds_[0], bytes, sizeof bytes) > 0) {
        }
        if (step_) step_();
    });
    signalWriteFd = fds_[1];
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
    // A write to a socket whose other end has gone (the X server's as the
    // display goes, a sound server's) fails with an error its caller
    // handles, rather than ending the program before the work is saved.
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

} // namespace platform
