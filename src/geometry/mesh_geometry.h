#pragma once
// Turns the meshes of an object report into indexed triangles ready for the graphics card: each
// polygon a fan, lit by its own normal, one-sided triangles before two-sided ones, and the
// simulator's left-handed coordinates mirrored into the viewer's right-handed ones. Triangles
// share the vertices they can, so that each is transformed as few times as possible.

#include <array>
#include <cstdint>
#include <vector>

#include "objectfile/object_model.h"

namespace tessaly::geometry {

// Per vertex: position xyz, normal xyz, texture coordinate uv.
inline constexpr int kFloatsPerVertex = 8;

struct MeshGeometry {
    std::vector<float> vertices;         // kFloatsPerVertex floats each
    std::vector<std::uint32_t> indices;  // three per triangle
    int oneSidedCount = 0;               // indices of one-sided triangles, first in `indices`
    int twoSidedCount = 0;               // indices of two-sided triangles, after them
    bool repeatTexture = false;          // a coordinate lies outside 0..1
    // Each face has one normal at all its corners. Then only the first vertex of a triangle
    // carries its normal; its other vertices may hold another face's.
    bool flatFaces = true;
};

struct Bounds {
    std::array<float, 3> min{0, 0, 0};
    std::array<float, 3> max{0, 0, 0};
    bool empty = true;
};

MeshGeometry buildMeshGeometry(const objectfile::Mesh& mesh);
// The box around every vertex of the meshes, in viewer coordinates.
Bounds boundsOf(const std::vector<objectfile::Mesh>& meshes);

}  // namespace tessaly::geometry
