#pragma once
// Work shared among threads as far as the system lets it start them.

#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace tessaly::platform {

// Runs job(0) to job(count - 1), each once: job(0) on this thread, the others on threads of
// their own. A job whose thread the system will not start runs on this thread instead, so
// running short of threads slows the work and never ends it. Returns when every job has ended.
template <class Job>
void runSpread(std::size_t count, const Job& job) {
    if (count == 0) return;
    std::vector<std::thread> others;
    std::size_t started = 1;
    try {
        others.reserve(count - 1);
        for (; started < count; ++started)
            others.emplace_back(job, started);
    } catch (const std::exception&) {
    }
    job(std::size_t{0});
    for (std::size_t k = started; k < count; ++k)
        job(k);
    for (std::thread& other : others)
        other.join();
}

}  // namespace tessaly::platform
