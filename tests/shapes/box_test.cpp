#include "shapes/box.h"

#include <gtest/gtest.h>

#include <string>

#include "output/progress.h"
#include "output/run_error.h"
#include "shape_run.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

using testing::crlfLines;
using testing::readFile;
using testing::TempDir;

const NumberSeparators kPeriod{".", ","};
const NumberSeparators kComma{",", "."};

struct BoxRun {
    std::string file;
    ProgressLines progress;
};

class BoxTest : public ::testing::Test {
protected:
    // Runs the generator on `in`, writing into the test's folder.
    BoxRun run(CubeInputs in, const NumberSeparators& separators = kPeriod) {
        in.frame.outname = dir_.file("Cube.csv");
        BoxRun result;
        const RunEnvironment env{result.progress, separators};
        CubeFields fields;
        createBox(in, fields, env);
        result.file = readFile(in.frame.outname);
        return result;
    }
    static CubeInputs allOn(float docube) {
        CubeInputs in;
        in.docube = docube;
        in.vertmapval = "1.50";
        in.horzmaprate = "2";
        in.frame.domap = in.frame.docolor = in.frame.dotrans = 1;
        return in;
    }
    TempDir dir_;
};

using testing::kObjectHeader;

const std::string kVertices = crlfLines({
    "AddVertex , 2 ,  4 , -3 ; vertex; 0; ",
    "AddVertex, 2 , -4 , -3 , ; vertex; 1; ",
    "AddVertex,-2 , -4 , -3 , ; vertex; 2; ",
    "AddVertex,-2 ,  4 , -3 , ; vertex; 3; ",
    "AddVertex, 2 ,  4 ,  3 , ; vertex; 4; ",
    "AddVertex, 2 , -4 ,  3 , ; vertex; 5; ",
    "AddVertex,-2 , -4 ,  3 , ; vertex; 6; ",
    "AddVertex,-2 ,  4 ,  3 , ; vertex; 7; ",
});

const std::string kFaces = crlfLines({
    "Addface,0,1,2,3 ; Front Face",
    "Addface,0,4,5,1 ; Right lateral Face",
    "Addface,0,3,7,4 ; Upper Face",
    "Addface,6,5,4,7 ; Back Face",
    "Addface,6,7,3,2 ; Left lateral Face",
    "Addface,6,2,1,5 ; Lower Face",
});

// The rate texts as typed, except for vertices 7 and 6, which carry the negated number.
const std::string kTextureBlock = crlfLines({
    " LoadTexture, logo.bmp",
    "SetTextureCoordinates, 3, 0, 0,",
    "SetTextureCoordinates, 2, 0,2,",
    "SetTextureCoordinates, 0, 1.50, 0.",
    "SetTextureCoordinates, 1, 1.50, 2,",
    "SetTextureCoordinates, 4,  0 , 0,",
    "SetTextureCoordinates, 5,  0 , 2,",
    "SetTextureCoordinates, 7, -1.5 , 0,",
    "SetTextureCoordinates, 6, -1.5 , 2,",
    "SetDecalTransparentColor,0,0,255",
    "",
});

TEST_F(BoxTest, DefaultsWriteTheCubeCommand) {
    const BoxRun r = run({});
    EXPECT_EQ(r.file, kObjectHeader + crlfLines({"CreateMeshBuilder,", "Cube, 2 ,  4 ,  3 ,",
                                                 "Rotate, 0, 0, 0,", "Translate, 0, 0, 0,", ""}));
    std::vector<std::string> progress(20, "");
    progress.insert(progress.end(), {" Creating", "DONE"});
    EXPECT_EQ(r.progress.lines(), progress);
}

TEST_F(BoxTest, DefaultsInVertexModeSpellOutTheBoxWithoutATrailingEmptyLine) {
    CubeInputs in;
    in.docube = 0;
    EXPECT_EQ(run(in).file, kObjectHeader + "CreateMeshBuilder,\r\n" + kVertices + kFaces +
                                "Generatenormals\r\n");
}

