// Every shape writes the same bytes whether its loops run on one thread or on many: objects
// below the threshold and above it, counts whose angle sums depend on the order of additions,
// and a failure in the middle of a run.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "output/run_error.h"
#include "parallel_settings.h"
#include "shape_run.h"
#include "shapes/box.h"
#include "shapes/curved_tunnel.h"
#include "shapes/cylinder.h"
#include "shapes/running_sum.h"
#include "shapes/sphere_from_cylinders.h"
#include "shapes/sphere_from_vertices.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

using testing::ScopedParallelSettings;
using testing::ShapeOutcome;

std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    return hash;
}

struct ShapeCase {
    const char* name;
    std::function<ShapeOutcome()> run;
};

template <class Inputs, class Fields>
std::function<ShapeOutcome()> runOf(WrittenObject (*create)(const Inputs&, Fields&,
                                                            const RunEnvironment&),
                                    const std::function<void(Inputs&)>& change) {
    return [=] {
        Inputs in;
        change(in);
        return testing::runShape(create, in);
    };
}

void allFrameLines(FrameInputs& frame) {
    frame.domap = frame.docolor = frame.dotrans = 1;
}

// Objects of a few megabytes, larger than the threshold, with the digest of the file that
// tessaly-cli wrote for them before its loops ran on several threads.
struct LargeCase {
    ShapeCase shape;
    std::uint64_t digest;
    std::size_t bytes;
};

const LargeCase kLargeCases[] = {
    {{"vertex sphere, 200 segments, all lines", runOf<SpherevertesInputs>(createSphereFromVertices,
                                                                          [](auto& in) {
                                                                              in.segment = "200";
                                                                              allFrameLines(
                                                                                  in.frame);
                                                                          })},
     0xeff11be374a3d679,
     5333945},
    {{"vertex sphere, 120 segments inside", runOf<SpherevertesInputs>(createSphereFromVertices,
                                                                      [](auto& in) {
                                                                          in.segment = "120";
                                                                          in.radius = "123.456";
                                                                          in.outside1 = 0;
                                                                          in.inside1 = 1;
                                                                          in.frame.domap = 1;
                                                                      })},
     0x085f520dbb949114,
     2186704},
    {{"sphere from cylinders, 120 segments, all lines",
      runOf<SpherecylinderInputs>(createSphereFromCylinders,
                                  [](auto& in) {
                                      in.segment = "120";
                                      allFrameLines(in.frame);
                                  })},
     0xbc466d6e6209f32c,
     3764745},
    {{"hemisphere from cylinders, 90.5 segments",
      runOf<SpherecylinderInputs>(createSphereFromCylinders,
                                  [](auto& in) {
                                      in.segment = "90.5";
                                      in.radius = "7.25";
                                      in.dohemi = 1;
                                      in.frame.domap = 1;
                                  })},
     0x02d7570dec6d1733,
     1124228},
    {{"cylinder of vertices, 30011 segments", runOf<CylinderInputs>(createCylinder,
                                                                    [](auto& in) {
                                                                        in.docube = 0;
                                                                        in.inseg1 = "30011";
                                                                        in.Length = "1000000";
                                                                        in.frame.domap =
                                                                            in.frame.docolor = 1;
                                                                    })},
     0x8da726485dd5d7a2,
     8233852},
    {{"tunnel, 30011 segments, both faces, all lines",
      runOf<TorusInputs>(createCurvedTunnel,
                         [](auto& in) {
                             in.inseg1 = "30011";
                             in.Diameter = "100000";
                             in.Mapoutside = true;
                             allFrameLines(in.frame);
                         })},
     0x0c7c767551b7c45c,
     9993386},
};

TEST(ParallelRuns, LargeObjectsKeepEveryByte) {
    for (const LargeCase& c : kLargeCases) {
        for (const ParallelSettings& settings :
             {ParallelSettings{}, testing::kOneThread, testing::kManySmallBlocks}) {
            SCOPED_TRACE(std::string(c.shape.name) + ", blocks of " +
                         std::to_string(settings.blockBytes));
            const ScopedParallelSettings scoped(settings);
            const ShapeOutcome out = c.shape.run();
            EXPECT_EQ(out.error, "");
            EXPECT_EQ(out.file.size(), c.bytes);
            EXPECT_EQ(fnv1a(out.file), c.digest);
            EXPECT_TRUE(out.done());
        }
    }
}

