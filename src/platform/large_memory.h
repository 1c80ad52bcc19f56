#pragma once
// Memory for a large file's bytes. Giving a hundred megabytes back to the system takes one thread
// about as long as reading them; where the system lets several threads share that, it is shared.

#include <cstddef>
#include <memory>

namespace tessaly::platform {

// `size` bytes, not filled.
std::shared_ptr<char[]> largeMemory(std::size_t size);

}  // namespace tessaly::platform
