#include <iostream>

#include "cli/commands.h"
#include "cli/run_shape.h"

namespace tessaly::cli {

int sphereVertexCommand(Args) {
    std::cerr << "tessaly-cli: this command is not available yet\n";
    return kExitUsage;
}

}  // namespace tessaly::cli
