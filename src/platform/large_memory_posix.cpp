#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "platform/large_memory.h"
#include "platform/processors.h"
#include "platform/spread.h"

namespace tessaly::platform {
namespace {

// Below this a single thread gives the memory back in a few milliseconds.
constexpr std::size_t kSharedFrom = 32u << 20;
constexpr std::size_t kMostGivers = 8;

// Empties the whole pages of [begin, begin + size) on several threads at once, each a slice:
// the pages are dropped without the one lock that unmapping takes, so the free after is quick.
void dropPages(char* begin, std::size_t size) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const auto to = (reinterpret_cast<std::uintptr_t>(begin) + size) / page * page;
    if (to <= from) return;
    const std::size_t givers =
        std::min<std::size_t>(kMostGivers, static_cast<std::size_t>(usableProcessors()));
    const std::uintptr_t slice = ((to - from) / givers + page - 1) / page * page;
    const auto drop = [=](std::size_t k) {
        const std::uintptr_t at = from + k * slice;
        if (at < to)
            madvise(reinterpret_cast<void*>(at), std::min<std::uintptr_t>(slice, to - at),
                    MADV_DONTNEED);
    };
    runSpread(givers, drop);
}

}  // namespace

std::shared_ptr<char[]> largeMemory(std::size_t size) {
    char* bytes = new char[std::max<std::size_t>(size, 1)];
    if (size < kSharedFrom) return std::shared_ptr<char[]>(bytes);
    return std::shared_ptr<char[]>(bytes, [size](char* memory) {
        dropPages(memory, size);
        delete[] memory;
    });
}

}  // namespace tessaly::platform
