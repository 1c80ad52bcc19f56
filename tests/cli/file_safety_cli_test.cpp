// tessaly-cli end to end: a file is replaced only by a complete run, whatever stops the run
// (a failure, a signal, a full disk), runs of one name never mix, devices are written in place,
// and an output that cannot be written fails every command.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "run_program.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using testing::cliPath;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramSetup;
using testing::readFile;
using testing::RunningProgram;
using testing::runProgram;
using testing::StandardOutput;
using testing::TempDir;

const std::string kOld = "the user's own object\r\n";

// A folder holding the user's file `name`, readable by its owner and group only.
struct UsersFile {
    explicit UsersFile(const std::string& name) : path(dir.file(name)) {
        testing::writeFile(path, kOld);
        fs::permissions(path, fs::perms(0640));
    }
    void expectUntouched() const {
        EXPECT_EQ(readFile(path), kOld);
        EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
        EXPECT_EQ(testing::folderEntries(dir.path()),
                  std::vector<std::string>{fs::path(path).filename()});
    }
    TempDir dir;
    std::string path;
};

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
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args[0]);
        const UsersFile file("Object.csv");
        std::vector<std::string> args = row.args;
        args.insert(args.end(), {"--output", file.path});
        const auto result = runProgram(cliPath(), args, {"LC_ALL=C"});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_THAT(result.err, HasSubstr(row.message));
        EXPECT_THAT(result.err, HasSubstr("The file \"" + file.path + "\" was not changed.\n"));
        file.expectUntouched();
    }
}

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
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (testing::folderEntries(file.dir.path()).size() < 2 && run.running() &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(run.running()) << "the run ended before its temporary file was seen";
        kill(run.pid(), signalNumber);
        const auto result = run.wait(std::chrono::seconds(30));
        EXPECT_EQ(result.exitStatus, 128 + signalNumber) << result.err;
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
        {StandardOutput::FullDevice, "No space left on device"},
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
