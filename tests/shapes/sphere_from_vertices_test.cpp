#include "shapes/sphere_from_vertices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "output/progress.h"
#include "output/run_error.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

using testing::readFile;
using testing::TempDir;

using testing::bodyLines;

std::size_t countStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.starts_with(prefix); });
}

std::vector<std::string> slice(const std::vector<std::string>& lines, std::size_t from,
                               std::size_t count) {
    return {lines.begin() + from, lines.begin() + std::min(lines.size(), from + count)};
}

class SphereFromVerticesTest : public ::testing::Test {
protected:
    std::vector<std::string> run(SpherevertesInputs in) {
        in.frame.outname = dir_.file("sphere.csv");
        const RunEnvironment env{progress_, {}};
        SpherevertesFields fields;
        createSphereFromVertices(in, fields, env);
        return bodyLines(readFile(in.frame.outname));
    }
    static SpherevertesInputs withSegments(const std::string& segment) {
        SpherevertesInputs in;
        in.segment = segment;
        return in;
    }
    static SpherevertesInputs allOn(SpherevertesInputs in = {}) {
        in.frame.domap = in.frame.docolor = in.frame.dotrans = 1;
        return in;
    }
    TempDir dir_;
    ProgressLines progress_;
};

using Lines = std::vector<std::string>;

TEST_F(SphereFromVerticesTest, DefaultsWriteFiftyEightVerticesAndSixtyFourFaces) {
    const Lines body = run({});
    ASSERT_EQ(body.size(), 131u);
    EXPECT_EQ(slice(body, 0, 7), (Lines{
                                     "CreateMeshBuilder,",
                                     ";Make vertex",
                                     "AddVertex , 0 ,-4 , 0 ,; Vertex 0 ",
                                     "AddVertex , 1.53 ,-3.7 , 0 ,; Vertex 1 ",
                                     "AddVertex , 1.08 ,-3.7 , 1.08 ,; Vertex 2 ",
                                     "AddVertex , 0 ,-3.7 , 1.53 ,; Vertex 3 ",
                                     "AddVertex ,-1.09 ,-3.7 , 1.08 ,; Vertex 4 ",
                                 }));
    EXPECT_EQ(body[9], "AddVertex ,-.01 ,-3.7 ,-1.54 ,; Vertex 7 ");
    EXPECT_EQ(body[51], "AddVertex , 1.53 , 3.69 , 0 ,; Vertex 49 ");  // the floor: 3.69, not 3.7
    EXPECT_EQ(body[59], "AddVertex , 0 , 3.99 , 0 ,; Vertex 57 ");
    EXPECT_EQ(slice(body, 60, 5), (Lines{"GenerateNormals,", "", ";Make Faces",
                                         "AddFace, 0 , 1 , 2 , 1 ", "AddFace, 0 , 2 , 3 , 2 "}));
    EXPECT_EQ(slice(body, 70, 5),
              (Lines{"AddFace, 0 , 8 , 1 ,", " ;end bottom", " ", "Addface, 2 , 1 , 9 , 10 ,",
                     "Addface, 3 , 2 , 10 , 11 ,"}));
    EXPECT_EQ(body[80], "Addface, 1 , 8 , 16 , 9 ,");
    EXPECT_EQ(countStarting(body, "Addface,"), 48u);
    EXPECT_EQ(slice(body, 120, 5), (Lines{"Addface, 41 , 48 , 56 , 49 ,", " ", " ;start top",
                                          "AddFace, 57 , 56 , 55 ,", "AddFace, 57 , 55 , 54 ,"}));
    EXPECT_EQ(body[130], "AddFace, 57 , 49 , 56 ,");
    EXPECT_EQ(progress_.lines().size(), 22u);
    EXPECT_EQ(progress_.lines()[20], " Creating");
    EXPECT_EQ(progress_.lines()[21], "DONE");
}

