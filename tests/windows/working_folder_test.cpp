// The desktop program's question whether relative names can land in the working folder, asked
// by a file that leaves nothing behind.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

TEST(WorkingFolder, TakesFilesWhereOneCanBeCreatedAndKeepsNone) {
    testing::TempDir dir;
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const bool takesFiles = platform::workingFolderTakesFiles();
    std::filesystem::current_path(before);
    EXPECT_TRUE(takesFiles);
    EXPECT_TRUE(testing::folderEntries(dir.path()).empty());
}

}  // namespace
}  // namespace tessaly
