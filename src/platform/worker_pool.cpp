#include "platform/worker_pool.h"

#include <QThread>

#include <algorithm>

namespace platform {

WorkerPool::WorkerPool() {
    // One core is left to the window's thread, and no more than two workers
    // take the processor from it while the learner types.
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 2));
}

WorkerPool::~WorkerPool() {
    stop();
}

void WorkerPool::start(std::function<void()> job) {
    if (!job || stopped_.load()) return;
    pool_.start(std::move(job));
}

void WorkerPool::stop() {
    stopped_.store(true);
    pool_.clear();
    pool_.waitForDone();
}

void WorkerPool::resume() {
    stopped_.store(false);
}

void WorkerPool::waitForDone() {
    pool_.waitForDone();
}

} // namespace platform
