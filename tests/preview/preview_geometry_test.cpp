// What the preview hands to the graphics card and writes in its status line: faces split into
// triangles as the simulator draws them, normals and mirroring, batches, and the checker's word.

#include "app/preview/preview_geometry.h"

#include <QtTest>

#include "app/preview/preview_load.h"
#include "app/preview/preview_status.h"

using namespace tessaly::app;
using namespace tessaly::objectfile;

Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(tessaly::objectfile::FaceShape)

namespace {

Vertex vertexAt(double x, double y, double z) {
    Vertex v;
    v.position = {x, y, z};
    return v;
}

// Five vertices on the plane z = 2, the first three clockwise as the driver sees them.
Mesh pentagonMesh() {
    Mesh mesh;
    mesh.vertices = {vertexAt(-1, 1, 2), vertexAt(1, 1, 2), vertexAt(1, -1, 2), vertexAt(0, -2, 2),
                     vertexAt(-1, -1, 2)};
    return mesh;
}

Face faceOf(std::vector<int> indices, bool twoSided = false) {
    Face face;
    face.indices = std::move(indices);
    face.twoSided = twoSided;
    return face;
}

// Position and normal of the vertex at the corner-th index.
std::array<float, 3> positionAt(const MeshGeometry& g, int corner) {
    const float* v = g.vertices.data() + g.indices[std::size_t(corner)] * kFloatsPerVertex;
    return {v[0], v[1], v[2]};
}

std::array<float, 3> normalAt(const MeshGeometry& g, int corner) {
    const float* v = g.vertices.data() + g.indices[std::size_t(corner)] * kFloatsPerVertex;
    return {v[3], v[4], v[5]};
}

Problem problem(int line, Level level, Parser parser, const char* message) {
    return Problem{line, level, parser, message};
}

}  // namespace

class PreviewGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void facesBecomeTriangles_data();
    void facesBecomeTriangles();
    void oneSidedTrianglesComeFirst();
    void normalsAreTheSimulatorsMirroredIntoView();
    void facesThatMeetShareVertices_data();
    void facesThatMeetShareVertices();
    void meshesOfOneColourShareABatch();
    void statusTellsCountsAndProblems_data();
    void statusTellsCountsAndProblems();
};

void PreviewGeometryTest::facesBecomeTriangles_data() {
    QTest::addColumn<std::vector<int>>("indices");
    QTest::addColumn<FaceShape>("shape");
    QTest::addColumn<int>("triangles");
    QTest::addColumn<int>("vertices");  // corners of one vertex share it
    QTest::newRow("square") << std::vector<int>{0, 1, 2, 3} << FaceShape::Polygon << 2 << 4;
    QTest::newRow("pentagon") << std::vector<int>{0, 1, 2, 3, 4} << FaceShape::Polygon << 3 << 5;
    QTest::newRow("cap drawn there and back")
        << std::vector<int>{0, 1, 2, 1} << FaceShape::Polygon << 2 << 3;
    QTest::newRow("repeated corner")
        << std::vector<int>{0, 1, 1, 2} << FaceShape::Polygon << 1 << 3;
    QTest::newRow("triangle list")
        << std::vector<int>{0, 1, 2, 0, 2, 3} << FaceShape::Triangles << 2 << 4;
    QTest::newRow("list with a degenerate triangle")
        << std::vector<int>{0, 1, 2, 0, 3, 3} << FaceShape::Triangles << 1 << 3;
    QTest::newRow("two corners") << std::vector<int>{0, 1} << FaceShape::Polygon << 0 << 0;
    QTest::newRow("emptied duplicate") << std::vector<int>{} << FaceShape::Polygon << 0 << 0;
    QTest::newRow("index past the vertices")
        << std::vector<int>{0, 1, 9} << FaceShape::Polygon << 0 << 0;
    QTest::newRow("negative index") << std::vector<int>{0, -1, 2} << FaceShape::Polygon << 0 << 0;
}

void PreviewGeometryTest::facesBecomeTriangles() {
    QFETCH(std::vector<int>, indices);
    QFETCH(FaceShape, shape);
    QFETCH(int, triangles);
    QFETCH(int, vertices);
    Mesh mesh = pentagonMesh();
    mesh.faces = {faceOf(indices)};
    mesh.faces[0].shape = shape;
    const MeshGeometry g = buildMeshGeometry(mesh);
    QCOMPARE(g.oneSidedCount, 3 * triangles);
    QCOMPARE(g.indices.size(), std::size_t(3 * triangles));
    QCOMPARE(g.vertices.size(), std::size_t(vertices * kFloatsPerVertex));
}

