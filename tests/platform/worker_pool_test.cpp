// The program's own workers: the end drops the work not begun, waits for
// the work running, and takes no more until the program is reset.
#include "platform/worker_pool.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Priority = platform::WorkerPool::Priority;

// The calling thread's own niceness.
int niceness() {
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
}

// Holds the jobs that have begun until it is opened.
class Portti {
  public:
    void odota() {
        std::unique_lock l(m_);
        c_.wait(l, [this] { return auki_; });
    }
    void avaa() {
        {
            std::lock_guard l(m_);
            auki_ = true;
        }
        c_.notify_all();
    }

  private:
    std::mutex m_;
    std::condition_variable c_;
    bool auki_ = false;
};

TEST(WorkerPool, StopDropsTheJobsNotBegunAndWaitsForThoseRunning) {
    platform::WorkerPool pool;
    Portti portti;
    std::atomic<int> alkoi{0}, valmis{0};
    std::atomic<bool> pysäytys_palasi{false}, valmis_pysäytyksen_jälkeen{false};
    auto merkki = std::make_shared<int>(0);
    constexpr int kTöitä = 12;
    for (int i = 0; i < kTöitä; ++i)
        pool.start([&, merkki] {
            ++alkoi;
            portti.odota();
            if (pysäytys_palasi) valmis_pysäytyksen_jälkeen = true;
            ++valmis;
        });
    std::thread pysäyttäjä([&] {
        pool.stop();
        pysäytys_palasi = true;
    });
    while (!pool.stopped())
        std::this_thread::yield();
    portti.avaa();
    pysäyttäjä.join();

    EXPECT_FALSE(valmis_pysäytyksen_jälkeen) << "the stop returned before a running job ended";
    EXPECT_EQ(valmis.load(), alkoi.load());
    EXPECT_LT(valmis.load(), kTöitä);
    // The jobs dropped let go of what they held.
    EXPECT_EQ(merkki.use_count(), 1);
}

TEST(WorkerPool, AfterAStopJobsAreDroppedUntilItResumes) {
    platform::WorkerPool pool;
    pool.stop();
    std::atomic<int> ajettu{0};
    auto merkki = std::make_shared<int>(0);
    pool.start([&, merkki] { ++ajettu; });
    pool.waitForDone();
    EXPECT_EQ(ajettu.load(), 0);
    EXPECT_EQ(merkki.use_count(), 1);

    pool.resume();
    pool.start([&] { ++ajettu; });
    pool.waitForDone();
    EXPECT_EQ(ajettu.load(), 1);
}

// Work ahead yields the processor to the window's thread, on every worker
// and after a reset too; the thread that starts it keeps its own priority,
// and a job at the program's own priority (one that starts a library whose
// threads live on) is not lowered.
TEST(WorkerPool, WorkAheadRunsBelowTheProgramsPriorityAndTheStarterKeepsItsOwn) {
    const int oma = niceness();
    platform::WorkerPool pool;
    pool.lowerWorkAhead();
    constexpr int kTöitä = 8;
    std::mutex m;
    std::vector<int> edellä, tavallinen;
    const auto aja = [&] {
        for (int i = 0; i < kTöitä; ++i) {
            pool.start([&] {
                std::lock_guard l(m);
                edellä.push_back(niceness());
            });
            pool.start(
                [&] {
                    std::lock_guard l(m);
                    tavallinen.push_back(niceness());
                },
                Priority::Normal);
        }
        pool.waitForDone();
    };
    aja();
    // The program's reset: work ahead is lowered again once the login shows.
    pool.stop();
    pool.resume();
    EXPECT_FALSE(pool.lowersWorkAhead());
    pool.lowerWorkAhead();
    aja();

    const int odotettu = std::min(oma + platform::WorkerPool::kAheadNiceness, 19);
    ASSERT_EQ(edellä.size(), 2u * kTöitä);
    ASSERT_EQ(tavallinen.size(), 2u * kTöitä);
    for (const int n : edellä)
        EXPECT_EQ(n, odotettu);
    for (const int n : tavallinen)
        EXPECT_EQ(n, oma);
    EXPECT_EQ(niceness(), oma) << "the thread that started the work was lowered";
}

// The end waits for the work running at either priority and drops what has
// not begun, letting go of what it held.
TEST(WorkerPool, StopWaitsForTheJobsRunningAtEitherPriority) {
    for (const Priority kumpi : {Priority::Ahead, Priority::Normal}) {
        platform::WorkerPool pool;
        Portti portti;
        std::atomic<int> alkoi{0}, valmis{0};
        std::atomic<bool> pysäytys_palasi{false}, valmis_pysäytyksen_jälkeen{false};
        auto merkki = std::make_shared<int>(0);
        for (int i = 0; i < 6; ++i)
            pool.start(
                [&, merkki] {
                    ++alkoi;
                    portti.odota();
                    if (pysäytys_palasi) valmis_pysäytyksen_jälkeen = true;
                    ++valmis;
                },
                kumpi);
        while (alkoi.load() == 0)
            std::this_thread::yield();
        std::thread pysäyttäjä([&] {
            pool.stop();
            pysäytys_palasi = true;
        });
        while (!pool.stopped())
            std::this_thread::yield();
        portti.avaa();
        pysäyttäjä.join();

        EXPECT_FALSE(valmis_pysäytyksen_jälkeen) << static_cast<int>(kumpi);
        EXPECT_GE(valmis.load(), 1);
        EXPECT_EQ(valmis.load(), alkoi.load());
        EXPECT_LT(valmis.load(), 6);
        EXPECT_EQ(merkki.use_count(), 1);
    }
}

