// tessaly-cli end to end: a file is replaced only by a complete run, whatever stops the run
// (a failure, a signal, a full disk), runs of one name never mix, devices are written in place,
// and an output that cannot be written fails every command. What only one kind of system has
// is in the _posix and _windows files beside this one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "regional_runs.h"
#include "run_program.h"
#include "temp_dir.h"
#include "users_file.h"

namespace tessaly {
namespace {

using testing::cliPath;
using testing::Decimal;
using ::testing::HasSubstr;
using testing::ProgramSetup;
using testing::readFile;
using testing::RunningProgram;
using testing::runProgram;
using testing::StandardOutput;
using testing::TempDir;
using testing::UsersFile;

TEST(FileSafetyCli, ARunThatFailsAfterOpeningLeavesTheFileAndItsModeAsTheyWere) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } rows[] = {
        {{"tunnel", "--diameter", "abc"},
         "The box \"Diamater\" holds \"abc\", which is not a number in this system's regional "
         "settings"},
        {{"box", "--use-texture", "--horz-map-rate", "1,5"}, "\"Horz. map rate\" holds \"1,5\""},
        {{"cylinder", "--vertex", "--use-texture", "--segments", "1"}, "\"Segments\" holds \"1\""},
    };
    if (!testing::runsWith(Decimal::Period)) GTEST_SKIP() << "needs a decimal period";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args[0]);
        const UsersFile file("Object.csv");
        std::vector<std::string> args = row.args;
        args.insert(args.end(), {"--output", file.path});
        const auto result = runProgram(cliPath(), args, testing::environmentFor(Decimal::Period));
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_THAT(result.err, HasSubstr(row.message));
        EXPECT_THAT(result.err, HasSubstr("The file \"" + file.path + "\" was not changed.\n"));
        file.expectUntouched();
    }
}

TEST(FileSafetyCli, FourRunsOfOneNameAtOnceLeaveOneWholeOutput) {
    TempDir dir;
    const std::string name = dir.file("Sphere.csv");
    const std::vector<std::string> radii{"1", "2", "3", "4"};
    std::vector<std::string> outputs;
    for (const auto& radius : radii) {
        const auto alone = runProgram(
            cliPath(), {"sphere-vertex", "--segments", "300", "--radius", radius, "--output", "-"});
        ASSERT_EQ(alone.exitStatus, 0) << alone.err;
        outputs.push_back(alone.out);
    }
    std::vector<std::unique_ptr<RunningProgram>> runs;
    for (const auto& radius : radii)
        runs.push_back(std::make_unique<RunningProgram>(
            cliPath(), std::vector<std::string>{"sphere-vertex", "--segments", "300", "--radius",
                                                radius, "--output", name}));
    for (auto& run : runs)
        EXPECT_EQ(run->wait().exitStatus, 0);
    EXPECT_THAT(outputs, ::testing::Contains(readFile(name)));
    EXPECT_EQ(testing::folderEntries(dir.path()), std::vector<std::string>{"Sphere.csv"});
}

TEST(FileSafetyCli, EveryCommandFailsWhenItsStandardOutputCannotBeWritten) {
    TempDir dir;
    const std::string object = dir.file("Cube.csv");
    ASSERT_EQ(runProgram(cliPath(), {"box", "--output", object}).exitStatus, 0);
    const std::vector<std::vector<std::string>> commands{
        {"sphere-cylinder", "--output", "-"},
        {"check", object},
        {"--help"},
        {"--version"},
        {"tunnel", "--help"},
        {"check", "--help"},
    };
    const struct {
        StandardOutput out;
        const char* reason;
    } outputs[] = {
#ifndef _WIN32
        {StandardOutput::FullDevice, "No space left on device"},
#endif
        {StandardOutput::ClosedPipe, "Broken pipe"},
    };
    for (const auto& output : outputs) {
        for (const auto& args : commands) {
            SCOPED_TRACE(args[0] + " " + args.back() + ", " + output.reason);
            ProgramSetup setup;
            setup.out = output.out;
            const auto result = runProgram(cliPath(), args, setup);
            EXPECT_EQ(result.exitStatus, 1);
            EXPECT_THAT(result.err, HasSubstr("standard output"));
            EXPECT_THAT(result.err, HasSubstr(output.reason));
        }
    }
}

}  // namespace
}  // namespace tessaly
