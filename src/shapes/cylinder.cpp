#include "shapes/cylinder.h"

#include "output/run_error.h"

namespace tessaly {

void createCylinder(const CylinderInputs&, CylinderFields&, const RunEnvironment&) {
    throw RunError("This shape is not available yet.");
}

}  // namespace tessaly
