#include "platform/worker_pool.h"

#include <QThread>

#include <algorithm>
#include <cerrno>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

#ifdef Q_OS_LINUX
pid_t thisThread() {
    return static_cast<pid_t>(::syscall(SYS_gettid));
}
#endif

// The calling thread's niceness (Linux keeps one per thread).
int niceness() {
#ifdef Q_OS_LINUX
    errno = 0;
    const int n = ::getpriority(PRIO_PROCESS, static_cast<id_t>(thisThread()));
    return errno == 0 ? n : 0;
#else
    return 0;
#endif
}

// Lowers the calling thread to the niceness given, never raises it (which
// takes a privilege a learner's program has not). Only the thread's own
// changes: the window's thread keeps its priority.
void lowerTo(int target) {
#ifdef Q_OS_LINUX
    target = std::min(target, 19);
    if (niceness() < target)
        (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(thisThread()), target);
#else
    (void)target;
#endif
}

} // namespace

WorkerPool::WorkerPool() : ownNiceness_(niceness()) {
    // One core is left to the window's thread, and no more than two workers
    // take the processor from it while the learner types.
    ahead_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 2));
    normal_.setMaxThreadCount(1);
}

WorkerPool::~WorkerPool() {
    stop();
}

std::function<void()> WorkerPool::counted(std::function<void()> job) {
    // Ended when the last copy of the job goes: after it has run, or when a
    // stop drops it unrun.
    struct Count {
        WorkerPool* pool;
        explicit Count(WorkerPool* p) : pool(p) {}
        Count(const Count&) = delete;
        Count& operator=(const Count&) = delete;
        ~Count() { pool->jobEnded(); }
    };
    {
        const std::lock_guard<std::mutex> hold(jobsLock_);
        ++jobs_;
    }
    std::shared_ptr<Count> count(new Count(this));
    return [job = std::move(job), count = std::move(count)] { job(); };
}

void WorkerPool::jobEnded() {
    const std::lock_guard<std::mutex> hold(jobsLock_);
    if (--jobs_ == 0) jobsEnded_.notify_all();
}

void WorkerPool::start(std::function<void()> job, Priority priority) {
    if (!job || stopped_.load()) return;
    job = counted(std::move(job));
    if (priority == Priority::Normal) {
        normal_.start(std::move(job));
        return;
    }
    if (!lowering_.load()) {
        ahead_.start(std::move(job));
        return;
    }
    // Each time: a worker the pool makes anew starts at its maker's priority.
    ahead_.start([job = std::move(job), target = ownNiceness_ + kAheadNiceness] {
        lowerTo(target);
        job();
    });
}

void WorkerPool::stop() {
    stopped_.store(true);
    ahead_.clear();
    normal_.clear();
    ahead_.waitForDone();
    normal_.waitForDone();
}

void WorkerPool::resume() {
    lowering_.store(false);
    stopped_.store(false);
}

void WorkerPool::waitForDone() {
    // Not the thread pools' own wait, which ends their threads too. A job
    // that starts another counts it before it ends itself.
    std::unique_lock<std::mutex> hold(jobsLock_);
    jobsEnded_.wait(hold, [this] { return jobs_ == 0; });
}

} // namespace platform
