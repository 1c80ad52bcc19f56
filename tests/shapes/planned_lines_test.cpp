// The line count that refuses huge runs before their file is opened: for every shape it must
// match the lines that a run of the same inputs writes, or the limit lets a run through that
// it should have refused, or refuses one it should have let through.

#include <gtest/gtest.h>

#include <algorithm>

#include "shape_run.h"
#include "shapes/curved_tunnel.h"
#include "shapes/cylinder.h"
#include "shapes/sphere_from_cylinders.h"
#include "shapes/sphere_from_vertices.h"

namespace tessaly {
namespace {

using testing::runShape;

const FrameInputs kTexture{.domap = 1};
const FrameInputs kTextureAndTransparent{.domap = 1, .dotrans = 1};
const FrameInputs kEverything{.domap = 1, .docolor = 1, .dotrans = 1};
const FrameInputs kColourAndTransparent{.docolor = 1, .dotrans = 1};

template <class Inputs, class Fields>
void expectPlannedLinesWritten(WrittenObject (*create)(const Inputs&, Fields&,
                                                       const RunEnvironment&),
                               const std::vector<Inputs>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const testing::ShapeOutcome out = runShape(create, rows[i]);
        ASSERT_EQ(out.error, "");
        const auto written = std::count(out.file.begin(), out.file.end(), '\n');
        EXPECT_EQ(plannedLines(rows[i]), double(written));
    }
}

TEST(PlannedLines, SphereFromCylinders) {
    expectPlannedLinesWritten<SpherecylinderInputs>(
        createSphereFromCylinders, {
                                       {},
                                       {.dohemi = 1},
                                       {.segment = "3", .frame = kEverything},
                                       {.segment = "3", .dohemi = 1, .frame = kTexture},
                                       {.segment = "2.5", .frame = kTextureAndTransparent},
                                       {.segment = "2.5", .dohemi = 1, .frame = kEverything},
                                       {.segment = "1", .frame = kEverything},
                                       {.segment = "-3", .frame = kEverything},
                                       {.frame = kColourAndTransparent},
                                   });
}

TEST(PlannedLines, SphereFromVertices) {
    expectPlannedLinesWritten<SpherevertesInputs>(
        createSphereFromVertices,
        {
            {},
            {.segment = "1", .frame = kEverything},
            {.segment = "2", .frame = kEverything},
            {.segment = "3", .outside1 = 0, .inside1 = 1, .frame = kTextureAndTransparent},
            {.segment = "5", .outside1 = 0, .inside1 = 0, .frame = kTexture},
            {.segment = "4", .outside1 = 1, .inside1 = 1, .frame = kEverything},
            {.segment = "-3", .frame = kEverything},
            {.frame = kColourAndTransparent},
        });
}

TEST(PlannedLines, Cylinder) {
    expectPlannedLinesWritten<CylinderInputs>(
        createCylinder, {
                            {},
                            {.frame = kEverything},
                            {.inseg1 = "0", .frame = kEverything},
                            {.docube = 0},
                            {.inseg1 = "3", .docube = 0, .frame = kEverything},
                            {.inseg1 = "2.5", .docube = 0, .frame = kTextureAndTransparent},
                            {.inseg1 = "7", .docube = 0, .frame = kTexture},
                            {.inseg1 = "-3", .docube = 0, .frame = kColourAndTransparent},
                        });
}

TEST(PlannedLines, CurvedTunnel) {
    expectPlannedLinesWritten<TorusInputs>(
        createCurvedTunnel, {
                                {},
                                {.mapinside = false, .Mapoutside = true},
                                {.mapinside = true, .Mapoutside = true, .frame = kEverything},
                                {.mapinside = false, .Mapoutside = false},
                                {.inseg1 = "3", .frame = kTextureAndTransparent},
                                {.inseg1 = "2.5", .Mapoutside = true, .frame = kEverything},
                                {.inseg1 = "12", .frame = kTexture},
                                {.inseg1 = "-2", .frame = kColourAndTransparent},
                            });
}

}  // namespace
}  // namespace tessaly
