#include "shapes/cylinder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "output/run_error.h"
#include "shape_run.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

using ::testing::AllOf;
using ::testing::AnyOf;
using testing::crlfLines;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::readFile;
using testing::TempDir;

using Outcome = testing::ShapeOutcome;

Outcome run(const std::function<void(CylinderInputs&)>& change = {}) {
    CylinderInputs in;
    if (change) change(in);
    return testing::runShape(createCylinder, in);
}

void vertexMode(CylinderInputs& in) {
    in.docube = 0;
}

const std::string kVertexDefaults = crlfLines({
    "CreateMeshBuilder,",
    ";Make vertex ",
    "AddVertex , 4 ,-1.5 , 0 ,; Bottom Vertex 0 ",
    "AddVertex , 2 , 1.5 , 0 ,; Top Vertex 1 ",
    "AddVertex , 2.82 ,-1.5 , 2.82 ,; Bottom Vertex 2 ",
    "AddVertex , 1.41 , 1.5 , 1.41 ,; Top Vertex 3 ",
    "AddVertex , 0 ,-1.5 , 3.99 ,; Bottom Vertex 4 ",
    "AddVertex , 0 , 1.5 , 1.99 ,; Top Vertex 5 ",
    "AddVertex ,-2.83 ,-1.5 , 2.82 ,; Bottom Vertex 6 ",
    "AddVertex ,-1.42 , 1.5 , 1.41 ,; Top Vertex 7 ",
    "AddVertex ,-4 ,-1.5 , 0 ,; Bottom Vertex 8 ",
    "AddVertex ,-2 , 1.5 , 0 ,; Top Vertex 9 ",
    "AddVertex ,-2.83 ,-1.5 ,-2.83 ,; Bottom Vertex 10 ",
    "AddVertex ,-1.42 , 1.5 ,-1.42 ,; Top Vertex 11 ",
    "AddVertex ,-.01 ,-1.5 ,-4 ,; Bottom Vertex 12 ",
    "AddVertex ,-.01 , 1.5 ,-2 ,; Top Vertex 13 ",
    "AddVertex , 2.82 ,-1.5 ,-2.83 ,; Bottom Vertex 14 ",
    "AddVertex , 1.41 , 1.5 ,-1.42 ,; Top Vertex 15 ",
    "Addface,  0 ,  1 ,  3 ,  2 ,",
    "Addface,  2 ,  3 ,  5 ,  4 ,",
    "Addface,  4 ,  5 ,  7 ,  6 ,",
    "Addface,  6 ,  7 ,  9 ,  8 ,",
    "Addface,  8 ,  9 ,  11 ,  10 ,",
    "Addface,  10 ,  11 ,  13 ,  12 ,",
    "Addface,  12 ,  13 ,  15 ,  14 ,",
    "Addface,  14 ,  15 , 1, 0,",
    "GenerateNormals,",
});

TEST(Cylinder, DefaultsWriteTheCylinderCommandWithHalfTheHeight) {
    const Outcome out = run();
    EXPECT_EQ(out.file, testing::kObjectHeader +
                            crlfLines({"CreateMeshBuilder,", "Cylinder, 8 ,  2 ,  4 ,  3 ,",
                                       "Rotate, 0, 0, 0,", "Translate, 0, 0, 0,", ""}));
    EXPECT_TRUE(out.done());
}

TEST(Cylinder, VertexModeDefaultsShowTheShortPiAndTheStepDown) {
    const Outcome out = run(vertexMode);
    EXPECT_EQ(out.file, testing::kObjectHeader + kVertexDefaults);
    EXPECT_TRUE(out.done());
}

