#pragma once
// How writeItems shares its work, set for one test and put back afterwards.

#include <cstdint>
#include <limits>

#include "output/parallel_items.h"

namespace tessaly::testing {

class ScopedParallelSettings {
public:
    explicit ScopedParallelSettings(const ParallelSettings& settings) : saved_(parallelSettings()) {
        parallelSettings() = settings;
    }
    ~ScopedParallelSettings() { parallelSettings() = saved_; }
    ScopedParallelSettings(const ScopedParallelSettings&) = delete;
    ScopedParallelSettings& operator=(const ScopedParallelSettings&) = delete;

private:
    ParallelSettings saved_;
};

// Every section past its first few lines in blocks of a few lines, on four workers: most blocks
// start in the middle of a loop.
inline constexpr ParallelSettings kManySmallBlocks{
    .thresholdBytes = 0, .blockBytes = 512, .workers = 4};

// Every section on the calling thread alone.
inline constexpr ParallelSettings kOneThread{
    .thresholdBytes = std::numeric_limits<std::uint64_t>::max(),
    .blockBytes = 1 << 20,
    .workers = 1};

}  // namespace tessaly::testing