void PreviewGeometryTest::oneSidedTrianglesComeFirst() {
    Mesh mesh = pentagonMesh();
    mesh.faces = {faceOf({0, 1, 2, 3}, true), faceOf({4, 3, 2}), faceOf({0, 2, 4}, true)};
    const MeshGeometry g = buildMeshGeometry(mesh);
    QCOMPARE(g.oneSidedCount, 3);
    QCOMPARE(g.twoSidedCount, 9);
    QCOMPARE(positionAt(g, 0), (std::array<float, 3>{-1, -1, -2}));  // vertex 4 leads
}

void PreviewGeometryTest::normalsAreTheSimulatorsMirroredIntoView() {
    Mesh mesh = pentagonMesh();
    mesh.faces = {faceOf({0, 1, 2}), faceOf({0, 1, 1, 2}), faceOf({2, 3, 4})};
    mesh.vertices[3].normal = Vec3{1, 0, 0};  // its own normal wins over the face's
    Face given = faceOf({0, 1, 2});
    given.normals = {{0, 1, 0}, {0, 1, 0}, {0, 0, 1}};  // the command's win over both
    Face degenerate = faceOf({0, 0, 1, 2});
    mesh.faces.push_back(given);
    mesh.faces.push_back(degenerate);
    const MeshGeometry g = buildMeshGeometry(mesh);

    using N = std::array<float, 3>;
    // Clockwise for the driver: the simulator's (v1 - v0) x (v2 - v0) points at him, along -z.
    QCOMPARE(normalAt(g, 0), (N{0, 0, 1}));
    QCOMPARE(positionAt(g, 0), (std::array<float, 3>{-1, 1, -2}));  // z mirrored
    // A repeated second corner makes the first three a line: the simulator's straight down.
    QCOMPARE(normalAt(g, 3), (N{0, -1, 0}));
    QCOMPARE(normalAt(g, 6), (N{0, 0, 1}));
    QCOMPARE(normalAt(g, 7), (N{1, 0, 0}));
    QCOMPARE(normalAt(g, 9), (N{0, 1, 0}));
    QCOMPARE(normalAt(g, 11), (N{0, 0, -1}));
    QCOMPARE(normalAt(g, 12), (N{0, -1, 0}));
    QVERIFY(!g.flatFaces);  // faces whose corners differ are lit per pixel
}

void PreviewGeometryTest::facesThatMeetShareVertices_data() {
    QTest::addColumn<QString>("seam");
    QTest::addColumn<int>("vertices");
    QTest::newRow("flat faces") << "flat" << 6;
    QTest::newRow("a texture seam") << "texture" << 7;
    QTest::newRow("smooth normals agreeing") << "agreeing" << 6;
    QTest::newRow("smooth normals differing") << "differing" << 8;
}

// Two faces folded along an edge, each with corners of its own as generators write them.
void PreviewGeometryTest::facesThatMeetShareVertices() {
    QFETCH(QString, seam);
    QFETCH(int, vertices);
    Mesh mesh;
    mesh.vertices = {vertexAt(-1, 1, 0), vertexAt(0, 1, 0), vertexAt(0, -1, 0), vertexAt(-1, -1, 0),
                     vertexAt(0, 1, 0),  vertexAt(1, 1, 1), vertexAt(1, -1, 1), vertexAt(0, -1, 0)};
    mesh.faces = {faceOf({0, 1, 2, 3}), faceOf({4, 5, 6, 7})};
    if (seam == "texture") mesh.vertices[4].u = 0.5;
    if (seam == "agreeing" || seam == "differing") {
        const Vec3 across{0, 0, -1}, leaning{0.6, 0, -0.8};
        for (int i = 0; i < 8; ++i)
            mesh.vertices[std::size_t(i)].normal = i == 5 || i == 6 ? leaning : across;
        if (seam == "differing")
            mesh.vertices[4].normal = mesh.vertices[7].normal = Vec3{0.3, 0, -0.9};
    }
    const MeshGeometry g = buildMeshGeometry(mesh);
    QCOMPARE(g.flatFaces, seam == "flat" || seam == "texture");
    QCOMPARE(g.vertices.size(), std::size_t(vertices * kFloatsPerVertex));
    QCOMPARE(g.indices.size(), std::size_t(12));
    const float slope = float(2 / std::sqrt(8.0));
    const std::array<std::array<float, 3>, 2> faceNormals{{{0, 0, 1}, {slope, 0, slope}}};
    // Each face's two triangles cover its corners, turned at most, with the winding kept.
    for (int face = 0; face < 2; ++face) {
        const std::vector<int>& corners = mesh.faces[std::size_t(face)].indices;
        for (int t = 0; t < 2; ++t) {
            const int first = 6 * face + 3 * t;
            const std::array<int, 3> fan{corners[0], corners[std::size_t(t + 1)],
                                         corners[std::size_t(t + 2)]};
            bool matches = false;
            for (int turn = 0; turn < 3 && !matches; ++turn) {
                matches = true;
                for (int k = 0; k < 3; ++k) {
                    const Vec3& p =
                        mesh.vertices[std::size_t(fan[std::size_t((k + turn) % 3)])].position;
                    matches =
                        matches && positionAt(g, first + k) ==
                                       std::array<float, 3>{float(p.x), float(p.y), float(-p.z)};
                }
            }
            QVERIFY2(matches, qPrintable(QString("face %1, triangle %2").arg(face).arg(t)));
            // A flat triangle's first vertex carries its face's normal.
            if (g.flatFaces) QCOMPARE(normalAt(g, first), faceNormals[std::size_t(face)]);
        }
    }
}

