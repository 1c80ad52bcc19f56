#include "output/interruption_cleanup.h"

#include <atomic>
#include <cstring>

#include "platform/stop_requests.h"

namespace tessaly {
namespace {

constexpr int kSlots = 4;
constexpr std::size_t kPathBytes = 4096;

enum SlotState : int { kFree, kFilling, kArmed };

// Everything the handler reads lives here, ready before a signal can come.
struct Slot {
    std::atomic<int> state{kFree};
    char path[kPathBytes];
};
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the state");

Slot slots[kSlots];

// Runs as a signal handler: nothing but reading the slots and removing files.
void removeArmed() {
    for (Slot& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) == kArmed)
            platform::removeWhileStopping(slot.path);
    }
}

}  // namespace

void removeTemporaryFilesOnSignals() {
    platform::callOnStopRequests(removeArmed);
}

PendingRemoval::PendingRemoval(const std::string& path) : slot_(-1) {
    if (path.size() >= kPathBytes) return;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
        slots[i].state.store(kArmed, std::memory_order_release);
        slot_ = i;
        return;
    }
}

PendingRemoval::~PendingRemoval() {
    if (slot_ >= 0) slots[slot_].state.store(kFree, std::memory_order_release);
}

}  // namespace tessaly