TEST_F(SphereFromVerticesTest, ColourTextureAndTransparencyFollowTheTopFaces) {
    const Lines body = run(allOn());
    ASSERT_EQ(body.size(), 199u);
    EXPECT_EQ(slice(body, 131, 4), (Lines{"SetColor,255,255,255,", " LoadTexture, Logo.bmp",
                                          "SetTextureCoordinates,  1 , 0 ,-.125 ,",
                                          "SetTextureCoordinates,  2 , .125 ,-.125 ,"}));
    EXPECT_EQ(slice(body, 195, 4), (Lines{"", "SetTextureCoordinates,  57 , 0 ,-1 ,", "",
                                          "SetDecalTransparentColor,0,0,255"}));
    EXPECT_EQ(countStarting(body, "SetTextureCoordinates, "), 57u);
    // An empty line closes each of the eight texture rows.
    EXPECT_EQ(std::count(body.begin() + 131, body.end(), ""), 8);
}

TEST_F(SphereFromVerticesTest, RatesScaleTheTextureCoordinatesAndAreReadLeniently) {
    SpherevertesInputs in = allOn();
    in.horzmapval = "2";
    in.vertmapval = "0.5x";
    const Lines body = run(in);
    EXPECT_EQ(body[134], "SetTextureCoordinates,  2 , .25 ,-.0625 ,");
}

TEST_F(SphereFromVerticesTest, TransparentColourOnlyWithTheTexture) {
    SpherevertesInputs in;
    in.frame.dotrans = 1;
    EXPECT_EQ(countStarting(run(in), "SetDecal"), 0u);
}

TEST_F(SphereFromVerticesTest, SegmentCountsShapeTheMesh) {
    const struct {
        const char* segment;
        std::size_t vertices, bands;
        const char* topPole;
        const char* lastTopFace;
    } rows[] = {
        {"1", 2, 0, "AddVertex , 0 , 3.99 , 0 ,; Vertex 1 ", "AddFace, 1 , 0 , 0 ,"},
        {"2", 4, 0, "AddVertex , 0 , 3.99 , 0 ,; Vertex 3 ", "AddFace, 3 , 1 , 2 ,"},
        {"3", 8, 3, "AddVertex , 0 , 3.99 , 0 ,; Vertex 7 ", "AddFace, 7 , 4 , 6 ,"},
        {"7", 44, 35, "AddVertex , 0 , 3.99 , 0 ,; Vertex 43 ", "AddFace, 43 , 36 , 42 ,"},
        {"11", 112, 99, "AddVertex , 0 , 3.99 , 0 ,; Vertex 111 ", "AddFace, 111 , 100 , 110 ,"},
    };
    for (const auto& row : rows) {
        const Lines body = run(withSegments(row.segment));
        const std::size_t N = std::stoul(row.segment);
        EXPECT_EQ(countStarting(body, "AddVertex ,"), row.vertices) << row.segment;
        EXPECT_EQ(countStarting(body, "Addface,"), row.bands) << row.segment;
        EXPECT_EQ(countStarting(body, "AddFace,"), 2 * N) << row.segment;
        EXPECT_EQ(body[2 + row.vertices - 1], row.topPole) << row.segment;
        EXPECT_EQ(body.back(), row.lastTopFace) << row.segment;
    }
}

TEST_F(SphereFromVerticesTest, OneSegmentIsTwoPolesAndTwoFaces) {
    EXPECT_EQ(run(withSegments("1")),
              (Lines{"CreateMeshBuilder,", ";Make vertex", "AddVertex , 0 ,-4 , 0 ,; Vertex 0 ",
                     "AddVertex , 0 , 3.99 , 0 ,; Vertex 1 ", "GenerateNormals,", "", ";Make Faces",
                     "AddFace, 0 , 1 , 1 ,", " ;end bottom", " ", " ", " ;start top",
                     "AddFace, 1 , 0 , 0 ,"}));
}

TEST_F(SphereFromVerticesTest, TwoSegmentsHaveOneRingAtTheEquator) {
    const Lines body = run(withSegments("2"));
    EXPECT_EQ(slice(body, 3, 2),
              (Lines{"AddVertex , 4 , 0 , 0 ,; Vertex 1 ", "AddVertex ,-4 , 0 , 0 ,; Vertex 2 "}));
    EXPECT_EQ(slice(body, 9, 7),
              (Lines{"AddFace, 0 , 1 , 2 , 1 ", "AddFace, 0 , 2 , 1 ,", " ;end bottom", " ", " ",
                     " ;start top", "AddFace, 3 , 2 , 1 ,"}));
}