// u is m / 7 in single precision, widened; the odd vertices take the vertical rate.
std::string textureLines(const std::string& oddV) {
    const char* u[] = {" 0 ",
                       " .142857149243355 ",
                       " .28571429848671 ",
                       " .428571432828903 ",
                       " .571428596973419 ",
                       " .714285731315613 ",
                       " .857142865657806 ",
                       " 1 "};
    std::string out = " LoadTexture, logo.bmp\r\n";
    for (int m = 0; m < 8; ++m) {
        out += "SetTextureCoordinates,  " + std::to_string(2 * m) + " , " + u[m] + ", 0,\r\n";
        out += "SetTextureCoordinates,  " + std::to_string(2 * m + 1) + " , " + u[m] + ", " + oddV +
               ",\r\n";
    }
    return out;
}

TEST(Cylinder, TextureBlockFollowsEitherMode) {
    const Outcome command = run([](CylinderInputs& in) { in.frame.domap = 1; });
    EXPECT_THAT(command.file, EndsWith("Translate, 0, 0, 0,\r\n\r\n" + textureLines(" 1 ")));
    const Outcome vertex = run([](CylinderInputs& in) {
        vertexMode(in);
        in.frame.domap = 1;
    });
    EXPECT_EQ(vertex.file, testing::kObjectHeader + kVertexDefaults + textureLines("-1 "));
}

TEST(Cylinder, ColourAndTransparentLinesTakeTheirPlaces) {
    struct Case {
        float docube;
        int domap, docolor, dotrans;
        std::string expectedTail;
        bool transparentLine;
    };
    const Case cases[] = {
        {1, 0, 1, 0, "Translate, 0, 0, 0,\r\nSetColor ,255,255,255,\r\n\r\n", false},
        {0, 0, 1, 0, " 1, 0,\r\nSetColor ,255,255,255,\r\nGenerateNormals,\r\n", false},
        {1, 0, 0, 1, "Translate, 0, 0, 0,\r\n\r\n", false},
        {0, 0, 0, 1, "GenerateNormals,\r\n", false},
        {1, 1, 0, 1, ",  1 ,\r\nSetDecalTransparentColor,0,0,255\r\n", true},
        {0, 1, 0, 1, ", -1 ,\r\nSetDecalTransparentColor,0,0,255\r\n", true},
    };
    for (const Case& c : cases) {
        const Outcome out = run([&](CylinderInputs& in) {
            in.docube = c.docube;
            in.frame.domap = c.domap;
            in.frame.docolor = c.docolor;
            in.frame.dotrans = c.dotrans;
        });
        SCOPED_TRACE(::testing::PrintToString(c.expectedTail));
        EXPECT_THAT(out.file, EndsWith(c.expectedTail));
        EXPECT_EQ(out.file.find("SetDecal") != std::string::npos, c.transparentLine);
    }
}

TEST(Cylinder, NegativeHeightSwapsTheRingsAndTheCommandsHeight) {
    const auto negative = [](CylinderInputs& in) { in.Wide = "-6"; };
    EXPECT_THAT(run(negative).file, HasSubstr("\r\nCylinder, 8 ,  2 ,  4 , -3 ,\r\n"));
    const Outcome vertex = run([&](CylinderInputs& in) {
        negative(in);
        vertexMode(in);
    });
    EXPECT_THAT(vertex.file, HasSubstr("AddVertex , 4 , 1.5 , 0 ,; Bottom Vertex 0 \r\n"
                                       "AddVertex , 2 ,-1.5 , 0 ,; Top Vertex 1 \r\n"));
}

TEST(Cylinder, FractionalCountIsUsedUnchanged) {
    const auto count = [](CylinderInputs& in) { in.inseg1 = "7.5"; };
    EXPECT_THAT(run(count).file, HasSubstr("Cylinder, 7.5 ,"));
    const Outcome vertex = run([&](CylinderInputs& in) {
        count(in);
        vertexMode(in);
    });
    // Eight pairs 48 degrees apart, the last at 336.
    EXPECT_THAT(vertex.file, AllOf(HasSubstr("AddVertex , 3.65 ,-1.5 ,-1.63 ,; Bottom Vertex 14 "),
                                   Not(HasSubstr("Vertex 16 "))));
    EXPECT_THAT(vertex.file, HasSubstr("Addface,  12 ,  13 ,  15 ,  14 ,\r\n"
                                       "Addface,  13 ,  14 , 1, 0,\r\n"));
}

