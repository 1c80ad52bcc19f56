#include "geometry/mesh_geometry.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace tessaly::geometry {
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

using Floats3 = std::array<float, 3>;

// The normal as the buffer holds it, mirrored like the positions.
Floats3 bufferNormal(const Vec3& n) {
    return {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(-n.z)};
}

// Keys compare and hash by their bytes, so that equal keys always hash alike (0 and -0, NaN).
template <class Key>
struct BytesHash {
    std::size_t operator()(const Key& key) const {
        unsigned char bytes[sizeof(Key)];
        std::memcpy(bytes, &key, sizeof(Key));
        std::size_t h = 1469598103934665603ull;
        for (unsigned char byte : bytes)
            h = (h ^ byte) * 1099511628211ull;
        return h;
    }
};

template <class Key>
struct BytesEqual {
    bool operator()(const Key& a, const Key& b) const {
        return std::memcmp(&a, &b, sizeof(Key)) == 0;
    }
};

template <class Key>
using BytesMap = std::unordered_map<Key, std::uint32_t, BytesHash<Key>, BytesEqual<Key>>;

// A place (see firstEqualVertices) with a normal.
struct PlaceNormal {
    std::uint32_t place;
    Floats3 normal;
};

// For each vertex of the mesh, the first one at the same place with the same texture
// coordinate: a generator usually writes a face's corners anew even where faces meet.
std::vector<std::uint32_t> firstEqualVertices(const Mesh& mesh) {
    BytesMap<std::array<float, 5>> firstOf;
    std::vector<std::uint32_t> first(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const objectfile::Vertex& v = mesh.vertices[i];
        const std::array<float, 5> value{
            static_cast<float>(v.position.x), static_cast<float>(v.position.y),
            static_cast<float>(v.position.z), static_cast<float>(v.u), static_cast<float>(v.v)};
        first[i] = firstOf.try_emplace(value, static_cast<std::uint32_t>(i)).first->second;
    }
    return first;
}

bool sameNormal(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Whether every corner of the face's triangles has the same normal.
bool flatFace(const Mesh& mesh, const Face& face) {
    const CornerNormals normals(mesh, face);
    const std::vector<std::size_t> corners = triangleCorners(face);
    for (std::size_t corner : corners)
        if (!sameNormal(normals.at(corner), normals.at(corners.front()))) return false;
    return true;
}

// The vertices of the buffer, shared by every triangle that can use them. In a flat mesh only a
// triangle's first vertex lends it its normal (the views draw them so), so a triangle is turned,
// its winding kept, to lead with a vertex that has its face's normal, and its other corners take
// whichever vertex is at their place. Elsewhere corners share a vertex of the same normal.
class SharedVertices {
public:
    SharedVertices(std::vector<float>& out, const Mesh& mesh, bool flat)
        : out_(out),
          mesh_(mesh),
          flat_(flat),
          first_(firstEqualVertices(mesh)),
          anyAt_(mesh.vertices.size(), kNone) {}

    void putFace(std::vector<std::uint32_t>& indices, const Face& face) {
        const CornerNormals normals(mesh_, face);
        const std::vector<std::size_t> corners = triangleCorners(face);
        for (std::size_t t = 0; t < corners.size(); t += 3) {
            const std::array<std::uint32_t, 3> at{placeOf(face, corners[t]),
                                                  placeOf(face, corners[t + 1]),
                                                  placeOf(face, corners[t + 2])};
            if (flat_) {
                putFlatTriangle(indices, at, normals.at(corners[t]));
            } else {
                for (int k = 0; k < 3; ++k)
                    indices.push_back(withNormal(at[k], normals.at(corners[t + k])));
            }
        }
    }

private:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t placeOf(const Face& face, std::size_t corner) const {
        return first_[static_cast<std::size_t>(face.indices[corner])];
    }

    void putFlatTriangle(std::vector<std::uint32_t>& indices,
                         const std::array<std::uint32_t, 3>& at, const Vec3& normal) {
        int lead = -1;
        for (int k = 0; k < 3 && lead < 0; ++k)
            if (ownNormal_.count(keyOf(at[k], normal))) lead = k;
        for (int k = 0; k < 3 && lead < 0; ++k)
            if (anyAt_[at[k]] == kNone) lead = k;
        if (lead < 0) lead = 0;
        indices.push_back(withNormal(at[lead], normal));
        for (int step = 1; step < 3; ++step) {
            const std::uint32_t place = at[(lead + step) % 3];
            indices.push_back(anyAt_[place] != kNone ? anyAt_[place] : make(place, normal));
        }
    }

    static PlaceNormal keyOf(std::uint32_t place, const Vec3& normal) {
        return {place, bufferNormal(normal)};
    }

    std::uint32_t withNormal(std::uint32_t place, const Vec3& normal) {
        const auto found = ownNormal_.find(keyOf(place, normal));
        return found != ownNormal_.end() ? found->second : make(place, normal);
    }

    std::uint32_t make(std::uint32_t place, const Vec3& normal) {
        const auto id = static_cast<std::uint32_t>(out_.size() / kFloatsPerVertex);
        putVertex(out_, mesh_.vertices[place], normal);
        if (anyAt_[place] == kNone) anyAt_[place] = id;
        ownNormal_.emplace(keyOf(place, normal), id);
        return id;
    }

    std::vector<float>& out_;
    const Mesh& mesh_;
    const bool flat_;
    const std::vector<std::uint32_t> first_;  // by mesh vertex
    std::vector<std::uint32_t> anyAt_;        // by place: a buffer vertex there, any normal
    BytesMap<PlaceNormal> ownNormal_;         // the buffer vertex of a place and normal
};

bool outsideUnit(double t) {
    return t < 0 || t > 1;
}

}  // namespace

MeshGeometry buildMeshGeometry(const Mesh& mesh) {
    MeshGeometry g;
    for (const Face& face : mesh.faces)
        if (drawable(mesh, face) && !flatFace(mesh, face)) g.flatFaces = false;
    SharedVertices shared(g.vertices, mesh, g.flatFaces);
    std::vector<std::uint32_t> twoSided;
    for (const Face& face : mesh.faces)
        if (drawable(mesh, face)) shared.putFace(face.twoSided ? twoSided : g.indices, face);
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

}  // namespace tessaly::geometry
