#include "output/object_run.h"

namespace tessaly {

ObjectWriter openObjectFile(const std::string& outname, const RunEnvironment& env) {
    if (env.dashStream && outname == "-")
        return ObjectWriter::onStream(env.dashStream, "standard output");
    return ObjectWriter::create(outname);
}

}  // namespace tessaly
