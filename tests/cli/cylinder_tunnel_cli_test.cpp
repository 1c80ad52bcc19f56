#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

using testing::cliPath;
using testing::crlfLines;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::readFile;
using testing::runProgram;
using testing::TempDir;

using testing::kObjectHeader;

TEST(CylinderCli, DefaultsWriteCylinderCsvInTheWorkingFolder) {
    TempDir dir;
    const auto result = runProgram(cliPath(), {"cylinder"}, {}, dir.path().string());
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(readFile(dir.file("Cylinder.csv")),
              kObjectHeader + crlfLines({"CreateMeshBuilder,", "Cylinder, 8 ,  2 ,  4 ,  3 ,",
                                         "Rotate, 0, 0, 0,", "Translate, 0, 0, 0,", ""}));
}

TEST(CylinderCli, OptionsReachTheirBoxes) {
    TempDir dir;
    const auto command = runProgram(cliPath(),
                                    {"cylinder", "--segments", "5", "--top-width", "1",
                                     "--height=2", "--bottom-width", "3", "--output", "c.csv"},
                                    {}, dir.path().string());
    ASSERT_EQ(command.exitStatus, 0) << command.err;
    EXPECT_THAT(readFile(dir.file("c.csv")), HasSubstr("\r\nCylinder, 5 ,  .5 ,  1.5 ,  1 ,\r\n"));

    const auto vertex = runProgram(cliPath(),
                                   {"cylinder", "--vertex", "--use-texture", "--vert-map-rate", "3",
                                    "--horz-map-rate", "2", "--output", "v.csv"},
                                   {}, dir.path().string());
    ASSERT_EQ(vertex.exitStatus, 0) << vertex.err;
    EXPECT_THAT(readFile(dir.file("v.csv")),
                HasSubstr("\r\nSetTextureCoordinates,  15 ,  2 , -3 ,\r\n"));
}

TEST(TunnelCli, DefaultsWriteTorusCsvInTheWorkingFolder) {
    TempDir dir;
    const auto result = runProgram(cliPath(), {"tunnel"}, {"LC_ALL=C"}, dir.path().string());
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    const std::string file = readFile(dir.file("Torus.csv"));
    EXPECT_THAT(file, HasSubstr("AddVertex , .76 ,-1.85 ,-.1 ,; Bottom Vertex 0 \r\n"
                                "AddVertex , .76 ,-1.85 , 2.5080924 ,; Top Vertex 1 \r\n"));
    EXPECT_THAT(file, HasSubstr("Addface,  14 ,  15 , 1, 0,\r\n;Insert1\r\n"));
    EXPECT_TRUE(file.ends_with("GenerateNormals,\r\n;endofsegment\r\n"));
}

TEST(TunnelCli, FaceSwitchesAndCurveRadiusReachTheirBoxes) {
    const auto result = runProgram(
        cliPath(),
        {"tunnel", "--outside", "--no-inside", "--curve-radius", "-1000", "--output", "-"},
        {"LC_ALL=C"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr(", 2.5119076 ,; Top Vertex 1 \r\n"));
    EXPECT_THAT(result.out, HasSubstr("\r\nAddface2,  14 ,  15 , 1, 0,\r\n"));
    EXPECT_THAT(result.out, Not(HasSubstr("Addface, ")));
}

TEST(TunnelCli, DiameterIsReadWithTheEnvironmentsDecimalComma) {
    const auto result = runProgram(cliPath(), {"tunnel", "--diameter", "4,5", "--output", "-"},
                                   {"LC_ALL=de_DE.UTF-8"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("AddVertex , .86 ,-2.08 ,-.1 ,; Bottom Vertex 0 \r\n"));
}

TEST(TunnelCli, FailureExitsWithOneAndKeepsTheLinesBeforeIt) {
    TempDir dir;
    const auto result =
        runProgram(cliPath(), {"tunnel", "--diameter", "4,5"}, {"LC_ALL=C"}, dir.path().string());
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_THAT(result.err, HasSubstr("\"Diamater\" holds \"4,5\""));
    EXPECT_EQ(readFile(dir.file("Torus.csv")),
              kObjectHeader + crlfLines({"CreateMeshBuilder,", ";Make vertex "}));
}

TEST(CylinderTunnelCli, UsageErrorsExitWithTwo) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"cylinder", "--radius", "4"},
                                                                  {"tunnel", "--outside=yes"},
                                                                  {"tunnel", "--segments"}}) {
        TempDir dir;
        const auto result = runProgram(cliPath(), args, {}, dir.path().string());
        SCOPED_TRACE(args[1]);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_THAT(result.err, HasSubstr(args[1].substr(0, args[1].find('='))));
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
}

}  // namespace
}  // namespace tessaly
