#include "output/parallel_items.h"

#include <algorithm>
#include <cmath>

#include "output/ordered_blocks.h"
#include "platform/processors.h"

namespace tessaly {
namespace {

// Enough lines to tell what an item takes, too few to matter when written by one thread.
constexpr std::uint64_t kProbeBytes = 64 << 10;
// Below this a block costs more to hand over than to format.
constexpr std::size_t kSmallestBlock = 64 << 10;

// The writer puts out lines about twice as fast as one worker formats the dearest of them (a
// sphere's vertices), so a few workers keep it busy. More would only start threads and take
// fresh block memory, whose first touch costs more than the lines formatted into it.
constexpr int kMostWorkers = 6;

// Threads besides the writer, which formats too while it waits.
int workerCount(const ParallelSettings& settings) {
    if (settings.workers > 0) return settings.workers;
    return std::min(kMostWorkers, platform::usableProcessors() - 1);
}

}  // namespace

ParallelSettings& parallelSettings() {
    static ParallelSettings settings;
    return settings;
}

void writeItems(ObjectWriter& writer, std::uint64_t count, const ItemRangeWriter& writeRange) {
    const ParallelSettings& settings = parallelSettings();
    const std::uint64_t start = writer.bytesSoFar();
    const std::uint64_t probe = std::min<std::uint64_t>(kProbeBytes, settings.blockBytes);
    std::uint64_t done = 0;
    // Ranges of 1, 2, 4 ... items, so that a small section is written in a few calls.
    for (std::uint64_t step = 1; done < count && writer.bytesSoFar() - start < probe; step *= 2) {
        const std::uint64_t last = std::min(count, done + step);
        writeRange(writer, done, last);
        done = last;
    }
    if (done == count) return;

    const double perItem = std::max(1.0, double(writer.bytesSoFar() - start) / double(done));
    const double rest = perItem * double(count - done);
    if (rest < double(settings.thresholdBytes)) return writeRange(writer, done, count);
    // A section of a few megabytes gets smaller blocks, two for each worker.
    const int helpers = workerCount(settings);
    if (helpers < 1) return writeRange(writer, done, count);
    const auto blockBytes = std::min(
        settings.blockBytes, std::max(kSmallestBlock, std::size_t(rest / (2.0 * (helpers + 1)))));
    const int workers = int(std::min<double>(helpers, std::ceil(rest / double(blockBytes)) - 1));
    if (workers < 1) return writeRange(writer, done, count);
    const auto perBlock = std::max<std::uint64_t>(1, std::uint64_t(double(blockBytes) / perItem));
    const std::uint64_t direct = std::min(perBlock, count - done);
    OrderedBlocks blocks(writer, writeRange, {done, direct, count, perBlock, blockBytes, workers});
    blocks.run();
}

}  // namespace tessaly
