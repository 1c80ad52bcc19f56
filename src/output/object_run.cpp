#include "output/object_run.h"

#include <filesystem>

namespace tessaly {

ObjectWriter openObjectFile(const std::string& outname, const RunEnvironment& env) {
    if (env.dashStream && outname == "-")
        return ObjectWriter::onStream(env.dashStream, "standard output");
    return ObjectWriter::create(outname);
}

std::string failureMessage(const RunError& error, const std::string& outname,
                           const RunEnvironment& env) {
    std::string message = error.what();
    if (error.partlyWritten() || outname.empty() || (env.dashStream && outname == "-"))
        return message;
    namespace fs = std::filesystem;
    std::error_code unknown;
    const fs::file_type type = fs::status(outname, unknown).type();
    if (!message.ends_with('.')) message += '.';
    const std::string file = " The file \"" + outname + "\" was not ";
    if (type == fs::file_type::regular) return message + file + "changed.";
    if (type == fs::file_type::not_found) return message + file + "created.";
    return message;
}

}  // namespace tessaly
