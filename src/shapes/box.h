#pragma once
// The Cube window's generator: one box centred on the origin, written with the Cube command or
// as eight vertices and six faces, then its fixed texture coordinates and transparent colour.

#include <string>

#include "output/object_run.h"
#include "shapes/frame_inputs.h"
#include "shapes/shape_table.h"

namespace tessaly {

struct CubeInputs {
    std::string Length = "4";       // along x
    std::string Wide = "6";         // along z
    std::string High = "8";         // along y
    std::string vertmapval = "1";   // beside "Horz. map rate": U, also read in regional settings
    std::string horzmaprate = "1";  // beside "Vertical map rate": V
    float docube = 1;               // 1: the Cube command; anything else: vertices
    FrameInputs frame{.outname = "Cube.csv"};
};

struct CubeFields : FrameFields {
    double inlength = 0;
    double inwidth = 0;
    double inheight = 0;
};

// Writes the object file named in in.frame.outname and gives what it wrote; throws RunError
// on failure.
WrittenObject createBox(const CubeInputs& in, CubeFields& fields, const RunEnvironment& env);

// The window's boxes and choices and the tessaly-cli options, named once.
extern const ShapeTable<CubeInputs, CubeFields> kCubeTable;

}  // namespace tessaly
