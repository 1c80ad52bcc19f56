#include "shapes/box.h"

#include "output/run_error.h"

namespace tessaly {

void createBox(const CubeInputs&, CubeFields&, const RunEnvironment&) {
    throw RunError("This shape is not available yet.");
}

}  // namespace tessaly
