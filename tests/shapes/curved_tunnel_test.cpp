#include "shapes/curved_tunnel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "output/run_error.h"
#include "shape_run.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

using ::testing::AllOf;
using testing::crlfLines;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::readFile;
using testing::TempDir;

const NumberSeparators kPeriod{".", ","};
const NumberSeparators kComma{",", "."};

using Outcome = testing::ShapeOutcome;

Outcome run(const std::function<void(TorusInputs&)>& change = {},
            const NumberSeparators& separators = kPeriod) {
    TorusInputs in;
    if (change) change(in);
    return testing::runShape(createCurvedTunnel, in, separators);
}

const std::string kVertices = crlfLines({
    "CreateMeshBuilder,",
    ";Make vertex ",
    "AddVertex , .76 ,-1.85 ,-.1 ,; Bottom Vertex 0 ",
    "AddVertex , .76 ,-1.85 , 2.5080924 ,; Top Vertex 1 ",
    "AddVertex , 1.84 ,-.77 ,-.1 ,; Bottom Vertex 2 ",
    "AddVertex , 1.84 ,-.77 , 2.5053816 ,; Top Vertex 3 ",
    "AddVertex , 1.84 , .76 ,-.1 ,; Bottom Vertex 4 ",
    "AddVertex , 1.84 , .76 , 2.5053816 ,; Top Vertex 5 ",
    "AddVertex , .76 , 1.84 ,-.1 ,; Bottom Vertex 6 ",
    "AddVertex , .76 , 1.84 , 2.5080924 ,; Top Vertex 7 ",
    "AddVertex ,-.77 , 1.84 ,-.1 ,; Bottom Vertex 8 ",
    "AddVertex ,-.77 , 1.84 , 2.5119327 ,; Top Vertex 9 ",
    "AddVertex ,-1.85 , .76 ,-.1 ,; Bottom Vertex 10 ",
    "AddVertex ,-1.85 , .76 , 2.5146435 ,; Top Vertex 11 ",
    "AddVertex ,-1.85 ,-.77 ,-.1 ,; Bottom Vertex 12 ",
    "AddVertex ,-1.85 ,-.77 , 2.5146435 ,; Top Vertex 13 ",
    "AddVertex ,-.77 ,-1.85 ,-.1 ,; Bottom Vertex 14 ",
    "AddVertex ,-.77 ,-1.85 , 2.5119327 ,; Top Vertex 15 ",
});
const std::string kMarkers = crlfLines({";Insert1", ";insert2", ";insert3", "GenerateNormals,"});

// The eight faces of the defaults after `command`: seven side faces, then the closing face.
std::vector<std::string> faces(const std::string& command) {
    std::vector<std::string> out;
    for (int j = 1; j <= 13; j += 2)
        out.push_back(command + " " + std::to_string(j - 1) + " ,  " + std::to_string(j) + " ,  " +
                      std::to_string(j + 2) + " ,  " + std::to_string(j + 1) + " ,");
    out.push_back(command + " 14 ,  15 , 1, 0,");
    return out;
}

std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines)
        out += line + "\r\n";
    return out;
}

TEST(CurvedTunnel, DefaultsWriteAFlatFlooredTubeWithOneSidedFaces) {
    const Outcome out = run();
    EXPECT_EQ(out.file, testing::kObjectHeader + kVertices + join(faces("Addface, ")) + kMarkers +
                            ";endofsegment\r\n");
    EXPECT_TRUE(out.done());
}

TEST(CurvedTunnel, FaceBoxesChooseOneSidedTwoSidedBothOrNone) {
    const auto inside = faces("Addface, ");
    const auto outside = faces("Addface2, ");
    std::vector<std::string> both;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        both.push_back(inside[i]);
        if (i + 1 < inside.size()) both.push_back(outside[i]);
    }
    both.push_back(outside.back());  // the closing face both ways, one-sided first

    struct Case {
        bool mapinside, Mapoutside;
        std::string faceLines;
    };
    const Case cases[] = {
        {true, true, join(both)},
        {false, true, join(outside)},
        {false, false, ""},
    };
    for (const Case& c : cases) {
        const Outcome out = run([&](TorusInputs& in) {
            in.mapinside = c.mapinside;
            in.Mapoutside = c.Mapoutside;
        });
        SCOPED_TRACE(::testing::Message() << c.mapinside << c.Mapoutside);
        EXPECT_EQ(out.file, testing::kObjectHeader + kVertices + c.faceLines + kMarkers +
                                ";endofsegment\r\n");
    }
}

TEST(CurvedTunnel, NegativeCurveRadiusBendsTheOtherWay) {
    const Outcome out = run([](TorusInputs& in) { in.Radius = "-1000"; });
    EXPECT_THAT(out.file, HasSubstr("AddVertex , .76 ,-1.85 , 2.5119076 ,; Top Vertex 1 \r\n"));
}

