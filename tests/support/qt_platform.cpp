// Chooses the Qt platform of a test binary before its main builds the application, so that the
// binary runs alike from ctest, from a shell and on a desktop, whose own platform would place and
// size the windows differently. TESSALY_QT_PLATFORM is the platform, set where the binary is built.

#include <cstdlib>

namespace {
[[maybe_unused]] const bool kPlatformChosen =
    setenv("QT_QPA_PLATFORM", TESSALY_QT_PLATFORM, 1) == 0;
}  // namespace
