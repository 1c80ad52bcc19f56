#pragma once
// The Torus window's generator: one tunnel segment along a horizontal curve, a start ring and
// an end ring of vertices with one-sided and/or two-sided faces, marker comments for the
// companion spreadsheet, and texture coordinates.

#include <string>

#include "output/object_run.h"
#include "shapes/frame_inputs.h"
#include "shapes/shape_table.h"

namespace tessaly {

struct TorusInputs {
    std::string inseg1 = "8";       // segments
    std::string Diameter = "4";     // read in regional settings
    std::string Radius = "1000";    // curve radius, read in regional settings
    std::string horzmaprate = "1";  // beside "Horz. map rate": around the tunnel
    std::string vertmaprate = "1";  // beside "Vertical map rate": along the tunnel
    bool mapinside = true;          // ticked: one-sided faces
    bool Mapoutside = false;        // ticked: two-sided faces
    FrameInputs frame{.outname = "Torus.csv"};
};

struct TorusFields : FrameFields {
    float inseg = 0;
};

// The lines of the file that a run of `in` writes, header included.
double plannedLines(const TorusInputs& in);

// Writes the object file named in in.frame.outname and gives what it wrote; throws RunError
// on failure.
WrittenObject createCurvedTunnel(const TorusInputs& in, TorusFields& fields,
                                 const RunEnvironment& env);

// The window's boxes and choices and the tessaly-cli options, named once.
extern const ShapeTable<TorusInputs, TorusFields> kTorusTable;

}  // namespace tessaly
