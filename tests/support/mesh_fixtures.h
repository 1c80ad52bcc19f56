#pragma once
// Small meshes built in code, and reading back what the preview's triangles hold.

#include <array>
#include <cstddef>
#include <vector>

#include "geometry/mesh_geometry.h"
#include "objectfile/object_model.h"

namespace tessaly::testing {

inline objectfile::Vertex vertexAt(double x, double y, double z) {
    objectfile::Vertex v;
    v.position = {x, y, z};
    return v;
}

// Five vertices on the plane z = 2, the first three clockwise as the driver sees them.
inline objectfile::Mesh pentagonMesh() {
    objectfile::Mesh mesh;
    mesh.vertices = {vertexAt(-1, 1, 2), vertexAt(1, 1, 2), vertexAt(1, -1, 2), vertexAt(0, -2, 2),
                     vertexAt(-1, -1, 2)};
    return mesh;
}

inline objectfile::Face faceOf(std::vector<int> indices, bool twoSided = false) {
    objectfile::Face face;
    face.indices = std::move(indices);
    face.twoSided = twoSided;
    return face;
}

// Position and normal of the vertex at the corner-th index.
inline std::array<float, 3> positionAt(const geometry::MeshGeometry& g, int corner) {
    const float* v =
        g.vertices.data() + g.indices[std::size_t(corner)] * geometry::kFloatsPerVertex;
    return {v[0], v[1], v[2]};
}

inline std::array<float, 3> normalAt(const geometry::MeshGeometry& g, int corner) {
    const float* v =
        g.vertices.data() + g.indices[std::size_t(corner)] * geometry::kFloatsPerVertex;
    return {v[3], v[4], v[5]};
}

}  // namespace tessaly::testing
