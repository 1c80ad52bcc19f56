// tessaly-cli end to end on POSIX systems: a full disk, the stop signals, and devices by name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "run_program.h"
#include "temp_dir.h"
#include "users_file.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using testing::cliPath;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramSetup;
using testing::RunningProgram;
using testing::runProgram;
using testing::seenWritingBeside;
using testing::UsersFile;

TEST(FileSafetyCli, AFullDiskFailsTheRunAndLeavesTheFile) {
    const UsersFile file("Sphere.csv");
    ProgramSetup setup;
    setup.fileSizeLimit = 200'000;
    const auto result =
        runProgram(cliPath(), {"sphere-vertex", "--segments", "300", "--output", file.path}, setup);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_THAT(result.err,
                HasSubstr("Cannot write to the file \"" + file.path +
                          "\": File too large. The file \"" + file.path + "\" was not changed."));
    file.expectUntouched();
}

// The signal goes once the temporary file exists, while a run of about 90 MB writes it.
TEST(FileSafetyCli, EachStopSignalRemovesTheTemporaryFileAndEndsTessalyCliByIt) {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signalNumber));
        const UsersFile file("Sphere.csv");
        RunningProgram run(cliPath(),
                           {"sphere-vertex", "--segments", "1000", "--output", file.path});
        ASSERT_TRUE(seenWritingBeside(file, run))
            << "the run ended before its temporary file was seen";
        kill(run.pid(), signalNumber);
        const auto result = run.wait(std::chrono::seconds(30));
        EXPECT_EQ(result.exitStatus, 128 + signalNumber) << result.err;
        file.expectUntouched();
    }
}

TEST(FileSafetyCli, DevicesByNameAreWrittenInPlaceAndStayDevices) {
    if (!fs::exists("/dev/null") || !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const auto null = runProgram(cliPath(), {"sphere-vertex", "--output", "/dev/null"});
    EXPECT_EQ(null.exitStatus, 0) << null.err;
    const auto full = runProgram(cliPath(), {"box", "--output", "/dev/full"});
    EXPECT_EQ(full.exitStatus, 1);
    EXPECT_EQ(full.err,
              "tessaly-cli: Cannot write to the file \"/dev/full\": No space left on device\n");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    for (const auto& entry : testing::folderEntries("/dev"))
        EXPECT_THAT(
            entry, Not(::testing::AnyOf(HasSubstr(".null.tessaly-"), HasSubstr(".full.tessaly-"))));
}

}  // namespace
}  // namespace tessaly
