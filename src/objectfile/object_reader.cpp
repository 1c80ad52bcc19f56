#include "objectfile/object_reader.h"

namespace tessaly::objectfile {

bool ObjectReport::loadsCleanly(Parser parser) const {
    if (lostBy[static_cast<int>(parser)]) return false;
    for (const auto& problem : problems)
        if (problem.parser == parser && problem.level == Level::Error) return false;
    return true;
}

ObjectReport readObjectFile(const std::filesystem::path&) {
    return {};
}

ObjectReport readObjectText(std::string_view, const std::filesystem::path&) {
    return {};
}

}  // namespace tessaly::objectfile
