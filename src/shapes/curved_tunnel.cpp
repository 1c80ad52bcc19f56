#include "shapes/curved_tunnel.h"

#include "output/run_error.h"

namespace tessaly {

void createCurvedTunnel(const TorusInputs&, TorusFields&, const RunEnvironment&) {
    throw RunError("This shape is not available yet.");
}

}  // namespace tessaly
