#include "cli/commands.h"
#include "cli/run_shape.h"
#include "shapes/box.h"

namespace tessaly::cli {

int boxCommand(Args args) {
    using In = CubeInputs;
    // The box beside "Horz. map rate" is vertmapval here, the one beside "Vertical map rate"
    // horzmaprate.
    auto options = frameOptions<In>(&In::vertmapval, &In::horzmaprate);
    options.push_back(textOption<In>("--length", "length in metres, along x", &In::Length));
    options.push_back(textOption<In>("--width", "width in metres, along z", &In::Wide));
    options.push_back(textOption<In>("--height", "height in metres, along y", &In::High));
    options.push_back(switchOption<In>("--vertex",
                                       "eight vertices and six faces, not the Cube command",
                                       [](In& in) { in.docube = 0; }));
    return runShape("box", "Cube", args, options, createBox);
}

}  // namespace tessaly::cli