const ShapeCase kSmallCases[] = {
    {"box", runOf<CubeInputs>(createBox, [](auto& in) { allFrameLines(in.frame); })},
    {"box of vertices", runOf<CubeInputs>(createBox,
                                          [](auto& in) {
                                              in.docube = 0;
                                              allFrameLines(in.frame);
                                          })},
    {"cylinder", runOf<CylinderInputs>(createCylinder, [](auto& in) { allFrameLines(in.frame); })},
    {"cylinder of vertices", runOf<CylinderInputs>(createCylinder,
                                                   [](auto& in) {
                                                       in.docube = 0;
                                                       in.inseg1 = "301";
                                                       allFrameLines(in.frame);
                                                   })},
    {"tunnel", runOf<TorusInputs>(createCurvedTunnel,
                                  [](auto& in) {
                                      in.inseg1 = "257";
                                      in.Mapoutside = true;
                                      allFrameLines(in.frame);
                                  })},
    {"vertex sphere", runOf<SpherevertesInputs>(createSphereFromVertices,
                                                [](auto& in) {
                                                    in.segment = "23";
                                                    allFrameLines(in.frame);
                                                })},
    {"vertex sphere of one segment", runOf<SpherevertesInputs>(createSphereFromVertices,
                                                               [](auto& in) {
                                                                   in.segment = "1";
                                                                   allFrameLines(in.frame);
                                                               })},
    {"sphere from cylinders", runOf<SpherecylinderInputs>(createSphereFromCylinders,
                                                          [](auto& in) {
                                                              in.segment = "17.5";
                                                              allFrameLines(in.frame);
                                                          })},
};

// Below the threshold nothing starts a thread; in blocks of a few lines the same objects
// start a range of items at nearly every item.
TEST(ParallelRuns, SmallObjectsAreTheSameInBlocksOfAFewLines) {
    for (const ShapeCase& c : kSmallCases) {
        SCOPED_TRACE(c.name);
        const ShapeOutcome alone = c.run();
        ASSERT_TRUE(alone.done()) << alone.error;
        const ScopedParallelSettings scoped(testing::kManySmallBlocks);
        const ShapeOutcome parallel = c.run();
        EXPECT_EQ(parallel.file, alone.file);
        EXPECT_EQ(parallel.progress, alone.progress);
    }
}

// 360 / 30011 has no exact Single: the counter drifts from first + m * step as it adds, so a
// range of pairs that started from the product would write other angles.
TEST(ParallelRuns, AnAngleSumThatDependsOnTheOrderOfAdditionsIsReplayed) {
    const float step = 360 / 30011.0f;
    const float first = -67.5f;
    const RunningSum<float> angles(first, step, [](float angle) { return angle <= 292.499; });
    float angle = first;
    std::uint64_t drifted = 0;
    for (std::uint64_t m = 0; m < angles.passes(); ++m, angle += step) {
        ASSERT_EQ(angles.at(m), angle) << m;
        drifted += angle != first + float(m) * step;
    }
    EXPECT_GT(drifted, angles.passes() / 2);

    TorusInputs in;
    in.inseg1 = "30011";
    in.Diameter = "100000";
    const ShapeOutcome alone = testing::runShape(createCurvedTunnel, in);
    const ScopedParallelSettings scoped(testing::kManySmallBlocks);
    EXPECT_EQ(testing::runShape(createCurvedTunnel, in).file, alone.file);
}

// The end ring's z overflows from the first pair left of the centre on: pair 13130 of 30011.
TorusInputs overflowingTunnel() {
    TorusInputs in;
    in.inseg1 = "30011";
    in.Diameter = "1e300";
    in.Radius = "1.7976931348623157E308";
    return in;
}

TEST(ParallelRuns, AFailureInTheMiddleLeavesTheFileAndSaysTheSame) {
    const std::string message =
        "The box \"Curve Radius\" holds \"1.7976931348623157E308\": the numbers grow too large "
        "for the file.";
    const ShapeOutcome alone = testing::runShape(createCurvedTunnel, overflowingTunnel());
    ASSERT_EQ(alone.error, message);
    ASSERT_GT(alone.file.size(), 2'000'000u);

    const ScopedParallelSettings scoped(testing::kManySmallBlocks);
    const ShapeOutcome parallel = testing::runShape(createCurvedTunnel, overflowingTunnel());
    EXPECT_EQ(parallel.error, message);
    EXPECT_EQ(parallel.file, alone.file);  // on a stream, the lines before the failure
    EXPECT_EQ(parallel.progress, alone.progress);

    testing::TempDir dir;
    const std::string name = dir.file("Torus.csv");
    testing::writeFile(name, "the user's own tunnel\r\n");
    TorusInputs in = overflowingTunnel();
    in.frame.outname = name;
    NoProgress progress;
    TorusFields fields;
    try {
        createObject(kTorusTable, in, fields, RunEnvironment{progress, {".", ","}});
        ADD_FAILURE() << "the run did not fail";
    } catch (const RunError& error) {
        EXPECT_EQ(error.what(), message + " The file \"" + name + "\" was not changed.");
    }
    EXPECT_EQ(testing::readFile(name), "the user's own tunnel\r\n");
    EXPECT_EQ(testing::folderEntries(dir.path()), std::vector<std::string>{"Torus.csv"});
}

}  // namespace
}  // namespace tessaly
