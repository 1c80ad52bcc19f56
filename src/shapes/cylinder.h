#pragma once
// The Cylinder window's generator: a cylinder or frustum around the y axis, written with the
// Cylinder command or as two rings of vertices with side faces, then its texture coordinates.

#include <string>

#include "output/object_run.h"
#include "shapes/frame_inputs.h"
#include "shapes/shape_table.h"

namespace tessaly {

struct CylinderInputs {
    std::string inseg1 = "8";       // segments
    std::string Length = "4";       // width at the top
    std::string Wide = "6";         // height
    std::string High = "8";         // width at the bottom
    std::string horzmaprate = "1";  // beside "Horz. map rate"
    std::string vertmaprate = "1";  // beside "Vertical map rate"
    float docube = 1;               // 1: the Cylinder command; anything else: vertices
    FrameInputs frame{.outname = "Cylinder.csv"};
};

struct CylinderFields : FrameFields {
    double inheight = 0;
    double inwidth = 0;
    double inlength = 0;
    float inseg = 0;
};

// The lines of the file that a run of `in` writes, header included.
double plannedLines(const CylinderInputs& in);

// Writes the object file named in in.frame.outname and gives what it wrote; throws RunError
// on failure.
WrittenObject createCylinder(const CylinderInputs& in, CylinderFields& fields,
                             const RunEnvironment& env);

// The window's boxes and choices and the tessaly-cli options, named once.
extern const ShapeTable<CylinderInputs, CylinderFields> kCylinderTable;

}  // namespace tessaly
