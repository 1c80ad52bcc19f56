// What the preview hands to the graphics card: faces split into triangles as the simulator draws
// them, normals and mirroring, shared vertices, and the box around an object.

#include "geometry/mesh_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "mesh_fixtures.h"

namespace tessaly::geometry {
namespace {

using objectfile::Face;
using objectfile::FaceShape;
using objectfile::Mesh;
using objectfile::Vec3;
using objectfile::Vertex;
using testing::faceOf;
using testing::normalAt;
using testing::pentagonMesh;
using testing::positionAt;
using testing::vertexAt;
using Floats3 = std::array<float, 3>;

TEST(MeshGeometry, FacesBecomeTriangles) {
    struct Case {
        const char* name;
        std::vector<int> indices;
        FaceShape shape;
        int triangles;
        int vertices;  // corners of one vertex share it
    };
    const Case cases[] = {
        {"square", {0, 1, 2, 3}, FaceShape::Polygon, 2, 4},
        {"pentagon", {0, 1, 2, 3, 4}, FaceShape::Polygon, 3, 5},
        {"cap drawn there and back", {0, 1, 2, 1}, FaceShape::Polygon, 2, 3},
        {"repeated corner", {0, 1, 1, 2}, FaceShape::Polygon, 1, 3},
        {"triangle list", {0, 1, 2, 0, 2, 3}, FaceShape::Triangles, 2, 4},
        {"list with a degenerate triangle", {0, 1, 2, 0, 3, 3}, FaceShape::Triangles, 1, 3},
        {"two corners", {0, 1}, FaceShape::Polygon, 0, 0},
        {"emptied duplicate", {}, FaceShape::Polygon, 0, 0},
        {"index past the vertices", {0, 1, 9}, FaceShape::Polygon, 0, 0},
        {"negative index", {0, -1, 2}, FaceShape::Polygon, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh = pentagonMesh();
        mesh.faces = {faceOf(c.indices)};
        mesh.faces[0].shape = c.shape;
        const MeshGeometry g = buildMeshGeometry(mesh);
        EXPECT_EQ(g.oneSidedCount, 3 * c.triangles);
        EXPECT_EQ(g.indices.size(), std::size_t(3 * c.triangles));
        EXPECT_EQ(g.vertices.size(), std::size_t(c.vertices * kFloatsPerVertex));
    }
}

TEST(MeshGeometry, OneSidedTrianglesComeFirst) {
    Mesh mesh = pentagonMesh();
    mesh.faces = {faceOf({0, 1, 2, 3}, true), faceOf({4, 3, 2}), faceOf({0, 2, 4}, true)};
    const MeshGeometry g = buildMeshGeometry(mesh);
    EXPECT_EQ(g.oneSidedCount, 3);
    EXPECT_EQ(g.twoSidedCount, 9);
    EXPECT_EQ(positionAt(g, 0), (Floats3{-1, -1, -2}));  // vertex 4 leads
}

TEST(MeshGeometry, NormalsAreTheSimulatorsMirroredIntoView) {
    Mesh mesh = pentagonMesh();
    mesh.faces = {faceOf({0, 1, 2}), faceOf({0, 1, 1, 2}), faceOf({2, 3, 4})};
    mesh.vertices[3].normal = Vec3{1, 0, 0};  // its own normal wins over the face's
    Face given = faceOf({0, 1, 2});
    given.normals = {{0, 1, 0}, {0, 1, 0}, {0, 0, 1}};  // the command's win over both
    Face degenerate = faceOf({0, 0, 1, 2});
    mesh.faces.push_back(given);
    mesh.faces.push_back(degenerate);
    const MeshGeometry g = buildMeshGeometry(mesh);

    // Clockwise for the driver: the simulator's (v1 - v0) x (v2 - v0) points at him, along -z.
    EXPECT_EQ(normalAt(g, 0), (Floats3{0, 0, 1}));
    EXPECT_EQ(positionAt(g, 0), (Floats3{-1, 1, -2}));  // z mirrored
    // A repeated second corner makes the first three a line: the simulator's straight down.
    EXPECT_EQ(normalAt(g, 3), (Floats3{0, -1, 0}));
    EXPECT_EQ(normalAt(g, 6), (Floats3{0, 0, 1}));
    EXPECT_EQ(normalAt(g, 7), (Floats3{1, 0, 0}));
    EXPECT_EQ(normalAt(g, 9), (Floats3{0, 1, 0}));
    EXPECT_EQ(normalAt(g, 11), (Floats3{0, 0, -1}));
    EXPECT_EQ(normalAt(g, 12), (Floats3{0, -1, 0}));
    EXPECT_FALSE(g.flatFaces);  // faces whose corners differ are lit per pixel
}

// Whether the triangle at `first` covers the fan triangle (corners[0], corners[t+1],
// corners[t+2]), turned at most, with its winding kept.
bool coversFanTriangle(const MeshGeometry& g, const Mesh& mesh, const std::vector<int>& corners,
                       int t, int first) {
    const std::array<int, 3> fan{corners[0], corners[std::size_t(t + 1)],
                                 corners[std::size_t(t + 2)]};
    for (int turn = 0; turn < 3; ++turn) {
        bool matches = true;
        for (int k = 0; k < 3; ++k) {
            const Vec3& p = mesh.vertices[std::size_t(fan[std::size_t((k + turn) % 3)])].position;
            matches =
                matches && positionAt(g, first + k) == Floats3{float(p.x), float(p.y), float(-p.z)};
        }
        if (matches) return true;
    }
    return false;
}

// Two faces folded along an edge, each with corners of its own as generators write them.
TEST(MeshGeometry, FacesThatMeetShareVertices) {
    struct Case {
        std::string seam;
        int vertices;
    };
    const Case cases[] = {{"flat", 6}, {"texture", 7}, {"agreeing", 6}, {"differing", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seam);
        Mesh mesh;
        mesh.vertices = {vertexAt(-1, 1, 0),  vertexAt(0, 1, 0), vertexAt(0, -1, 0),
                         vertexAt(-1, -1, 0), vertexAt(0, 1, 0), vertexAt(1, 1, 1),
                         vertexAt(1, -1, 1),  vertexAt(0, -1, 0)};
        mesh.faces = {faceOf({0, 1, 2, 3}), faceOf({4, 5, 6, 7})};
        if (c.seam == "texture") mesh.vertices[4].u = 0.5;
        if (c.seam == "agreeing" || c.seam == "differing") {
            const Vec3 across{0, 0, -1}, leaning{0.6, 0, -0.8};
            for (int i = 0; i < 8; ++i)
                mesh.vertices[std::size_t(i)].normal = i == 5 || i == 6 ? leaning : across;
            if (c.seam == "differing")
                mesh.vertices[4].normal = mesh.vertices[7].normal = Vec3{0.3, 0, -0.9};
        }
        const MeshGeometry g = buildMeshGeometry(mesh);
        EXPECT_EQ(g.flatFaces, c.seam == "flat" || c.seam == "texture");
        EXPECT_EQ(g.vertices.size(), std::size_t(c.vertices * kFloatsPerVertex));
        ASSERT_EQ(g.indices.size(), std::size_t(12));
        const float slope = float(2 / std::sqrt(8.0));
        const std::array<Floats3, 2> faceNormals{{{0, 0, 1}, {slope, 0, slope}}};
        for (int face = 0; face < 2; ++face) {
            for (int t = 0; t < 2; ++t) {
                const int first = 6 * face + 3 * t;
                EXPECT_TRUE(
                    coversFanTriangle(g, mesh, mesh.faces[std::size_t(face)].indices, t, first))
                    << "face " << face << ", triangle " << t;
                // A flat triangle's first vertex carries its face's normal.
                if (g.flatFaces) {
                    EXPECT_EQ(normalAt(g, first), faceNormals[std::size_t(face)]);
                }
            }
        }
    }
}

// A vertex that is not finite would stretch the view to nothing; the box leaves it out.
TEST(MeshGeometry, BoundsAreMirroredAndLeaveOutVerticesThatAreNotFinite) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    Mesh first = pentagonMesh();
    first.vertices.push_back(vertexAt(std::nan(""), 0, 0));
    Mesh second;
    second.vertices = {vertexAt(3, 0, -1), vertexAt(0, inf, 0)};
    const Bounds b = boundsOf({first, second});
    EXPECT_FALSE(b.empty);
    EXPECT_EQ(b.min, (Floats3{-1, -2, -2}));
    EXPECT_EQ(b.max, (Floats3{3, 1, 1}));

    Mesh nothingFinite;
    nothingFinite.vertices = {vertexAt(inf, 0, 0)};
    EXPECT_TRUE(boundsOf({}).empty);
    EXPECT_TRUE(boundsOf({nothingFinite}).empty);
}

}  // namespace
}  // namespace tessaly::geometry
