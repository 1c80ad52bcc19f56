// The cylinder's vertex mode and the tunnel walk a single-precision angle counter that stops
// short of some large counts: a count whose faces or texture coordinates would name a vertex
// the rings do not write is refused before the file, and every count let through names only
// vertices that exist.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "shape_run.h"
#include "shapes/curved_tunnel.h"
#include "shapes/cylinder.h"

namespace tessaly {
namespace {

using ::testing::HasSubstr;
using testing::runShape;
using testing::ShapeOutcome;

// The first whole counts that fail, texture on.
constexpr int kFirstCylinderFailing = 8525;
constexpr int kFirstTunnelFailing = 10076;

CylinderInputs cylinder(const std::string& count) {
    return {.inseg1 = count, .docube = 0, .frame = {.domap = 1}};
}

TorusInputs tunnel(const std::string& count, bool faces = true, bool texture = true) {
    return {.inseg1 = count, .mapinside = faces, .frame = {.domap = texture ? 1 : 0}};
}

// Every vertex number that a face or texture-coordinate line names, read as the simulator
// reads it (rounded half to even), lies among the vertices the file defines.
void expectOnlyDefinedVerticesNamed(const std::string& file) {
    std::istringstream lines(file);
    std::string line;
    long long vertices = 0;
    while (std::getline(lines, line)) {
        if (line.starts_with("AddVertex")) ++vertices;
        const bool face = line.starts_with("Addface");
        if (!face && !line.starts_with("SetTextureCoordinates")) continue;
        std::istringstream fields(line.substr(line.find(',') + 1));
        std::string field;
        while (std::getline(fields, field, ',')) {
            if (field.find_first_not_of(" \r") == std::string::npos) continue;
            const double number = std::nearbyint(std::strtod(field.c_str(), nullptr));
            EXPECT_TRUE(number >= 0 && number < vertices) << line;
            if (!face) break;  // the coordinates follow the vertex number
        }
    }
}

TEST(RingVertices, CountsWhoseLinesNameMissingVerticesAreRefusedBeforeTheFile) {
    const std::string cylinderFirst = std::to_string(kFirstCylinderFailing);
    const std::string tunnelFirst = std::to_string(kFirstTunnelFailing);
    const struct {
        const char* kind;
        std::function<ShapeOutcome()> run;
        std::string refusal{};  // empty: the run writes its file
    } rows[] = {
        {"cylinder just below",
         [] {
             return runShape(createCylinder, cylinder(std::to_string(kFirstCylinderFailing - 1)));
         }},
        {"cylinder first failing",
         [&] { return runShape(createCylinder, cylinder(cylinderFirst)); },
         "The box \"Segments\" holds \"8525\": a face would name vertex 17049, but the object has "
         "vertices 0 to 17047 only; use another number of segments."},
        {"cylinder just above",
         [] {
             return runShape(createCylinder, cylinder(std::to_string(kFirstCylinderFailing + 1)));
         }},
        {"tunnel just below",
         [] {
             return runShape(createCurvedTunnel, tunnel(std::to_string(kFirstTunnelFailing - 1)));
         }},
        {"tunnel first failing", [&] { return runShape(createCurvedTunnel, tunnel(tunnelFirst)); },
         "\"10076\": a face would name vertex 20151, but the object has vertices 0 to 20149"},
        {"tunnel just above",
         [] {
             return runShape(createCurvedTunnel, tunnel(std::to_string(kFirstTunnelFailing + 1)));
         }},
        {"tunnel without faces, texture coordinates only",
         [&] { return runShape(createCurvedTunnel, tunnel(tunnelFirst, false)); },
         "\"10076\": a texture coordinate line would name vertex 20151"},
        {"tunnel naming no vertex at all",
         [&] { return runShape(createCurvedTunnel, tunnel(tunnelFirst, false, false)); }},
        {"a fraction below 1", [] { return runShape(createCylinder, cylinder("0.5")); },
         "\"0.5\": the closing face would name vertex -1"},
        {"a fraction whose closing face rounds",
         [] { return runShape(createCylinder, cylinder("7.25")); }},
        {"one pair more than the faces use",
         [] { return runShape(createCylinder, cylinder("244")); }},
        {"a negative count, no vertex at all",
         [] { return runShape(createCylinder, cylinder("-3")); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        const ShapeOutcome out = row.run();
        if (row.refusal.empty()) {
            EXPECT_EQ(out.error, "");
            if (out.file.find("AddVertex") != std::string::npos)
                expectOnlyDefinedVerticesNamed(out.file);
        } else {
            EXPECT_THAT(out.error, HasSubstr(row.refusal));
            EXPECT_EQ(out.file, "");
            EXPECT_TRUE(out.progress.empty());
        }
    }
}

TEST(RingVertices, EveryWholeCountBelowTheFirstFailingIsLetThrough) {
    for (int n = 1; n < kFirstCylinderFailing; ++n)
        ASSERT_NO_THROW(plannedLines(cylinder(std::to_string(n)))) << n;
    for (int n = 1; n < kFirstTunnelFailing; ++n)
        ASSERT_NO_THROW(plannedLines(tunnel(std::to_string(n)))) << n;
}

}  // namespace
}  // namespace tessaly
