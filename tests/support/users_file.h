#pragma once
// The user's own object in a folder of its own, which a run that does not finish must leave as
// it was: content, permission bits and the folder's other entries.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/text.h"
#include "run_program.h"
#include "temp_dir.h"

namespace tessaly::testing {

inline const std::string kUsersObject = "the user's own object\r\n";

// Readable by its owner and group only, where the system has such bits.
struct UsersFile {
    explicit UsersFile(const std::string& name) : path(dir.file(name)) {
        writeFile(path, kUsersObject);
        std::filesystem::permissions(platform::pathFromUtf8(path), std::filesystem::perms(0640));
        permissions = std::filesystem::status(platform::pathFromUtf8(path)).permissions();
    }
    void expectUntouched() const {
        EXPECT_EQ(readFile(path), kUsersObject);
        EXPECT_EQ(std::filesystem::status(platform::pathFromUtf8(path)).permissions(), permissions);
        EXPECT_EQ(folderEntries(dir.path()),
                  std::vector<std::string>{platform::utf8FromPath(
                      std::filesystem::path(platform::pathFromUtf8(path)).filename())});
    }
    TempDir dir;
    std::string path;
    std::filesystem::perms permissions;
};

// Waits until `run` has put its temporary file beside the user's file; gives whether it still
// runs then, so that a stop request finds it writing.
inline bool seenWritingBeside(const UsersFile& file, RunningProgram& run) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (folderEntries(file.dir.path()).size() < 2 && run.running() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return run.running();
}

}  // namespace tessaly::testing
