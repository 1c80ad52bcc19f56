#include "objectfile/work_pool.h"

#include <atomic>
#include <new>
#include <system_error>
#include <utility>

namespace tessaly::objectfile {

WorkPool::WorkPool(int workers) {
    for (int k = 0; k < workers; ++k) {
        try {
            threads_.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

WorkPool::~WorkPool() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wanted_.notify_all();
    for (auto& thread : threads_)
        thread.join();
}

bool WorkPool::hasIdleWorker() {
    std::lock_guard lock(mutex_);
    return idle_ > 0;
}

void WorkPool::post(std::function<void()> work) {
    if (threads_.empty()) {
        work();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wanted_.notify_one();
}

bool WorkPool::postToIdle(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        if (idle_ == 0) return false;
        --idle_;
        urgent_.push_back(std::move(work));
    }
    wanted_.notify_all();
    return true;
}

void WorkPool::serve() {
    std::unique_lock lock(mutex_);
    while (true) {
        ++idle_;
        wanted_.wait(lock, [&] { return ending_ || !urgent_.empty() || !queue_.empty(); });
        std::function<void()> work;
        if (!urgent_.empty()) {
            // Its promise took this worker out of the idle count already.
            work = std::move(urgent_.front());
            urgent_.pop_front();
        } else if (!queue_.empty()) {
            --idle_;
            work = std::move(queue_.front());
            queue_.pop_front();
        } else {
            return;
        }
        lock.unlock();
        work();  // posted work catches what it throws
        lock.lock();
    }
}

struct Beside::State {
    std::function<void()> work;
    std::atomic<bool> taken{false};
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
    std::exception_ptr failure;

    bool runIfNotTaken() {
        if (taken.exchange(true)) return false;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(mutex);
        done = true;
        doneChanged.notify_all();
        return true;
    }
};

Beside::Beside(WorkPool* pool, std::function<void()> work) : state_(std::make_shared<State>()) {
    state_->work = std::move(work);
    if (pool && pool->workers() > 0) {
        try {
            pool->post([state = state_] { state->runIfNotTaken(); });
        } catch (const std::bad_alloc&) {
            // done by join()
        }
    }
}

Beside::~Beside() {
    try {
        join();
    } catch (...) {
        // join() was called already where a failure counts
    }
}

void Beside::join() {
    state_->runIfNotTaken();
    std::unique_lock lock(state_->mutex);
    state_->doneChanged.wait(lock, [&] { return state_->done; });
    if (auto failure = std::exchange(state_->failure, nullptr)) std::rethrow_exception(failure);
}

bool Beside::runHere() {
    return state_->runIfNotTaken();
}

bool Beside::isDone() const {
    std::lock_guard lock(state_->mutex);
    return state_->done;
}

void Beside::cancel() {
    if (state_->taken.exchange(true)) return;
    std::lock_guard lock(state_->mutex);
    state_->done = true;
}

bool runAlongside(WorkPool* pool, const std::function<void()>& read,
                  const std::function<void()>& consume, const std::function<void()>& stopReading) {
    struct Ending {
        std::mutex mutex;
        std::condition_variable changed;
        bool ended = false;
        std::exception_ptr failure;
    };
    const auto ending = std::make_shared<Ending>();
    const auto reading = [&read, ending] {
        try {
            read();
        } catch (...) {
            ending->failure = std::current_exception();
        }
        std::lock_guard lock(ending->mutex);
        ending->ended = true;
        ending->changed.notify_all();
    };
    if (!pool || !pool->postToIdle(reading)) return false;
    // Whatever happens here, such as running out of memory, the reading is ended first.
    std::exception_ptr consumingFailed;
    try {
        consume();
    } catch (...) {
        consumingFailed = std::current_exception();
        stopReading();
    }
    {
        std::unique_lock lock(ending->mutex);
        ending->changed.wait(lock, [&] { return ending->ended; });
    }
    if (consumingFailed) std::rethrow_exception(consumingFailed);
    if (ending->failure) std::rethrow_exception(ending->failure);
    return true;
}

}  // namespace tessaly::objectfile
