// What only Windows has: a read-only file, which a replacement must not get around; a file that
// another program holds open, which Windows will not let a rename replace; and device names such
// as NUL, which no folder holds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <thread>

#include "file_replacement_support.h"
#include "output/run_error.h"
#include "platform/text.h"
#include "platform/wide_text.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

using testing::kUsersOldFile;
using testing::readFile;
using testing::runWith;
using testing::TempDir;

TEST(FileReplacement, AReadOnlyFileIsRefusedAndStaysAsItWas) {
    TempDir dir;
    const std::string name = dir.file("Cube.csv");
    testing::writeFile(name, kUsersOldFile);
    const std::wstring wide = platform::wideFromUtf8(name);
    ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
    try {
        runWith(name, [](ObjectWriter& w) { w.line("CreateMeshBuilder,"); });
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const RunError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create the file \"" + name + "\": Permission denied");
    }
    EXPECT_TRUE(GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readFile(name), kUsersOldFile);
    EXPECT_EQ(testing::folderEntries(dir.path()), std::vector<std::string>{"Cube.csv"});
}

// Opened without letting others remove or rename it, as many programs open the files they read.
HANDLE holdOpen(const std::string& name) {
    return CreateFileW(platform::wideFromUtf8(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(FileReplacement, AFileHeldOpenForAMomentIsReplacedOnceItIsLetGo) {
    TempDir dir;
    const std::string name = dir.file("Torus.csv");
    testing::writeFile(name, kUsersOldFile);
    HANDLE held = holdOpen(name);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread letGo([held] {
        Sleep(200);
        CloseHandle(held);
    });
    EXPECT_NO_THROW(runWith(name, [](ObjectWriter& w) { w.line("CreateMeshBuilder,"); }));
    letGo.join();
    EXPECT_EQ(readFile(name), testing::kObjectHeader + "CreateMeshBuilder,\r\n");
    EXPECT_EQ(testing::folderEntries(dir.path()), std::vector<std::string>{"Torus.csv"});
}

TEST(FileReplacement, AFileHeldOpenLongerStaysAsItWasAndTheMessageSaysWhy) {
    TempDir dir;
    const std::string name = dir.file("Torus.csv");
    testing::writeFile(name, kUsersOldFile);
    HANDLE held = holdOpen(name);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    try {
        runWith(name, [](ObjectWriter& w) { w.line("CreateMeshBuilder,"); });
        ADD_FAILURE() << "a file held open was replaced";
    } catch (const RunError& error) {
        // In the system's own words, as Windows words a sharing violation.
        EXPECT_EQ(std::string(error.what()), "Cannot replace the file \"" + name + "\": " +
                                                 platform::errorText(-ERROR_SHARING_VIOLATION));
    }
    CloseHandle(held);
    EXPECT_EQ(readFile(name), kUsersOldFile);
    EXPECT_EQ(testing::folderEntries(dir.path()), std::vector<std::string>{"Torus.csv"});
}

TEST(FileReplacement, TheNulDeviceIsWrittenInPlaceWithNothingBesideIt) {
    TempDir dir;
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    for (const char* device : {"NUL", "nul"})
        EXPECT_NO_THROW(runWith(device, [](ObjectWriter& w) { testing::writeManyLines(w); }));
    std::filesystem::current_path(before);
    EXPECT_TRUE(testing::folderEntries(dir.path()).empty());
}

}  // namespace
}  // namespace tessaly
