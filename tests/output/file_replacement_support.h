#pragma once
// What the tests of the writer's file replacement share: a run of a few lines or of many, and
// the user's file that it must leave as it was.

#include <filesystem>
#include <functional>
#include <string>

#include "output/object_run.h"
#include "platform/text.h"

namespace tessaly::testing {

inline const std::string kUsersOldFile = "the user's own object\r\n";

// More lines than the writer's buffer holds, so that bytes reach the disk before a failure.
inline void writeManyLines(ObjectWriter& w, int lines = 100'000) {
    for (int i = 0; i < lines; ++i)
        w.line("AddVertex ,", asDouble(i * 0.25), ",");
}

inline WrittenObject runWith(const std::string& name,
                             const std::function<void(ObjectWriter&)>& shape) {
    NoProgress progress;
    return runObjectFile(name, 20, RunEnvironment{progress, {}}, shape);
}

// The permission bits of the file itself; on Windows those that its read-only flag gives.
inline std::filesystem::perms permissionsOf(const std::string& path) {
    return std::filesystem::symlink_status(platform::pathFromUtf8(path)).permissions();
}

inline void setPermissions(const std::string& path, std::filesystem::perms permissions) {
    std::filesystem::permissions(platform::pathFromUtf8(path), permissions);
}

}  // namespace tessaly::testing
