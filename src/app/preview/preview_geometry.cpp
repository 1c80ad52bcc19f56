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

bool sameNormal(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Corners of one vertex with one normal share a vertex of the array, so that a polygon's
// vertices are lit once; very large faces skip the search.
class FaceVertices {
public:
    FaceVertices(std::vector<float>& out, const Mesh& mesh, const Face& face)
        : out_(out), mesh_(mesh), face_(face), normals_(mesh, face) {}
    std::uint32_t at(std::size_t corner) {
        const int index = face_.indices[corner];
        const Vec3 normal = normals_.at(corner);
        if (!seen_.empty() && !sameNormal(seen_.front().normal, normal)) flat_ = false;
        if (face_.indices.size() <= kSearchedCorners)
            for (const auto& [seenIndex, seenNormal, id] : seen_)
                if (seenIndex == index && sameNormal(seenNormal, normal)) return id;
        const auto id = static_cast<std::uint32_t>(out_.size() / kFloatsPerVertex);
        putVertex(out_, mesh_.vertices[index], normal);
        seen_.push_back({index, normal, id});
        return id;
    }
    bool flat() const { return flat_; }

private:
    static constexpr std::size_t kSearchedCorners = 32;
    struct Seen {
        int index;
        Vec3 normal;
        std::uint32_t id;
    };
    std::vector<float>& out_;
    const Mesh& mesh_;
    const Face& face_;
    CornerNormals normals_;
    std::vector<Seen> seen_;
    bool flat_ = true;
};

// Whether the face came out with one normal at every corner.
bool putFace(std::vector<float>& vertices, std::vector<std::uint32_t>& indices, const Mesh& mesh,
             const Face& face) {
    FaceVertices faceVertices(vertices, mesh, face);
    for (std::size_t corner : triangleCorners(face))
        indices.push_back(faceVertices.at(corner));
    return faceVertices.flat();
}

bool outsideUnit(double t) {
    return t < 0 || t > 1;
}

}  // namespace

MeshGeometry buildMeshGeometry(const Mesh& mesh) {
    MeshGeometry g;
    std::vector<std::uint32_t> twoSided;
    for (const Face& face : mesh.faces)
        if (drawable(mesh, face) &&
            !putFace(g.vertices, face.twoSided ? twoSided : g.indices, mesh, face))
            g.flatFaces = false;
    g.oneSidedCount = static_cast<int>(g.indices.size());
    g.twoSidedCount = static_cast<int>(twoSided.size());
    g.indices.insert(g.indices.end(), twoSided.begin(), twoSided.end());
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
