#pragma once
// The Spherevertes window's generator: a sphere as one mesh of poles and rings of vertices,
// with cap and band faces written one-sided (outside mapping) or two-sided (inside mapping),
// optional colour, texture coordinates and transparent colour.

#include <string>

#include "output/object_run.h"
#include "shapes/frame_inputs.h"
#include "shapes/shape_table.h"

namespace tessaly {

struct SpherevertesInputs {
    std::string radius = "4";
    std::string segment = "8";
    std::string horzmapval = "1";  // beside "Horz. map rate": scales u
    std::string vertmapval = "1";  // beside "Vertical map rate": scales v
    int outside1 = 1;              // 1: faces one-sided
    int inside1 = 0;               // 1: faces two-sided
    FrameInputs frame{.texture = "Logo.bmp", .outname = "sphere.csv"};
};

struct SpherevertesFields : FrameFields {
    double inrad = 0;
    double inseg = 0;
    double tall = 0;
};

// The lines of the file that a run of `in` writes, header included.
double plannedLines(const SpherevertesInputs& in);

// Writes the object file named in in.frame.outname and gives what it wrote; throws RunError
// on failure.
WrittenObject createSphereFromVertices(const SpherevertesInputs& in, SpherevertesFields& fields,
                                       const RunEnvironment& env);

// The window's boxes and choices and the tessaly-cli options, named once.
extern const ShapeTable<SpherevertesInputs, SpherevertesFields> kSpherevertesTable;

}  // namespace tessaly
