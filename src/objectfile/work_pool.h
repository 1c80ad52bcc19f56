#pragma once
// The worker threads of a run, started once and shared by all its files, and work run beside
// the caller without ever waiting for a worker: what no worker has begun, the caller does itself.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tessaly::objectfile {

class WorkPool {
public:
    // Starts up to `workers` threads; fewer when the system gives fewer, none at the least.
    explicit WorkPool(int workers);
    // Waits for the work posted to be done.
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    std::size_t workers() const { return threads_.size(); }
    // Whether a worker waits for work just now.
    bool hasIdleWorker();
    // Work for any worker, in turn; with no worker at all it is done here and now.
    void post(std::function<void()> work);
    // Work that must run at the same time as the caller (its other half waits for it): handed
    // to a worker that waits for work, ahead of all other work, or refused (false) when none
    // waits.
    bool postToIdle(std::function<void()> work);

private:
    void serve();

    std::mutex mutex_;
    std::condition_variable wanted_;
    std::deque<std::function<void()>> urgent_, queue_;
    std::size_t idle_ = 0;  // workers waiting for work, less those promised urgent work
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

// Work posted to a pool, or to none; join() does it here if no worker has begun it, else
// waits for it, and passes on what it threw.
class Beside {
public:
    Beside(WorkPool* pool, std::function<void()> work);
    ~Beside();
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;
    void join();
    // Does the work here when no worker has begun it; whether it did.
    bool runHere();
    bool isDone() const;
    // Work not begun is not done at all; join() then waits only for work a worker has begun.
    void cancel();

private:
    struct State;
    std::shared_ptr<State> state_;
};

// The two halves of one piece of work at once: `read` on a worker that waits for work, `consume`
// here; false, with neither begun, when no worker waits. When `consume` fails, `stopReading`
// ends `read` early; either's failure comes out here once both have ended, consume's first.
bool runAlongside(WorkPool* pool, const std::function<void()>& read,
                  const std::function<void()>& consume, const std::function<void()>& stopReading);

}  // namespace tessaly::objectfile
