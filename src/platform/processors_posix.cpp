#include <algorithm>
#include <thread>

#include "platform/processors.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace tessaly::platform {

int usableProcessors() {
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
#endif
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace tessaly::platform
