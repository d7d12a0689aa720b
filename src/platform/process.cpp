/*
 * Ends the program from state its functions share: registered steps, a handler, an exit code and a
 * flag holding events back. beginEnd sets code and flag. continueEnd throws that code until
 * clearEnd resets it.
 */
#include "platform/process.h"

#include <QCoreApplication>

#include <exception>
#include <optional>
#include <vector>

namespace platform {
namespace {
ExitHandler handler;
std::vector<std::function<void()>> endSteps;
std::optional<int> endUnder;
bool stopped = false;
} // namespace

void atProcessEnd(std::function<void()> step) {
    if (step) endSteps.push_back(std::move(step));
}

void runProcessEndSteps() {
    // Taking the list first leaves endSteps empty, so a step that registers another cannot upset
    // this loop.
    std::vector<std::function<void()>> steps;
    steps.swap(endSteps);
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        try {
            (*it)();
        } catch (const std::exception&) {
        }
    }
}

void clearProcessEndSteps() {
    endSteps.clear();
}

void endProcess(int code) {
    runProcessEndSteps();
    if (handler) handler(code);
    throw ProcessEnd{code};
}

void setExitHandler(ExitHandler h) {
    handler = std::move(h);
}

void beginEnd(int code) {
    // beginEnd(3) and then beginEnd(0) still exits with 3.
    if (!endUnder) endUnder = code;
    stopped = true;
    QCoreApplication::exit(*endUnder);
}

bool endUnderWay() {
    return endUnder.has_value();
}

int endCode() {
    return endUnder.value_or(0);
}

bool eventsStopped() {
    return stopped;
}

void endReachedMain() {
    stopped = false;
}

void continueEnd() {
    if (endUnder) throw ProcessEnd{*endUnder};
}

void clearEnd() {
    endUnder.reset();
    stopped = false;
}

} // namespace platform
