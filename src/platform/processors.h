#pragma once
// How many processors this process may run on.

namespace tessaly::platform {

// The processors in the process's affinity mask, which `taskset`, container limits or Windows'
// affinity setting narrow; where the system cannot say, those the machine has. At least 1.
int usableProcessors();

}  // namespace tessaly::platform