// Waiting for the work leaves the workers standing, so that no thread need be
// made anew for the next job (a thread made while a worker loads a library
// waits for that load): the thread that ran a job still runs after the wait,
// and the single normal worker takes the next job itself. Jobs a stop drops
// count as ended: the wait after it returns.
TEST(WorkerPool, WaitingForTheWorkKeepsTheWorkersAndCountsDroppedJobs) {
    platform::WorkerPool pool;
    // The system's own thread numbers: a thread object's id can come again.
    const auto käynnissä = [](long tid) {
        return ::access(("/proc/self/task/" + std::to_string(tid)).c_str(), F_OK) == 0;
    };
    for (const Priority p : {Priority::Ahead, Priority::Normal}) {
        SCOPED_TRACE(p == Priority::Ahead ? "ahead" : "normal");
        std::atomic<long> ensin{0}, sitten{0};
        pool.start([&] { ensin = ::syscall(SYS_gettid); }, p);
        pool.waitForDone();
        EXPECT_TRUE(käynnissä(ensin.load()));
        pool.start([&] { sitten = ::syscall(SYS_gettid); }, p);
        pool.waitForDone();
        EXPECT_TRUE(käynnissä(ensin.load()));
        // The ahead workers are two where the machine has the cores: the
        // first may not yet be back waiting when the next job comes.
        if (p == Priority::Normal) {
            EXPECT_EQ(sitten.load(), ensin.load());
        }
    }

    Portti portti;
    std::atomic<int> ajettu{0};
    pool.start([&] { portti.odota(); }, Priority::Normal);
    for (int i = 0; i < 5; ++i)
        pool.start([&] { ++ajettu; }, Priority::Normal);
    std::thread pysäyttäjä([&] { pool.stop(); });
    while (!pool.stopped())
        std::this_thread::yield();
    portti.avaa();
    pysäyttäjä.join();
    pool.waitForDone();
    EXPECT_EQ(ajettu.load(), 0);
}

// A job that starts one at the other priority is waited for with it.
TEST(WorkerPool, WaitingForTheWorkWaitsForTheJobsAJobStarts) {
    platform::WorkerPool pool;
    std::atomic<bool> sisempi{false};
    pool.start([&] { pool.start([&] { pool.start([&] { sisempi = true; }, Priority::Normal); }); },
               Priority::Normal);
    pool.waitForDone();
    EXPECT_TRUE(sisempi.load());
}

// The start waits for its own work: until the learner can type, work ahead
// runs at the program's priority, and from then on below it.
TEST(WorkerPool, WorkAheadIsLoweredOnlyOnceTheLearnerCanType) {
    const int oma = niceness();
    platform::WorkerPool pool;
    std::atomic<int> alussa{-100}, sitten{-100};
    EXPECT_FALSE(pool.lowersWorkAhead());
    pool.start([&] { alussa = niceness(); });
    pool.waitForDone();
    pool.lowerWorkAhead();
    pool.start([&] { sitten = niceness(); });
    pool.waitForDone();
    EXPECT_EQ(alussa.load(), oma);
    EXPECT_EQ(sitten.load(), std::min(oma + platform::WorkerPool::kAheadNiceness, 19));
}

// A result the caller takes: worked out by the caller itself while the
// pool's workers are busy with other jobs, waited for once a worker has it
// in hand, and given by a stopped pool's caller too; each once.
TEST(PoolTask, TheCallerWorksItOutUnlessAWorkerHasBegunIt) {
    platform::WorkerPool pool;
    const std::thread::id minä = std::this_thread::get_id();

    // The only normal worker held by another job: the caller does it.
    Portti varattu;
    std::atomic<bool> varaaja_alkoi{false};
    pool.start(
        [&] {
            varaaja_alkoi = true;
            varattu.odota();
        },
        Priority::Normal);
    while (!varaaja_alkoi.load())
        std::this_thread::yield();
    std::atomic<int> kertoja{0};
    platform::PoolTask<std::thread::id> jonossa(pool, [&] {
        ++kertoja;
        return std::this_thread::get_id();
    });
    EXPECT_EQ(jonossa.take(), minä);
    varattu.avaa();
    pool.waitForDone();
    EXPECT_EQ(kertoja.load(), 1) << "the worker that came to it later left it";

    // Begun by a worker: the caller waits for that worker's result.
    Portti kesken;
    std::atomic<bool> alkoi{false};
    platform::PoolTask<std::thread::id> työssä(pool, [&] {
        alkoi = true;
        kesken.odota();
        return std::this_thread::get_id();
    });
    while (!alkoi.load())
        std::this_thread::yield();
    std::thread avaaja([&] { kesken.avaa(); });
    const std::thread::id tekijä = työssä.take();
    avaaja.join();
    EXPECT_NE(tekijä, minä);
    EXPECT_FALSE(työssä.valid());
    EXPECT_EQ(työssä.take(), std::thread::id()) << "taken twice";

    // A stopped pool drops the job: the caller still gets its result.
    pool.stop();
    platform::PoolTask<int> pysäytetty(pool, [] { return 7; });
    EXPECT_EQ(pysäytetty.take(), 7);
}

} // namespace