TEST_F(BoxTest, AnyModeValueButOneSelectsTheVertices) {
    for (const float docube : {0.0f, 2.0f, 0.999f, -1.0f}) {
        CubeInputs in;
        in.docube = docube;
        EXPECT_NE(run(in).file.find("Generatenormals"), std::string::npos) << docube;
    }
}

TEST_F(BoxTest, CubeModeWithEverythingOn) {
    EXPECT_EQ(run(allOn(1)).file,
              kObjectHeader +
                  crlfLines({"CreateMeshBuilder,", "Cube, 2 ,  4 ,  3 ,", "Rotate, 0, 0, 0,",
                             "Translate, 0, 0, 0,", "SetColor ,255,255,255,", ""}) +
                  kTextureBlock);
}

TEST_F(BoxTest, VertexModeWithEverythingOn) {
    EXPECT_EQ(run(allOn(0)).file, kObjectHeader + "CreateMeshBuilder,\r\n" + kVertices + kFaces +
                                      "SetColor ,255,255,255,\r\nGeneratenormals\r\n" +
                                      kTextureBlock);
}

TEST_F(BoxTest, TransparentColourWithoutTheTextureIsStillWritten) {
    for (const float docube : {1.0f, 0.0f}) {
        CubeInputs in;
        in.docube = docube;
        in.frame.dotrans = 1;
        in.frame.Trans = "10,20,30";
        const std::string file = run(in).file;
        const std::string ending = docube == 1
                                       ? "\r\n\r\nSetDecalTransparentColor,10,20,30\r\n"
                                       : "Generatenormals\r\nSetDecalTransparentColor,10,20,30\r\n";
        ASSERT_GE(file.size(), ending.size());
        EXPECT_EQ(file.substr(file.size() - ending.size()), ending) << docube;
        EXPECT_EQ(file.find("Texture"), std::string::npos);
    }
}

TEST_F(BoxTest, DimensionsAreReadLenientlyAndHalvedWithTheirSigns) {
    CubeInputs in;
    in.Length = "-3";
    in.Wide = "abc";
    in.High = "1e1m";
    EXPECT_NE(run(in).file.find("Cube,-1.5 ,  5 ,  0 ,\r\n"), std::string::npos);
    in.docube = 0;
    EXPECT_NE(run(in).file.find("AddVertex ,-1.5 ,  5 ,  0 ; vertex; 0; \r\n"), std::string::npos);
}

TEST_F(BoxTest, RateForVerticesSixAndSevenFollowsTheRegionalSettings) {
    CubeInputs in = allOn(1);
    in.vertmapval = "1,5";
    const std::string file = run(in, kComma).file;
    EXPECT_NE(file.find("SetTextureCoordinates, 0, 1,5, 0.\r\n"), std::string::npos);
    EXPECT_NE(file.find("SetTextureCoordinates, 7, -1.5 , 0,\r\n"), std::string::npos);
    EXPECT_NE(file.find("SetTextureCoordinates, 6, -1.5 , 2,\r\n"), std::string::npos);
}

TEST_F(BoxTest, RateThatIsNoNumberStopsTheRunAfterTheFourthTextureLine) {
    CubeInputs in = allOn(1);
    in.vertmapval = "1,5";  // not a number where the decimal separator is a period
    in.frame.outname = "-";
    testing::CapturedStream stream;
    ProgressLines progress;
    CubeFields fields;
    try {
        createBox(in, fields, RunEnvironment{progress, kPeriod, stream.get()});
        FAIL() << "the run should have stopped";
    } catch (const RunError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("\"Horz. map rate\""), std::string::npos) << message;
        EXPECT_NE(message.find("\"1,5\""), std::string::npos) << message;
    }
    const std::string written = stream.text();
    EXPECT_TRUE(written.ends_with("SetTextureCoordinates, 5,  0 , 2,\r\n")) << written;
    EXPECT_EQ(progress.lines().back(), " Creating");
}

TEST_F(BoxTest, RateTextIsNotReadWhenTheTextureIsOff) {
    CubeInputs in;
    in.vertmapval = "abc";
    in.frame.dotrans = 1;
    EXPECT_EQ(run(in).progress.lines().back(), "DONE");
}

}  // namespace
}  // namespace tessaly
