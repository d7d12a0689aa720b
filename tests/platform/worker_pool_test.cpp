// The program's own workers: the end drops the work not begun, waits for
// the work running, and takes no more until the program is reset.
#include "platform/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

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

} // namespace
