#include "output/ordered_blocks.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tessaly {

// One block's memory, kept from block to block, and what its last range wrote.
struct OrderedBlocks::Slot {
    BlockMemory block;
    std::size_t size = 0;
    std::uint64_t lines = 0;
    std::exception_ptr failure;
    bool done = false;
};

namespace {

// The lines of one block, in its slot's memory; a block that outgrows it gets more.
class BlockLines final : public LineBuffer {
public:
    explicit BlockLines(BlockMemory& block) : block_(block) {
        useMemory(block_.memory.get(), block_.capacity);
    }
    std::size_t size() const { return used(); }

private:
    void makeRoom(std::size_t size) override {
        const std::size_t kept = used();
        BlockMemory grown =
            allocateBlock(std::max(block_.capacity + block_.capacity / 2, kept + size));
        if (kept > 0) std::memcpy(grown.memory.get(), block_.memory.get(), kept);
        block_ = std::move(grown);
        useMemory(block_.memory.get(), block_.capacity, kept);
    }

    BlockMemory& block_;
};

}  // namespace

OrderedBlocks::OrderedBlocks(ObjectWriter& writer, const ItemRangeWriter& writeRange,
                             const Plan& plan)
    : writer_(writer),
      writeRange_(writeRange),
      plan_(plan),
      nextItem_(plan.first + plan.direct),
      perBlock_(plan.perBlock) {
    // A block for each worker and two waiting keep them busy while the writer catches up; when
    // the writer is the slower, more would only take memory.
    const std::size_t slots = std::min(kMaxBlocksInFlight, std::size_t(plan.workers) + 2);
    for (std::size_t i = 0; i < slots; ++i) {
        slots_.push_back(std::make_unique<Slot>());
        slots_.back()->block = writer_.workers().takeMemory();
    }
}

OrderedBlocks::~OrderedBlocks() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    slotFree_.notify_all();
    WorkerPool& pool = writer_.workers();
    pool.finish();
    for (const auto& slot : slots_)
        pool.keepMemory(std::move(slot->block));
}

void OrderedBlocks::run() {
    writer_.workers().start(plan_.workers, [this] { work(); });
    // While the workers start on the blocks after them, the writer formats the first items
    // itself, into the file's buffer, whose memory is in use already.
    if (plan_.direct > 0) writeRange_(writer_, plan_.first, plan_.first + plan_.direct);
    for (std::uint64_t block = 0;; ++block) {
        Slot& slot = *slots_[block % slots_.size()];
        std::unique_lock lock(mutex_);
        const auto isLast = [&] { return nextItem_ == plan_.end && block == started_; };
        // The next block to write is formatted here when no worker has taken it yet; beside a
        // single worker, any block is, for the writer would wait for that worker half the time.
        const auto mine = [&] { return (block == started_ || plan_.workers < 2) && mayStart(); };
        blockDone_.wait(lock, [&] { return slot.done || isLast() || mine(); });
        while (!slot.done && mine()) {
            const Taken taken = take();
            lock.unlock();
            format(taken);
            lock.lock();
            if (!slot.done) blockDone_.wait(lock, [&] { return slot.done || isLast() || mine(); });
        }
        if (!slot.done) return;
        lock.unlock();
        writer_.putLines(std::string_view(slot.block.memory.get(), slot.size), slot.lines);
        if (slot.failure) std::rethrow_exception(slot.failure);
        {
            const std::lock_guard written(mutex_);
            slot.done = false;
            ++written_;
        }
        slotFree_.notify_one();  // one slot: one block for one worker
    }
}

bool OrderedBlocks::mayStart() const {
    return nextItem_ < plan_.end && started_ - written_ < slots_.size() && !failed_;
}

OrderedBlocks::Taken OrderedBlocks::take() {
    Taken taken{started_++, nextItem_, std::min(plan_.end, nextItem_ + perBlock_)};
    nextItem_ = taken.last;
    return taken;
}

void OrderedBlocks::work() {
    for (;;) {
        Taken taken{};
        {
            std::unique_lock lock(mutex_);
            slotFree_.wait(
                lock, [&] { return stopping_ || mayStart() || nextItem_ == plan_.end || failed_; });
            if (stopping_ || !mayStart()) return;
            taken = take();
        }
        format(taken);
    }
}

void OrderedBlocks::format(const Taken& taken) {
    Slot& slot = *slots_[taken.block % slots_.size()];
    // Room for a block somewhat larger than expected before it has to grow.
    if (!slot.block.memory) slot.block = allocateBlock(plan_.blockBytes + plan_.blockBytes / 4);
    std::exception_ptr failure;
    BlockLines lines(slot.block);
    try {
        writeRange_(lines, taken.first, taken.last);
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard lock(mutex_);
        slot.size = lines.size();
        slot.lines = lines.lines();
        slot.failure = failure;
        slot.done = true;
        failed_ = failed_ || failure;
        // Later blocks take as many items as made this one its expected size.
        if (slot.size > 0)
            perBlock_ = std::max<std::uint64_t>(
                1, std::uint64_t(double(taken.last - taken.first) * double(plan_.blockBytes) /
                                 double(slot.size)));
    }
    blockDone_.notify_one();
}

}  // namespace tessaly
