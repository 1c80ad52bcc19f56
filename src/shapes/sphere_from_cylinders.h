#pragma once
// The Spherecylinder window's generator: a sphere or hemisphere as a stack of slices, each a
// Cylinder command in a mesh builder of its own, translated to its height, with optional
// colour, texture coordinates and transparent colour.

#include <string>

#include "output/object_run.h"
#include "shapes/frame_inputs.h"
#include "shapes/shape_table.h"

namespace tessaly {

struct SpherecylinderInputs {
    std::string radius = "4";
    std::string segment = "8";
    std::string vertmapval = "1";   // beside "Horz. map rate": scales U
    std::string horzmaprate = "1";  // beside "Vertical map rate": scales V
    int dohemi = 0;                 // 1: the upper half only
    FrameInputs frame{.outname = "Sphere.csv"};
};

// The window's values that a run sets.
struct SpherecylinderFields : FrameFields {
    double inrad = 0;
    double inseg = 0;
    double tall = 0;
};

// The lines of the file that a run of `in` writes, header included.
double plannedLines(const SpherecylinderInputs& in);

// Writes the object file named in in.frame.outname and gives what it wrote. Throws RunError on
// failure: a segment count of 0 or an object of more than 20 million lines before anything is
// started.
WrittenObject createSphereFromCylinders(const SpherecylinderInputs& in,
                                        SpherecylinderFields& fields, const RunEnvironment& env);

// The window's boxes and choices and the tessaly-cli options, named once.
extern const ShapeTable<SpherecylinderInputs, SpherecylinderFields> kSpherecylinderTable;

}  // namespace tessaly
