#include "app/preview/preview_geometry.h"

#include <cmath>

namespace tessaly::app {
namespace {

using objectfile::Face;
using objectfile::Mesh;
using objectfile::Vec3;

Vec3 minus(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The simulator's face normal: from the first three vertices, straight down when degenerate.
Vec3 faceNormal(const Mesh& mesh, const Face& face) {
    const Vec3& p0 = mesh.vertices[face.indices[0]].position;
    const Vec3 n = cross(minus(mesh.vertices[face.indices[1]].position, p0),
                         minus(mesh.vertices[face.indices[2]].position, p0));
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (!(length > 0) || !std::isfinite(length)) return {0, -1, 0};
    return {n.x / length, n.y / length, n.z / length};
}

bool drawable(const Mesh& mesh, const Face& face) {
    if (face.indices.size() < 3) return false;
    const int count = static_cast<int>(mesh.vertices.size());
    for (int index : face.indices)
        if (index < 0 || index >= count) return false;
    return true;
}

// Mirrors z: the simulator looks along +z into the screen, the viewer along -z.
void putVertex(std::vector<float>& out, const objectfile::Vertex& v, const Vec3& n) {
    out.insert(out.end(),
               {static_cast<float>(v.position.x), static_cast<float>(v.position.y),
                static_cast<float>(-v.position.z), static_cast<float>(n.x), static_cast<float>(n.y),
                static_cast<float>(-n.z), static_cast<float>(v.u), static_cast<float>(v.v)});
}

// A corner's normal: the one the command gave, else its vertex's, else the face's.
class CornerNormals {
public:
    CornerNormals(const Mesh& mesh, const Face& face)
        : mesh_(mesh), face_(face), faceNormal_(faceNormal(mesh, face)) {}
    Vec3 at(std::size_t corner) const {
        if (corner < face_.normals.size()) return face_.normals[corner];
        const auto& own = mesh_.vertices[face_.indices[corner]].normal;
        return own ? *own : faceNormal_;
    }

private:
    const Mesh& mesh_;
    const Face& face_;
    Vec3 faceNormal_;
};

// The triangles of a face as corners: a polygon as a fan around its first corner, a triangle
// list three by three. Triangles that repeat an index cover nothing and are left out.
std::vector<std::size_t> triangleCorners(const Face& face) {
    const std::vector<int>& idx = face.indices;
    std::vector<std::size_t> corners;
    auto add = [&](std::size_t a, std::size_t b, std::size_t c) {
        if (idx[a] != idx[b] && idx[b] != idx[c] && idx[c] != idx[a])
            corners.insert(corners.end(), {a, b, c});
    };
    if (face.shape == objectfile::FaceShape::Triangles) {
        for (std::size_t j = 0; j + 2 < idx.size(); j += 3)
            add(j, j + 1, j + 2);
    } else {
        for (std::size_t j = 1; j + 1 < idx.size(); ++j)
            add(0, j, j + 1);
    }
    return corners;
}

int putFace(std::vector<float>& out, const Mesh& mesh, const Face& face) {
    const CornerNormals normals(mesh, face);
    const std::vector<std::size_t> corners = triangleCorners(face);
    for (std::size_t corner : corners)
        putVertex(out, mesh.vertices[face.indices[corner]], normals.at(corner));
    return static_cast<int>(corners.size());
}

bool outsideUnit(double t) {
    return t < 0 || t > 1;
}

}  // namespace

MeshGeometry buildMeshGeometry(const Mesh& mesh) {
    MeshGeometry g;
    for (bool twoSided : {false, true}) {
        int& count = twoSided ? g.twoSidedCount : g.oneSidedCount;
        for (const Face& face : mesh.faces)
            if (face.twoSided == twoSided && drawable(mesh, face))
                count += putFace(g.vertices, mesh, face);
    }
    for (const objectfile::Vertex& v : mesh.vertices)
        if (outsideUnit(v.u) || outsideUnit(v.v)) g.repeatTexture = true;
    return g;
}

Bounds boundsOf(const std::vector<Mesh>& meshes) {
    Bounds b;
    for (const Mesh& mesh : meshes) {
        for (const objectfile::Vertex& v : mesh.vertices) {
            const std::array<float, 3> p{static_cast<float>(v.position.x),
                                         static_cast<float>(v.position.y),
                                         static_cast<float>(-v.position.z)};
            if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) continue;
            for (int axis = 0; axis < 3; ++axis) {
                b.min[axis] = b.empty ? p[axis] : std::fmin(b.min[axis], p[axis]);
                b.max[axis] = b.empty ? p[axis] : std::fmax(b.max[axis], p[axis]);
            }
            b.empty = false;
        }
    }
    return b;
}

}  // namespace tessaly::app
