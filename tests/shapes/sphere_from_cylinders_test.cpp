#include "shapes/sphere_from_cylinders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "output/run_error.h"
#include "shape_run.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

using ::testing::HasSubstr;
using testing::readFile;
using testing::TempDir;

using testing::RecordingProgress;

// Runs the generator into a fresh folder and returns the file's lines after the header.
class SphereFromCylinders : public ::testing::Test {
protected:
    std::vector<std::string> run(SpherecylinderInputs in) {
        in.frame.outname = dir.file("Sphere.csv");
        createSphereFromCylinders(in, fields, RunEnvironment{progress, {}});
        return testing::bodyLines(readFile(dir.file("Sphere.csv")));
    }
    static std::vector<std::string> matching(const std::vector<std::string>& lines,
                                             const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

    TempDir dir;
    RecordingProgress progress;
    SpherecylinderFields fields;
};

TEST_F(SphereFromCylinders, DefaultsWriteSixteenSlicesFromTheTop) {
    const auto lines = run({});
    ASSERT_EQ(lines.size(), 16u * 6);
    const std::vector<std::string> firstTwo(lines.begin(), lines.begin() + 12);
    EXPECT_EQ(firstTwo,
              (std::vector<std::string>{
                  ";Segment  1 ", "CreateMeshBuilder,", "Cylinder, 8 , 0 , 1.93649167310371 , .5 ,",
                  "Translate,0, 4 ,0,", " ", " ", ";Segment  2 ", "CreateMeshBuilder,",
                  "Cylinder, 8 , 1.93649167310371 , 2.64575131106459 , .5 ,",
                  "Translate,0, 3.5 ,0,", " ", " "}));
    EXPECT_EQ(lines[90], ";Segment  16 ");
    EXPECT_EQ(lines[92], "Cylinder, 8 , 1.93649167310371 , 0 , .5 ,");
    EXPECT_EQ(lines[93], "Translate,0,-3.5 ,0,");
    EXPECT_EQ(progress.events, (std::vector<std::string>{"start 19", "done"}));
    EXPECT_EQ(fields.inrad, 4);
    EXPECT_EQ(fields.inseg, 8);
    EXPECT_EQ(fields.tall, 0.5);
}

TEST_F(SphereFromCylinders, HemisphereStopsAtTheEquator) {
    SpherecylinderInputs in;
    in.dohemi = 1;
    const auto cylinders = matching(run(in), "Cylinder,");
    ASSERT_EQ(cylinders.size(), 8u);
    EXPECT_EQ(cylinders.back(), "Cylinder, 8 , 3.96862696659689 , 4 , .5 ,");
}

TEST_F(SphereFromCylinders, TextureBlockCoordinatesPerSlice) {
    SpherecylinderInputs in;
    in.frame.domap = 1;
    in.frame.texture = "my wall.bmp";
    const auto lines = run(in);
    EXPECT_EQ(matching(lines, " LoadTexture, ").size(), 16u);
    EXPECT_EQ(lines[5], " LoadTexture, my wall.bmp");
    const std::vector<std::string> firstSlice(lines.begin() + 6, lines.begin() + 6 + 16);
    EXPECT_EQ(firstSlice[0], "SetTextureCoordinates,  0 , 0 ,-1 ,");
    EXPECT_EQ(firstSlice[1], "SetTextureCoordinates,  1 , 0 ,-.9375 ,");
    EXPECT_EQ(firstSlice[2], "SetTextureCoordinates,  2 , .142857142857143 ,-1 ,");
    EXPECT_EQ(firstSlice[3], "SetTextureCoordinates,  3 , .142857142857143 ,-.9375 ,");
    EXPECT_EQ(firstSlice[15], "SetTextureCoordinates,  15 , 1 ,-.9375 ,");
    EXPECT_EQ(lines[6 + 16], " ");
    EXPECT_TRUE(matching(lines, "SetDecalTransparentColor").empty());
}

TEST_F(SphereFromCylinders, RatesScaleCoordinatesAndHemisphereVCountsFromTheBottomPole) {
    SpherecylinderInputs in;
    in.frame.domap = 1;
    in.dohemi = 1;
    in.vertmapval = "2";
    in.horzmaprate = "3";
    const auto coords = matching(run(in), "SetTextureCoordinates,");
    ASSERT_EQ(coords.size(), 8u * 16);
    EXPECT_EQ(coords[15], "SetTextureCoordinates,  15 , 2 ,-2.8125 ,");
    EXPECT_EQ(coords.back(), "SetTextureCoordinates,  15 , 2 ,-1.5 ,");
}

TEST_F(SphereFromCylinders, SwitchesAddColourAndTransparencyOnlyWithTexture) {
    SpherecylinderInputs in;
    in.frame.docolor = 1;
    in.frame.dotrans = 1;
    in.frame.color = " 255, 0 ,0";
    auto lines = run(in);
    EXPECT_EQ(lines[3], "SetColor, 255, 0 ,0,");
    EXPECT_EQ(lines[4], "Translate,0, 4 ,0,");
    EXPECT_TRUE(matching(lines, "SetDecalTransparentColor").empty());

    in.frame.domap = 1;
    in.frame.Trans = "0,0,255";
    lines = run(in);
    EXPECT_EQ(lines[7 + 16], "SetDecalTransparentColor,0,0,255");
    EXPECT_EQ(lines[7 + 17], " ");
}

TEST_F(SphereFromCylinders, UnusualCountsFollowTheLoop) {
    SpherecylinderInputs in;
    in.segment = "2.5";
    in.frame.domap = 1;
    auto lines = run(in);
    EXPECT_EQ(matching(lines, "Translate,"),
              (std::vector<std::string>{"Translate,0, 4 ,0,", "Translate,0, 2.4 ,0,",
                                        "Translate,0, .8 ,0,", "Translate,0,-.8 ,0,",
                                        "Translate,0,-2.4 ,0,"}));
    EXPECT_EQ(matching(lines, "Cylinder,")[0], "Cylinder, 2.5 , 0 , 3.2 , 1.6 ,");
    EXPECT_EQ(matching(lines, "SetTextureCoordinates,").size(), 5u * 5);

    in.segment = "-3";
    EXPECT_TRUE(run(in).empty());

    in.segment = "1";
    lines = run({.segment = "1"});
    EXPECT_EQ(matching(lines, "Cylinder,"),
              (std::vector<std::string>{"Cylinder, 1 , 0 , 4 , 4 ,", "Cylinder, 1 , 4 , 0 , 4 ,"}));
}

TEST_F(SphereFromCylinders, RoundingAtThePolesGivesRadiusZero) {
    const auto cylinders = matching(run({.radius = "7", .segment = "25"}), "Cylinder,");
    ASSERT_EQ(cylinders.size(), 50u);
    EXPECT_THAT(cylinders.front(), ::testing::StartsWith("Cylinder, 25 , 0 ,"));
    EXPECT_THAT(cylinders.back(), ::testing::EndsWith(", 0 , .28 ,"));
}

TEST_F(SphereFromCylinders, ZeroSegmentsFailBeforeAnythingStarts) {
    testing::writeFile(dir.file("Sphere.csv"), "old");
    SpherecylinderInputs in{.segment = "0"};
    in.frame.outname = dir.file("Sphere.csv");
    try {
        createSphereFromCylinders(in, fields, RunEnvironment{progress, {}});
        FAIL() << "no failure";
    } catch (const RunError& e) {
        EXPECT_THAT(e.what(), HasSubstr("must not be 0"));
        EXPECT_THAT(e.what(), HasSubstr("\"Number of segments\" holds \"0\""));
    }
    EXPECT_TRUE(progress.events.empty());
    EXPECT_EQ(readFile(dir.file("Sphere.csv")), "old");
}

TEST_F(SphereFromCylinders, HugeRunsAreRefusedBeforeTheFileAndLargeOnesWork) {
    const struct {
        const char* segments;
        const char* message;
    } refused[] = {
        {"2000000", "would have 24000004 lines"},  // the header's four lines included
        {"1E17", "would have about 1.2e+18 lines"},
        {"1E999", "a number too large to use"},
    };
    for (const auto& row : refused) {
        SpherecylinderInputs in{.segment = row.segments};
        in.frame.outname = dir.file("Huge.csv");
        try {
            createSphereFromCylinders(in, fields, RunEnvironment{progress, {}});
            ADD_FAILURE() << row.segments << " was written";
        } catch (const RunError& e) {
            EXPECT_THAT(e.what(), HasSubstr(row.message));
        }
        EXPECT_FALSE(std::filesystem::exists(dir.file("Huge.csv"))) << row.segments;
    }
    EXPECT_TRUE(progress.events.empty());

    // 2 x 800,000 slices of 6 lines: 9.6 million lines.
    SpherecylinderInputs large{.segment = "800000"};
    large.frame.outname = dir.file("Large.csv");
    createSphereFromCylinders(large, fields, RunEnvironment{progress, {}});
    EXPECT_GT(std::filesystem::file_size(dir.file("Large.csv")), 9'600'000u * 5);
}

}  // namespace
}  // namespace tessaly
