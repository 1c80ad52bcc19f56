// The workers shared by a run: work run beside is done once, by a worker or by the caller when
// none is free, and its failure reaches the caller; two halves run at once only when a worker
// waits for them, never waiting for one that does not come. Jobs spread over threads of their
// own run once each.

#include "objectfile/work_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/spread.h"

namespace tessaly::objectfile {
namespace {

TEST(WorkPool, WorkBesideIsDoneOnceWhetherAWorkerIsFreeOrNot) {
    for (int workers : {0, 1, 4}) {
        SCOPED_TRACE(workers);
        WorkPool pool(workers);
        std::atomic<int> done{0};
        {
            std::vector<std::unique_ptr<Beside>> besides;
            for (int k = 0; k < 50; ++k)
                besides.push_back(std::make_unique<Beside>(&pool, [&] { ++done; }));
            for (auto& beside : besides)
                beside->join();
        }
        EXPECT_EQ(done, 50);
        Beside failing(&pool, [] { throw std::runtime_error("bad"); });
        EXPECT_THROW(failing.join(), std::runtime_error);
    }
}

// Every worker busy: the halves are refused and neither runs, so the caller does it alone.
TEST(WorkPool, HalvesRunAlongsideOnlyOnAWaitingWorker) {
    WorkPool pool(1);
    std::mutex mutex;
    std::condition_variable changed;
    bool busy = false, release = false;
    pool.post([&] {
        std::unique_lock lock(mutex);
        busy = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return busy; });
    }
    int ran = 0;
    EXPECT_FALSE(runAlongside(
        &pool, [&] { ++ran; }, [&] { ++ran; }, [] {}));
    EXPECT_EQ(ran, 0);
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();

    // Once it waits again, the reading half goes to it and a failure of either comes out here.
    // However busy the machine, it comes back to wait within seconds.
    const auto waitForIdle = [&] {
        for (int waited = 0; waited < 20'000 && !pool.hasIdleWorker(); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    waitForIdle();
    std::atomic<bool> read{false};
    EXPECT_TRUE(runAlongside(
        &pool, [&] { read = true; }, [] {}, [] {}));
    EXPECT_TRUE(read);
    waitForIdle();
    bool stopped = false;
    try {
        ASSERT_TRUE(runAlongside(
            &pool, [] {}, [] { throw std::runtime_error("consume"); }, [&] { stopped = true; }));
        ADD_FAILURE() << "the failure of the consuming half did not come out";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "consume");
        EXPECT_TRUE(stopped);
    }
}

TEST(Spread, RunsEachJobOnceWithTheFirstOnTheCallersThread) {
    for (const std::size_t count : {0u, 1u, 2u, 9u}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> runs(count);
        std::thread::id first;
        platform::runSpread(count, [&](std::size_t k) {
            if (k == 0) first = std::this_thread::get_id();
            ++runs[k];
        });
        for (const auto& run : runs)
            EXPECT_EQ(run.load(), 1);
        if (count > 0) {
            EXPECT_EQ(first, std::this_thread::get_id());
        }
    }
}

}  // namespace
}  // namespace tessaly::objectfile
