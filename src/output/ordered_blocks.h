#pragma once
// Worker threads that format consecutive ranges of items into blocks, and the one writer that
// puts the blocks into the object file in their order; the writer formats the next block
// itself when no worker has taken it yet. At most a fixed number of blocks wait
// at once, each of about a megabyte, so the memory a run takes stays bounded however large it
// is.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "output/parallel_items.h"

namespace tessaly {

// The most blocks formatted or being formatted and not yet written.
inline constexpr std::size_t kMaxBlocksInFlight = 40;

class OrderedBlocks {
public:
    struct Plan {
        std::uint64_t first;     // the first item to write
        std::uint64_t direct;    // items from first that the writer formats straight into the file
        std::uint64_t end;       // one past the last
        std::uint64_t perBlock;  // items in the first blocks; later ones take what fits
        std::size_t blockBytes;  // what a block is expected to take
        int workers;             // threads besides the writer
    };
    OrderedBlocks(ObjectWriter& writer, const ItemRangeWriter& writeRange, const Plan& plan);
    ~OrderedBlocks();  // stops the workers and waits for them
    OrderedBlocks(const OrderedBlocks&) = delete;
    OrderedBlocks& operator=(const OrderedBlocks&) = delete;

    // Writes the direct items, then every block in order. A failed block stops the blocks after it
    // from starting; its lines up to the failure are written, then its exception is rethrown.
    void run();

private:
    struct Slot;
    struct Taken {
        std::uint64_t block, first, last;
    };
    void work();
    bool mayStart() const;
    Taken take();  // the next block; the mutex must be held
    void format(const Taken& taken);

    ObjectWriter& writer_;
    const ItemRangeWriter& writeRange_;
    const Plan plan_;
    std::mutex mutex_;
    std::condition_variable slotFree_;
    std::condition_variable blockDone_;
    std::vector<std::unique_ptr<Slot>> slots_;  // block b goes into slot b % size
    std::uint64_t nextItem_;                    // the first item of the next block to start
    std::uint64_t perBlock_;
    std::uint64_t started_ = 0;  // blocks given to a worker
    std::uint64_t written_ = 0;  // blocks written, in order
    bool failed_ = false;        // no block after a failed one is started
    bool stopping_ = false;
};

}  // namespace tessaly
