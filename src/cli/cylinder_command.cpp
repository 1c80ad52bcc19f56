#include "cli/commands.h"
#include "cli/run_shape.h"
#include "shapes/cylinder.h"

namespace tessaly::cli {

int cylinderCommand(Args args) {
    using In = CylinderInputs;
    auto options = frameOptions<In>(&In::horzmaprate, &In::vertmaprate);
    options.push_back(textOption<In>("--segments", "number of segments", &In::inseg1));
    options.push_back(textOption<In>("--top-width", "width at the top in metres", &In::Length));
    options.push_back(
        textOption<In>("--height", "height in metres (the object is half as tall)", &In::Wide));
    options.push_back(textOption<In>("--bottom-width", "width at the bottom in metres", &In::High));
    options.push_back(switchOption<In>("--vertex",
                                       "two rings of vertices and faces in place of "
                                       "the Cylinder command",
                                       [](In& in) { in.docube = 0; }));
    return runShape("cylinder", "Cylinder", args, options, createCylinder);
}

}  // namespace tessaly::cli