void PreviewGeometryTest::meshesOfOneColourShareABatch() {
    Mesh red = pentagonMesh();
    red.color = {255, 0, 0, 255};
    red.faces = {faceOf({0, 1, 2})};
    Mesh blue = red;
    blue.color = {0, 0, 255, 255};
    Mesh twoSidedRed = red;
    twoSidedRed.faces = {faceOf({2, 3, 4}, true)};
    ObjectReport report;
    report.meshes = {red, blue, twoSidedRed};
    const auto object = previewOf("three.csv", report);
    QCOMPARE(object->batches.size(), std::size_t(2));
    const MeshGeometry& reds = object->batches[0].geometry;
    QCOMPARE(reds.oneSidedCount, 3);
    QCOMPARE(reds.twoSidedCount, 3);
    QCOMPARE(positionAt(reds, 3), (std::array<float, 3>{1, -1, -2}));  // vertex 2 of the second
    QVERIFY(reds.flatFaces);
    QCOMPARE(object->bounds.min, (std::array<float, 3>{-1, -2, -2}));
    QCOMPARE(object->bounds.max, (std::array<float, 3>{1, 1, -2}));
}

void PreviewGeometryTest::statusTellsCountsAndProblems_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("status");
    QTest::newRow("clean") << "clean"
                           << "1 mesh, 5 vertices, 2 faces; current parser: no problems; "
                              "legacy parser: no problems";
    QTest::newRow("problems")
        << "problems"
        << "1 mesh, 5 vertices, 2 faces; current parser: 1 error, 2 warnings; legacy parser: "
           "1 error, 0 warnings\n"
           "Line 3 (current, error): bad face\nLine 4 (current, warning): odd\n"
           "Line 5 (current, warning): odd again\n... and 1 more";
    QTest::newRow("lost") << "lost"
                          << "1 mesh, 5 vertices, 2 faces; current parser: the whole object "
                             "would be lost: negative index; legacy parser: 1 error, 0 warnings\n"
                             "Line 7 (legacy, error): v1 references a non-existing vertex";
    QTest::newRow("unreadable") << "unreadable"
                                << "Cannot read x.csv: it is not text";
}

void PreviewGeometryTest::statusTellsCountsAndProblems() {
    QFETCH(QString, fixture);
    QFETCH(QString, status);
    ObjectReport report;
    Mesh mesh = pentagonMesh();
    mesh.faces = {faceOf({0, 1, 2}), faceOf({2, 3, 4})};
    report.meshes = {mesh};
    if (fixture == "problems") {
        report.problems = {problem(3, Level::Error, Parser::Current, "bad face"),
                           problem(4, Level::Warning, Parser::Current, "odd"),
                           problem(5, Level::Warning, Parser::Current, "odd again"),
                           problem(3, Level::Error, Parser::Legacy, "bad face")};
    } else if (fixture == "lost") {
        report.lostBy[int(Parser::Current)] = "negative index";
        report.problems = {
            problem(7, Level::Error, Parser::Legacy, "v1 references a non-existing vertex")};
    } else if (fixture == "unreadable") {
        report.fileError = "Cannot read x.csv: it is not text";
    }
    QCOMPARE(statusText(report), status);
}

QTEST_MAIN(PreviewGeometryTest)
#include "preview_geometry_test.moc"
