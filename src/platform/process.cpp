#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace platform {
namespace {
ExitHandler handler;
}

void endProcess(int code) {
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
