#pragma once
// Work off the window's thread (decoding ahead, the password check, memory
// made ready) in threads the program owns, so that the program's end can
// stop it and wait for it before anything its jobs use goes.
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

namespace platform {

class WorkerPool {
  public:
    // Work prepared ahead runs below the window's thread, so that a key or
    // an Enter never waits for the processor behind it. A thread takes the
    // priority of the thread that makes it, and no program can raise its
    // own again: a job that starts a library whose threads live on (the
    // media framework) runs at the program's own priority.
    enum class Priority { Ahead, Normal };

    // The niceness the threads of work ahead run at above the program's own.
    static constexpr int kAheadNiceness = 10;

    WorkerPool();
    // Stops and waits: no job outlives the pool.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // From now on work ahead runs below the window's thread: the learner can
    // type. Until then (the start, which waits for its work) it runs at the
    // program's own priority.
    void lowerWorkAhead() { lowering_.store(true); }
    bool lowersWorkAhead() const { return lowering_.load(); }

    // Runs the job on a worker, after those of its priority started before
    // it. Once the pool has stopped the job is dropped unrun: what it holds
    // is let go, so a promise it would have kept tells its waiter so.
    void start(std::function<void()> job, Priority priority = Priority::Ahead);
    // Drops the jobs not yet begun and waits for those running; later jobs
    // are dropped too, until resume.
    void stop();
    // Takes jobs again after a stop (the program's reset), as at a start:
    // work ahead at the program's priority until the learner can type.
    void resume();
    // Whether the pool has stopped; a job of many steps asks between them.
    bool stopped() const { return stopped_.load(); }
    // Waits until every job started has run or been dropped. The workers
    // stay for the next jobs: a thread made anew while a worker loads a
    // library waits for that load to end.
    void waitForDone();

  private:
    // Counts the job from its start until it has run or been dropped.
    std::function<void()> counted(std::function<void()> job);
    void jobEnded();

    std::mutex jobsLock_;
    std::condition_variable jobsEnded_;
    int jobs_ = 0;
    std::atomic<bool> stopped_{false};
    std::atomic<bool> lowering_{false};
    // The niceness of the thread that made the pool, the program's own.
    int ownNiceness_ = 0;
    QThreadPool ahead_;
    QThreadPool normal_;
};

// A result worked out on the pool while its caller goes on, for the caller
// to take before it needs it: waited for when a worker has begun it, worked
// out by the caller itself when none has, so it never waits behind the
// pool's other jobs. The work holds copies of what it needs.
template <typename T> class PoolTask {
  public:
    PoolTask() = default;
    PoolTask(WorkerPool& pool, std::function<T()> work,
             WorkerPool::Priority priority = WorkerPool::Priority::Normal)
        : state_(std::make_shared<State>()) {
        state_->work = std::move(work);
        result_ = state_->done.get_future();
        pool.start(
            [state = state_] {
                if (!state->taken.exchange(true)) state->run();
            },
            priority);
    }
    bool valid() const { return state_ != nullptr; }
    // The result; once only.
    T take() {
        const std::shared_ptr<State> state = std::move(state_);
        state_.reset();
        if (!state) return T();
        if (state->taken.exchange(true)) return result_.get();
        // No worker touches the work once it is taken: what it holds goes now.
        const std::function<T()> work = std::move(state->work);
        state->work = nullptr;
        return work();
    }

  private:
    struct State {
        std::atomic<bool> taken{false};
        std::function<T()> work;
        std::promise<T> done;
        void run() {
            try {
                done.set_value(work());
            } catch (...) {
                done.set_exception(std::current_exception());
            }
        }
    };
    std::shared_ptr<State> state_;
    std::future<T> result_;
};

} // namespace platform
