#include "cli/commands.h"
#include "cli/run_shape.h"
#include "shapes/sphere_from_cylinders.h"

namespace tessaly::cli {

int sphereCylinderCommand(Args args) {
    using In = SpherecylinderInputs;
    auto options = frameOptions<In>(&In::vertmapval, &In::horzmaprate);
    options.push_back(textOption<In>("--radius", "radius of the sphere in metres", &In::radius));
    options.push_back(textOption<In>("--segments", "number of segments", &In::segment));
    options.push_back(
        switchOption<In>("--hemisphere", "the upper half only", [](In& in) { in.dohemi = 1; }));
    return runShape("sphere-cylinder", "Spherecylinder", args, options, createSphereFromCylinders);
}

}  // namespace tessaly::cli
