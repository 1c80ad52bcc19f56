#include "output/interruption_cleanup.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace tessaly {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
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

// Only async-signal-safe calls: unlink, signal and raise.
extern "C" void removeAndStop(int signalNumber) {
    const int savedErrno = errno;
    for (Slot& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) == kArmed) unlink(slot.path);
    }
    errno = savedErrno;
    // The signal stays blocked until the handler returns; then its default action ends us.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

}  // namespace

void removeTemporaryFilesOnSignals() {
    struct sigaction action {};
    action.sa_handler = removeAndStop;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kStopSignals)
        sigaddset(&action.sa_mask, signalNumber);
    for (int signalNumber : kStopSignals) {
        struct sigaction before {};
        if (sigaction(signalNumber, nullptr, &before) != 0) continue;
        if (before.sa_handler == SIG_IGN) continue;
        sigaction(signalNumber, &action, nullptr);
    }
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
