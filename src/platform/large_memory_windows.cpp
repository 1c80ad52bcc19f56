#include <algorithm>

#include "platform/large_memory.h"

namespace tessaly::platform {

std::shared_ptr<char[]> largeMemory(std::size_t size) {
    return std::shared_ptr<char[]>(new char[std::max<std::size_t>(size, 1)]);
}

}  // namespace tessaly::platform