TEST_F(SphereFromVerticesTest, ThirdsAreWrittenWithFifteenDigits) {
    const Lines body = run(allOn(withSegments("3")));
    EXPECT_NE(std::find(body.begin(), body.end(),
                        "SetTextureCoordinates,  3 , .666666666666667 ,-.333333333333333 ,"),
              body.end());
}

TEST_F(SphereFromVerticesTest, NegativeCountWritesOnlyTheFixedLines) {
    EXPECT_EQ(run(allOn(withSegments("-3"))),
              (Lines{"CreateMeshBuilder,", ";Make vertex", "GenerateNormals,", "", ";Make Faces",
                     "SetColor,255,255,255,", " LoadTexture, Logo.bmp",
                     "SetDecalTransparentColor,0,0,255"}));
}

// Replaces every occurrence of `from` in the lines by `to`.
Lines replaced(Lines lines, const std::string& from, const std::string& to) {
    for (auto& line : lines)
        if (line.starts_with(from)) line = to + line.substr(from.size());
    return lines;
}

TEST_F(SphereFromVerticesTest, InsideMappingWritesTheSameFacesTwoSided) {
    SpherevertesInputs inside;
    inside.outside1 = 0;
    inside.inside1 = 1;
    const Lines expected =
        replaced(replaced(run({}), "AddFace,", "AddFace2,"), "Addface,", "Addface2,");
    EXPECT_EQ(run(inside), expected);
}

TEST_F(SphereFromVerticesTest, NeitherMappingWritesCapsWithoutCommandAndNoBands) {
    SpherevertesInputs in = withSegments("3");
    in.outside1 = 0;
    const Lines body = run(in);
    EXPECT_EQ(slice(body, 13, 10),
              (Lines{" 1 , 2 , 1 ", " 2 , 3 , 2 ", " 3 , 1 ,", " ;end bottom", " ", " ",
                     " ;start top", " 6 , 5 ,", " 5 , 4 ,", " 4 , 6 ,"}));
}

TEST_F(SphereFromVerticesTest, IndicesPastTheIntegerRangeStayWholeNumbers) {
    // 39 802 vertices: the running and texture indices pass 32767. Vertex 32768 is ring 164
    // (latitude 57.6), longitude 300.6.
    const Lines body = run(allOn(withSegments("200")));
    ASSERT_EQ(body.size(), 8u + 39802 + 202 + 198 * 200 + 202 + 39801 + 200);
    EXPECT_EQ(body[2 + 32768], "AddVertex , 1.09 , 3.37 ,-1.85 ,; Vertex 32768 ");
    EXPECT_EQ(body[2 + 39801], "AddVertex , 0 , 3.99 , 0 ,; Vertex 39801 ");
    EXPECT_EQ(body[body.size() - 3], "SetTextureCoordinates,  39801 , 0 ,-1 ,");
}

TEST_F(SphereFromVerticesTest, CountsThatCannotBeMeshedAreRefusedBeforeAnythingIsWritten) {
    const struct {
        const char* segment;
        const char* message;
    } rows[] = {
        {"0", "must not be 0"},
        {"abc", "must not be 0"},
        {"2.5", "must be a whole number"},
        {"0.5", "must be a whole number"},
        {"5000", "more than the 20000000"},  // about 75 million lines
    };
    for (const auto& row : rows) {
        SpherevertesInputs in = allOn(withSegments(row.segment));
        in.frame.outname = dir_.file(std::string("refused-") + row.segment);
        progress_.clear();
        SpherevertesFields fields;
        try {
            createSphereFromVertices(in, fields, RunEnvironment{progress_, {}});
            ADD_FAILURE() << row.segment << " was not refused";
        } catch (const RunError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(row.message), std::string::npos) << message;
        }
        EXPECT_TRUE(progress_.lines().empty()) << row.segment;
        EXPECT_FALSE(std::filesystem::exists(in.frame.outname)) << row.segment;
    }
}

TEST_F(SphereFromVerticesTest, FractionalRefusalNamesTheBoxAndItsText) {
    SpherevertesFields fields;
    try {
        createSphereFromVertices(withSegments("2.5"), fields, RunEnvironment{progress_, {}});
        FAIL() << "not refused";
    } catch (const RunError& error) {
        EXPECT_STREQ(error.what(),
                     "The number of segments must be a whole number (the box \"Number of "
                     "segments\" holds \"2.5\").");
    }
}

}  // namespace
}  // namespace tessaly
