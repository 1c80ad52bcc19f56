#pragma once
// The long loops of a shape, formatted on every processor and written in order. A shape hands
// over a count of items and a function that writes a range of them; the bytes are the same
// however the range is split, so a large run writes exactly what a run on one thread would.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "output/line_buffer.h"
#include "output/object_writer.h"

namespace tessaly {

// Writes the lines of items first to last - 1 into `lines`. It is called for consecutive
// ranges, from several threads at once, and must write the same bytes for an item whichever
// range it comes in: a running sum is replayed from its start or from a checkpoint taken by the
// same additions.
using ItemRangeWriter =
    std::function<void(LineBuffer& lines, std::uint64_t first, std::uint64_t last)>;

// Writes items 0 to count - 1 in order. The first items are written by the calling thread,
// which learns from them what an item takes; when the rest comes to less than the threshold,
// the calling thread writes it too. Otherwise the writer's worker threads format the rest in
// blocks of about blockBytes and the calling thread writes the blocks in order: it formats the
// first block's worth itself while the workers start on the blocks after it, and later the
// next block whenever no worker has taken it. A failure in an item stops the workers: the
// lines before it are written, and its exception comes out here, as it would from a run on one
// thread.
void writeItems(ObjectWriter& writer, std::uint64_t count, const ItemRangeWriter& writeRange);

// How writeItems shares its work. Tests and benchmarks change them, while no run goes on.
struct ParallelSettings {
    // A rest estimated below this never starts a thread. BM_SectionOnOneOrAllThreads puts
    // the break-even between 256 KiB and 512 KiB, on all processors and on two; at 1 MiB the
    // workers are clearly ahead.
    std::uint64_t thresholdBytes = 1 << 20;
    std::size_t blockBytes = 1 << 20;
    // Threads besides the calling one; 0: one less than the processors the process may run on,
    // and at most six.
    int workers = 0;
};
ParallelSettings& parallelSettings();

}  // namespace tessaly
