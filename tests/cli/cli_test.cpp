// tessaly-cli end to end: the command line itself and the sphere from cylinders.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "run_program.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

using testing::cliPath;
using ::testing::HasSubstr;
using testing::readFile;
using testing::runProgram;
using ::testing::StartsWith;
using testing::TempDir;

using testing::kObjectHeader;

TEST(Cli, SphereCylinderWritesTheWindowDefaultsIntoTheCurrentFolder) {
    TempDir dir;
    const auto result = runProgram(cliPath(), {"sphere-cylinder"}, {}, dir.path().string());
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "");
    const std::string file = readFile(dir.file("Sphere.csv"));
    EXPECT_THAT(file, StartsWith(kObjectHeader + ";Segment  1 \r\nCreateMeshBuilder,\r\n"
                                                 "Cylinder, 8 , 0 , 1.93649167310371 , .5 ,\r\n"));
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 4 + 16 * 6);
}

TEST(Cli, OptionsTakeTextsAsTypedInBothForms) {
    TempDir dir;
    const auto result =
        runProgram(cliPath(), {"sphere-cylinder", "--radius", "-4", "--segments=1", "--hemisphere",
                               "--use-color", "--color", "12, 34,56", "--output", "-"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, kObjectHeader +
                              ";Segment  1 \r\nCreateMeshBuilder,\r\n"
                              "Cylinder, 1 , 0 , 4 ,-4 ,\r\nSetColor,12, 34,56,\r\n"
                              "Translate,0,-4 ,0,\r\n \r\n \r\n");
}

TEST(Cli, UsageErrorsExitWithTwo) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } rows[] = {
        {{}, "Usage: tessaly-cli SHAPE"},
        {{"sphere"}, "unknown command \"sphere\""},
        {{"sphere-cylinder", "--radius"}, "--radius needs a text"},
        {{"sphere-cylinder", "--depth", "3"}, "unknown option \"--depth\""},
        {{"sphere-cylinder", "--hemisphere=1"}, "--hemisphere takes no text"},
        {{"sphere-cylinder", "--texture", "a\nb"}, "line break"},
        {{"sphere-cylinder", "--color=1\r"}, "line break"},
    };
    for (const auto& row : rows) {
        const auto result = runProgram(cliPath(), row.args);
        EXPECT_EQ(result.exitStatus, 2) << row.message;
        EXPECT_THAT(result.err, HasSubstr(row.message));
    }
}

TEST(Cli, FailedRunsSayWhatFailedAndExitWithOne) {
    TempDir dir;
    const std::string missing = dir.file("no/such/folder/Sphere.csv");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } rows[] = {
        {{"sphere-cylinder", "--output", missing},
         "Cannot create the file \"" + missing + "\": No such file or directory"},
        {{"sphere-cylinder", "--segments", "0", "--output", dir.file("zero.csv")},
         "The number of segments must not be 0"},
        {{"sphere-cylinder", "--output", ""}, "Cannot create the file \"\""},
    };
    for (const auto& row : rows) {
        const auto result = runProgram(cliPath(), row.args);
        EXPECT_EQ(result.exitStatus, 1) << row.message;
        EXPECT_THAT(result.err, HasSubstr("tessaly-cli: " + row.message));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("zero.csv")));
}

TEST(Cli, HelpAndVersion) {
    EXPECT_EQ(runProgram(cliPath(), {"--version"}).out, "tessaly-cli 1.1.0\n");
    const auto help = runProgram(cliPath(), {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_THAT(help.out, HasSubstr("sphere-cylinder"));
    const auto shapeHelp = runProgram(cliPath(), {"sphere-cylinder", "--help"});
    EXPECT_EQ(shapeHelp.exitStatus, 0);
    EXPECT_THAT(shapeHelp.out, HasSubstr("--horz-map-rate TEXT"));
    EXPECT_THAT(shapeHelp.out, HasSubstr("--hemisphere"));
}

}  // namespace
}  // namespace tessaly
