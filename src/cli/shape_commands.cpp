// The shape commands: each runs its shape's table.

#include "cli/commands.h"
#include "cli/run_shape.h"
#include "shapes/box.h"
#include "shapes/curved_tunnel.h"
#include "shapes/cylinder.h"
#include "shapes/sphere_from_cylinders.h"
#include "shapes/sphere_from_vertices.h"

namespace tessaly::cli {

int sphereCylinderCommand(Args args) {
    return runShape(kSpherecylinderTable, args);
}
int sphereVertexCommand(Args args) {
    return runShape(kSpherevertesTable, args);
}
int boxCommand(Args args) {
    return runShape(kCubeTable, args);
}
int cylinderCommand(Args args) {
    return runShape(kCylinderTable, args);
}
int tunnelCommand(Args args) {
    return runShape(kTorusTable, args);
}

}  // namespace tessaly::cli
