#include "cli/commands.h"
#include "cli/run_shape.h"
#include "shapes/sphere_from_vertices.h"

namespace tessaly::cli {

int sphereVertexCommand(Args args) {
    using In = SpherevertesInputs;
    auto options = frameOptions<In>(&In::horzmapval, &In::vertmapval);
    options.push_back(textOption<In>("--radius", "radius of the sphere in metres", &In::radius));
    options.push_back(textOption<In>("--segments", "number of segments", &In::segment));
    options.push_back(switchOption<In>("--inside", "two-sided faces (inside mapping)", [](In& in) {
        in.inside1 = 1;
        in.outside1 = 0;
    }));
    return runShape("sphere-vertex", "Spherevertes", args, options, createSphereFromVertices);
}

}  // namespace tessaly::cli
