#include "output/run_error.h"

#include <cmath>
#include <cstdio>

namespace tessaly {

void refuseOversizedRun(double lines) {
    if (lines <= kMaxObjectLines) return;
    char count[64];
    if (std::isfinite(lines) && lines < 1e18)
        std::snprintf(count, sizeof count, "%.0f", lines);
    else
        std::snprintf(count, sizeof count, "more than %.0f", 1e18);
    throw RunError("The object would have " + std::string(count) +
                   " lines, more than the 20000000 that one file may hold; "
                   "use fewer segments.");
}

}  // namespace tessaly
