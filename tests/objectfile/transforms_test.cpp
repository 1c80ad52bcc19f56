// The transform commands as the current parser applies them: Mirror turning faces inside out,
// Shear along a normalised direction, and the *All forms reaching the meshes built before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expect_vertex.h"
#include "objectfile/object_reader.h"

namespace tessaly::objectfile {
namespace {

std::vector<Mesh> meshesOf(const std::string& text) {
    return readObjectText(text, {}).meshes;
}

const std::string kTriangle =
    "CreateMeshBuilder\nAddVertex,1,0,0\nAddVertex,0,2,0\nAddVertex,0,0,3\nAddFace,0,1,2\n";

TEST(Transforms, MirrorFlipsTheNamedAxesAndAnOddNumberOfFlipsReversesEveryFace) {
    const struct {
        const char* line;
        double x, y, z;  // where vertex 0 (1, 0, 0) ends up, as a factor of each axis
        std::vector<int> face;
    } cases[] = {
        {"Mirror, 1, 0, 0", -1, 1, 1, {2, 1, 0}},
        {"Mirror, 0, 1, 1", 1, -1, -1, {0, 1, 2}},
        {"Mirror, 1, 1, 1", -1, -1, -1, {2, 1, 0}},
        {"Mirror, 0, 0, 0", 1, 1, 1, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto meshes = meshesOf(kTriangle + c.line + "\n");
        ASSERT_EQ(meshes.size(), 1u);
        expectAt(meshes[0].vertices[0], c.x, 0, 0);
        expectAt(meshes[0].vertices[1], 0, 2 * c.y, 0);
        expectAt(meshes[0].vertices[2], 0, 0, 3 * c.z);
        EXPECT_EQ(meshes[0].faces[0].indices, c.face);
    }
}

TEST(Transforms, MirrorReversesTheNormalsOfACylinderWithItsCorners) {
    const auto meshes = meshesOf("CreateMeshBuilder\nCylinder, 4, 1, 1, 2\nMirror, 0, 0, 1\n");
    ASSERT_EQ(meshes.size(), 1u);
    const Face& side = meshes[0].faces[0];
    EXPECT_EQ(side.indices, (std::vector<int>{0, 1, 2, 1, 3, 2}));
    // Corner 0 is now vertex 0 at (1, 1, 0): its normal still points out along +x.
    ASSERT_EQ(side.normals.size(), 6u);
    EXPECT_NEAR(side.normals[0].x, 1, 1e-12);
    // Vertex 2, first at (0, 1, 1), is mirrored to z = -1, and its normal with it.
    expectAt(meshes[0].vertices[2], 0, 1, -1);
    EXPECT_NEAR(side.normals[2].z, -1, 1e-12);
}

TEST(Transforms, ShearMovesAlongTheStressByTheRatioTimesTheDistanceAlongTheDirection) {
    const struct {
        const char* line;
        double x, y, z;  // vertex 0, first at (1, 0, 0), and vertex 2, first at (0, 0, 3)
        double x2, y2, z2;
    } cases[] = {
        {"Shear, 1, 0, 0, 0, 1, 0, 0.5", 1, 0.5, 0, 0, 0, 3},
        {"Shear, 4, 0, 0, 0, 0, 9, 2", 1, 0, 2, 0, 0, 3},  // both vectors normalised
        {"Shear, 0, 0, 1, 1, 0, 0, -1", 1, 0, 0, -3, 0, 3},
        {"Shear, 1, 0, 0, 0, 1, 0", 1, 0, 0, 0, 0, 3},  // no ratio: no change
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto meshes = meshesOf(kTriangle + c.line + "\n");
        ASSERT_EQ(meshes.size(), 1u);
        expectAt(meshes[0].vertices[0], c.x, c.y, c.z);
        expectAt(meshes[0].vertices[2], c.x2, c.y2, c.z2);
    }
}

// Two mesh builders, each with a triangle whose vertex 0 is at (1, 0, 0); the line runs while
// the second is being built.
TEST(Transforms, AllFormsReachTheMeshesBuiltBeforeThePlainFormsOnlyTheBuilderInHand) {
    const struct {
        const char* line;
        double firstX, firstY, firstZ;     // vertex 0 of the first mesh afterwards
        double secondX, secondY, secondZ;  // and of the second
    } cases[] = {
        {"Translate, 1, 2, 3", 1, 0, 0, 2, 2, 3},
        {"TranslateAll, 1, 2, 3", 2, 2, 3, 2, 2, 3},
        {"Scale, 2, 1, 1", 1, 0, 0, 2, 0, 0},
        {"ScaleAll, 2, 1, 1", 2, 0, 0, 2, 0, 0},
        {"Rotate, 0, 0, 1, 90", 1, 0, 0, 0, 1, 0},
        {"RotateAll, 0, 0, 1, 90", 0, 1, 0, 0, 1, 0},
        {"Mirror, 1, 0, 0", 1, 0, 0, -1, 0, 0},
        {"MirrorAll, 1, 0, 0", -1, 0, 0, -1, 0, 0},
        {"Shear, 1, 0, 0, 0, 1, 0, 1", 1, 0, 0, 1, 1, 0},
        {"ShearAll, 1, 0, 0, 0, 1, 0, 1", 1, 1, 0, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto meshes = meshesOf(kTriangle + kTriangle + c.line + "\n");
        ASSERT_EQ(meshes.size(), 2u);
        expectAt(meshes[0].vertices[0], c.firstX, c.firstY, c.firstZ);
        expectAt(meshes[1].vertices[0], c.secondX, c.secondY, c.secondZ);
    }
}

TEST(Transforms, MirrorAllReversesTheFacesOfEarlierMeshesAndSetColorAllColoursThem) {
    const auto meshes =
        meshesOf(kTriangle + kTriangle + "MirrorAll, 0, 1, 0\nSetColorAll, 10, 20, 30, 40\n");
    ASSERT_EQ(meshes.size(), 2u);
    for (const Mesh& mesh : meshes) {
        EXPECT_EQ(mesh.faces[0].indices, (std::vector<int>{2, 1, 0}));
        EXPECT_EQ(mesh.color.r, 10);
        EXPECT_EQ(mesh.color.a, 40);
    }
    const auto plain = meshesOf(kTriangle + kTriangle + "SetColor, 10, 20, 30\n");
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].color.r, 255);
    EXPECT_EQ(plain[1].color.r, 10);
}

TEST(Transforms, LaterVerticesAreNotMovedByEarlierTransforms) {
    const auto meshes = meshesOf(
        "CreateMeshBuilder\nAddVertex,1,0,0\nRotate,0,0,1,90\nAddVertex,1,0,0\nScale,2,3,4\n"
        "AddVertex,1,0,0\nMirror,0,1,0\nAddVertex,1,1,1\nAddFace,0,1,2,3\n");
    ASSERT_EQ(meshes.size(), 1u);
    expectAt(meshes[0].vertices[0], 0, -3, 0);
    expectAt(meshes[0].vertices[1], 2, 0, 0);
    expectAt(meshes[0].vertices[2], 1, 0, 0);
    expectAt(meshes[0].vertices[3], 1, 1, 1);
    EXPECT_EQ(meshes[0].faces[0].indices, (std::vector<int>{0, 1, 2, 3}));  // came after Mirror
}

}  // namespace
}  // namespace tessaly::objectfile
