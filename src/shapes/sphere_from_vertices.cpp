#include "shapes/sphere_from_vertices.h"

#include "output/run_error.h"

namespace tessaly {

void createSphereFromVertices(const SpherevertesInputs&, SpherevertesFields&, const RunEnvironment&) {
    throw RunError("This shape is not available yet.");
}

}  // namespace tessaly
