#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

using testing::cliPath;
using testing::crlfLines;
using testing::readFile;
using testing::runProgram;
using testing::TempDir;

using testing::kObjectHeader;

bool holdsLine(const std::string& file, const std::string& line) {
    return file.starts_with(line + "\r\n") ||
           file.find("\r\n" + line + "\r\n") != std::string::npos;
}

TEST(BoxCli, DefaultsWriteCubeCsvInTheWorkingFolder) {
    TempDir dir;
    const auto result = runProgram(cliPath(), {"box"}, {}, dir.path().string());
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(readFile(dir.file("Cube.csv")),
              kObjectHeader + crlfLines({"CreateMeshBuilder,", "Cube, 2 ,  4 ,  3 ,",
                                         "Rotate, 0, 0, 0,", "Translate, 0, 0, 0,", ""}));
}

TEST(BoxCli, OptionsReachTheirBoxes) {
    TempDir dir;
    const auto result =
        runProgram(cliPath(),
                   {"box", "--vertex", "--length", "10", "--width=2", "--height", "6",
                    "--use-texture", "--horz-map-rate", "3", "--vert-map-rate", "7"},
                   {"LC_ALL=C"}, dir.path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::string file = readFile(dir.file("Cube.csv"));
    EXPECT_TRUE(holdsLine(file, "AddVertex , 5 ,  3 , -1 ; vertex; 0; ")) << file;
    EXPECT_TRUE(holdsLine(file, "SetTextureCoordinates, 1, 3, 7,")) << file;
    EXPECT_TRUE(holdsLine(file, "SetTextureCoordinates, 6, -3 , 7,")) << file;
}

TEST(BoxCli, RateTextFollowsTheRegionalSettingsOfTheEnvironment) {
    TempDir dir;
    const auto result = runProgram(cliPath(), {"box", "--use-texture", "--horz-map-rate", "1,5"},
                                   {"LC_ALL=de_DE.UTF-8"}, dir.path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::string file = readFile(dir.file("Cube.csv"));
    // Written as typed, comma and all, as the window writes it.
    EXPECT_TRUE(holdsLine(file, "SetTextureCoordinates, 0, 1,5, 0.")) << file;
    EXPECT_TRUE(holdsLine(file, "SetTextureCoordinates, 1, 1,5, 1,")) << file;
    EXPECT_TRUE(holdsLine(file, "SetTextureCoordinates, 7, -1.5 , 0,")) << file;
    EXPECT_TRUE(holdsLine(file, "SetTextureCoordinates, 6, -1.5 , 1,")) << file;
}

TEST(BoxCli, RateTextThatIsNoNumberHereFailsWithTheBoxNamed) {
    TempDir dir;
    const auto result = runProgram(cliPath(), {"box", "--use-texture", "--horz-map-rate", "1,5"},
                                   {"LC_ALL=C"}, dir.path().string());
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("\"Horz. map rate\" holds \"1,5\""), std::string::npos) << result.err;
    EXPECT_TRUE(readFile(dir.file("Cube.csv")).ends_with("SetTextureCoordinates, 5,  0 , 1,\r\n"));
}

TEST(SphereVertexCli, DefaultsWriteSphereCsvInTheWorkingFolder) {
    TempDir dir;
    const auto result = runProgram(cliPath(), {"sphere-vertex"}, {}, dir.path().string());
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    const std::string file = readFile(dir.file("sphere.csv"));
    EXPECT_TRUE(file.starts_with(kObjectHeader + "CreateMeshBuilder,\r\n;Make vertex\r\n"));
    EXPECT_TRUE(file.ends_with("\r\nAddFace, 57 , 49 , 56 ,\r\n"));
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 135);
}

TEST(SphereVertexCli, OptionsReachTheirBoxes) {
    TempDir dir;
    const auto result = runProgram(cliPath(),
                                   {"sphere-vertex", "--inside", "--radius", "2", "--segments", "4",
                                    "--use-texture", "--horz-map-rate", "2", "--output", "in.csv"},
                                   {}, dir.path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::string file = readFile(dir.file("in.csv"));
    EXPECT_TRUE(holdsLine(file, "AddVertex , 2 , 0 , 0 ,; Vertex 5 ")) << file;
    EXPECT_TRUE(holdsLine(file, "AddFace2, 0 , 1 , 2 , 1 ")) << file;
    EXPECT_TRUE(holdsLine(file, "Addface2, 2 , 1 , 5 , 6 ,")) << file;
    EXPECT_TRUE(holdsLine(file, "SetTextureCoordinates,  2 , .5 ,-.25 ,")) << file;
}

TEST(SphereVertexCli, FractionalSegmentsAreRefusedWithoutAFile) {
    TempDir dir;
    const auto result =
        runProgram(cliPath(), {"sphere-vertex", "--segments", "2.5"}, {}, dir.path().string());
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("whole number"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("sphere.csv")));
}

}  // namespace
}  // namespace tessaly
