#include "output/run_error.h"

#include <cmath>
#include <cstdio>

namespace tessaly {

void refuseOversizedRun(double lines) {
    if (lines <= kMaxObjectLines) return;
    char count[64];
    if (lines < 1e15)
        std::snprintf(count, sizeof count, "%.0f", lines);
    else if (std::isfinite(lines))
        std::snprintf(count, sizeof count, "about %.2g", lines);
    else
        std::snprintf(count, sizeof count, "endless");
    throw RunError("The object would have " + std::string(count) +
                   " lines, more than the 20000000 that one file may hold; "
                   "use fewer segments.");
}

}  // namespace tessaly
