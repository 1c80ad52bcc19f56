#pragma once
// The vertices and faces the simulator makes for Cube and Cylinder, in its order, appended to a
// mesh builder's mesh; and the rotation its transform commands use.

#include "objectfile/object_model.h"

namespace tessaly::objectfile {

// Eight vertices (x,y,-z) (x,-y,-z) (-x,-y,-z) (-x,y,-z) then the same at +z; six faces.
void appendCube(Mesh& mesh, const Vec3& half);
// Vertex 2i the upper ring, 2i+1 the lower; `sides` side faces, then a cap for each positive
// radius, the lower first.
void appendCylinder(Mesh& mesh, int sides, double upperRadius, double lowerRadius, double height);

// Rotates `v` about the unit `axis` by the angle with the given cosine and sine.
void rotate(Vec3& v, const Vec3& axis, double cosine, double sine);

}  // namespace tessaly::objectfile
