#include "platform/process.h"

#include "platform/single_instance.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {
ExitHandler handler;
std::vector<std::function<void()>> endSteps;
} // namespace

void atProcessEnd(std::function<void()> step) {
    if (step) endSteps.push_back(std::move(step));
}

void clearProcessEndSteps() {
    endSteps.clear();
}

void endProcess(int code) {
    // Static destructors do not run, so what must not outlive the process is
    // released here.
    std::vector<std::function<void()>> steps;
    steps.swap(endSteps);
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        try {
            (*it)();
        } catch (const std::exception&) {
        }
    }
    releaseSingleInstance();
    if (handler) handler(code);
    // Every file of the program is closed when written; flush what the C
    // library still buffers and end without running static destructors.
    std::fflush(nullptr);
    ::_exit(code);
}

void setExitHandler(ExitHandler h) {
    handler = std::move(h);
}

} // namespace platform