TEST(CurvedTunnel, DiameterAndRadiusFollowTheRegionalSettings) {
    const Outcome out = run(
        [](TorusInputs& in) {
            in.Diameter = "4,5";
            in.Radius = "1.000";  // grouped thousands
        },
        kComma);
    EXPECT_THAT(out.file, HasSubstr("AddVertex , .86 ,-2.08 ,-.1 ,; Bottom Vertex 0 \r\n"
                                    "AddVertex , .86 ,-2.08 , 2.5078414 ,; Top Vertex 1 \r\n"));
}

TEST(CurvedTunnel, TextureBlockEndsBeforeTheLastMarker) {
    const std::string lastPass =
        "SetTextureCoordinates,  14 ,  1 , 0,\r\nSetTextureCoordinates,  15 ,  1 , -1 ,\r\n";
    struct Case {
        int domap, docolor, dotrans;
        std::string expected;
    };
    const Case cases[] = {
        {1, 0, 0,
         "GenerateNormals,\r\n LoadTexture, logo.bmp\r\nSetTextureCoordinates,  0 ,  0 , 0,\r\n"
         "SetTextureCoordinates,  1 ,  0 , -1 ,\r\nSetTextureCoordinates,  2 ,  .142857149243355 "
         ", 0,\r\n"},
        {1, 0, 0, lastPass + ";endofsegment\r\n"},
        {1, 0, 1, lastPass + "SetDecalTransparentColor,0,0,255\r\n;endofsegment\r\n"},
        {0, 1, 1, " 1, 0,\r\nSetColor ,255,255,255,\r\n" + kMarkers + ";endofsegment\r\n"},
    };
    for (const Case& c : cases) {
        const Outcome out = run([&](TorusInputs& in) {
            in.frame.domap = c.domap;
            in.frame.docolor = c.docolor;
            in.frame.dotrans = c.dotrans;
        });
        SCOPED_TRACE(c.expected);
        EXPECT_THAT(out.file, HasSubstr(c.expected));
        EXPECT_THAT(out.file, EndsWith(";endofsegment\r\n"));
        EXPECT_EQ(out.file.find("SetDecal") != std::string::npos, c.domap == 1 && c.dotrans == 1);
    }
}

TEST(CurvedTunnel, NegativeCountWritesOnlyTheClosingFace) {
    // No pair is written, so a diameter that is not a number is never converted.
    const Outcome out = run([](TorusInputs& in) {
        in.inseg1 = "-2";
        in.Diameter = "wide";
    });
    EXPECT_EQ(out.file,
              testing::kObjectHeader +
                  crlfLines({"CreateMeshBuilder,", ";Make vertex ", "Addface, -6 , -5 , 1, 0,"}) +
                  kMarkers + ";endofsegment\r\n");
}

TEST(CurvedTunnel, FailuresNameTheBoxAndKeepTheLinesBeforeThem) {
    const std::string makeVertex = "CreateMeshBuilder,\r\n;Make vertex \r\n";
    const std::string firstStart =
        makeVertex + "AddVertex , .76 ,-1.85 ,-.1 ,; Bottom Vertex 0 \r\n";
    struct Case {
        std::function<void(TorusInputs&)> change;
        std::string written;
        std::string message;
    };
    const Case cases[] = {
        {[](TorusInputs& in) { in.inseg1 = "0"; }, makeVertex, "\"Segments\" holds \"0\""},
        {[](TorusInputs& in) { in.Diameter = ""; }, makeVertex, "\"Diamater\" holds \"\""},
        {[](TorusInputs& in) { in.Diameter = "4,5"; }, makeVertex, "\"Diamater\" holds \"4,5\""},
        {[](TorusInputs& in) { in.Radius = "far"; }, firstStart, "\"Curve Radius\" holds \"far\""},
        {[](TorusInputs& in) { in.Radius = "0"; }, firstStart, "\"Curve Radius\" holds \"0\""},
        {[](TorusInputs& in) {
             in.inseg1 = "1";
             in.frame.domap = 1;
         },
         "GenerateNormals,\r\n LoadTexture, logo.bmp\r\n", "\"Segments\" holds \"1\""},
    };
    for (const Case& c : cases) {
        const Outcome out = run(c.change);
        SCOPED_TRACE(c.message);
        EXPECT_THAT(out.file, AllOf(EndsWith(c.written), Not(HasSubstr(";endofsegment"))));
        if (c.written == makeVertex || c.written == firstStart) {
            EXPECT_EQ(out.file, testing::kObjectHeader + c.written);
        }
        EXPECT_THAT(out.error, HasSubstr(c.message));
        EXPECT_FALSE(out.done());
    }
}

TEST(CurvedTunnel, CountsPastTheLineLimitAreRefusedBeforeTheFileIsOpened) {
    for (const char* count : {"7000000", "30000000", "1e30"}) {
        const Outcome out = run([&](TorusInputs& in) { in.inseg1 = count; });
        SCOPED_TRACE(count);
        EXPECT_EQ(out.file, "");
        EXPECT_THAT(out.error, HasSubstr("20000000"));
    }
}

}  // namespace
}  // namespace tessaly