TEST(Cylinder, NegativeCountWritesOnlyTheClosingFace) {
    EXPECT_THAT(run([](CylinderInputs& in) { in.inseg1 = "-3"; }).file,
                HasSubstr("\r\nCylinder,-3 ,  2 ,"));
    const Outcome vertex = run([](CylinderInputs& in) {
        in.inseg1 = "-3";
        vertexMode(in);
    });
    EXPECT_EQ(vertex.file,
              testing::kObjectHeader + crlfLines({"CreateMeshBuilder,", ";Make vertex ",
                                                  "Addface, -8 , -7 , 1, 0,", "GenerateNormals,"}));
}

TEST(Cylinder, SingleAngleCounterCanWriteOneMorePair) {
    // 244 steps of 360/244 in single precision stay below 359.999: a 245th pair at the start
    // angle, which no face uses.
    const Outcome out = run([](CylinderInputs& in) {
        in.inseg1 = "244";
        vertexMode(in);
    });
    EXPECT_THAT(out.file, AllOf(HasSubstr("; Top Vertex 489 \r\n"), Not(HasSubstr("Vertex 490 ")),
                                HasSubstr("Addface,  486 ,  487 , 1, 0,\r\n")));
}

TEST(Cylinder, CommandModeWithNoSegmentsCompletes) {
    const Outcome out = run([](CylinderInputs& in) {
        in.inseg1 = "0";
        in.frame.domap = 1;
    });
    EXPECT_THAT(out.file, EndsWith("Cylinder, 0 ,  2 ,  4 ,  3 ,\r\nRotate, 0, 0, 0,\r\n"
                                   "Translate, 0, 0, 0,\r\n\r\n LoadTexture, logo.bmp\r\n"));
    EXPECT_TRUE(out.done());
}

TEST(Cylinder, FailuresKeepTheLinesBeforeThem) {
    struct Case {
        std::function<void(CylinderInputs&)> change;
        std::string fileEnd;
        std::string message;
    };
    const Case cases[] = {
        {[](CylinderInputs& in) {
             in.inseg1 = "0";
             vertexMode(in);
         },
         ";Make vertex \r\n", "\"Segments\" holds \"0\""},
        {[](CylinderInputs& in) {
             in.inseg1 = "1";
             in.frame.domap = 1;
         },
         "\r\n\r\n LoadTexture, logo.bmp\r\n", "\"Segments\" holds \"1\""},
        {[](CylinderInputs& in) {
             in.inseg1 = "1";
             in.frame.domap = 1;
             vertexMode(in);
         },
         "GenerateNormals,\r\n LoadTexture, logo.bmp\r\n", "\"Segments\" holds \"1\""},
    };
    for (const Case& c : cases) {
        const Outcome out = run(c.change);
        SCOPED_TRACE(c.fileEnd);
        EXPECT_THAT(out.file, EndsWith(c.fileEnd));
        EXPECT_THAT(out.error, HasSubstr(c.message));
        EXPECT_FALSE(out.done());
    }
}

TEST(Cylinder, HugeCountsAreRefusedBeforeTheFileIsOpened) {
    struct Case {
        std::string inseg1;
        float docube;
        int domap;
    };
    const Case cases[] = {
        {"30000000", 0, 0},  // 360/n no longer moves the angle counter near 360
        {"1e30", 0, 0},     {"1e30", 1, 1}, {"9000000", 0, 0}, {"1e39", 1, 0}, {"-3e38", 0, 0},
    };
    for (const Case& c : cases) {
        const Outcome out = run([&](CylinderInputs& in) {
            in.inseg1 = c.inseg1;
            in.docube = c.docube;
            in.frame.domap = c.domap;
        });
        SCOPED_TRACE(c.inseg1);
        EXPECT_EQ(out.file, "");
        EXPECT_THAT(out.error, AnyOf(HasSubstr(c.inseg1), HasSubstr("lines")));
    }
}

}  // namespace
}  // namespace tessaly
