#include "cli/commands.h"
#include "cli/run_shape.h"
#include "shapes/curved_tunnel.h"

namespace tessaly::cli {

int tunnelCommand(Args args) {
    using In = TorusInputs;
    auto options = frameOptions<In>(&In::horzmaprate, &In::vertmaprate);
    options.push_back(textOption<In>("--segments", "number of segments", &In::inseg1));
    options.push_back(textOption<In>(
        "--diameter", "tunnel diameter in metres, in the regional settings", &In::Diameter));
    options.push_back(textOption<In>(
        "--curve-radius", "curve radius in metres, in the regional settings", &In::Radius));
    options.push_back(switchOption<In>("--outside", "write two-sided faces (Outside)",
                                       [](In& in) { in.Mapoutside = true; }));
    options.push_back(switchOption<In>("--no-inside", "no one-sided faces (Inside unticked)",
                                       [](In& in) { in.mapinside = false; }));
    return runShape("tunnel", "Torus", args, options, createCurvedTunnel);
}

}  // namespace tessaly::cli
