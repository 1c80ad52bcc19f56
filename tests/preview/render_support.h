#pragma once
// Helpers for the preview tests: small meshes built in code, and drawing an object off screen
// into an image.

#include <QImage>
#include <QTest>
#include <array>
#include <memory>

#include "app/preview/object_view.h"
#include "app/preview/preview_load.h"

namespace tessaly::testing {

using objectfile::Mesh;
using objectfile::Rgba;

// A square of side 2 around the origin in the plane z = 0. Clockwise as the driver sees it
// (looking along +z) makes its front face him.
inline Mesh square(bool clockwiseForDriver, bool twoSided, Rgba color, double x = 0) {
    Mesh mesh;
    for (auto [dx, y, u, v] : {std::array{-1.0, 1.0, 0.0, 0.0}, std::array{1.0, 1.0, 1.0, 0.0},
                               std::array{1.0, -1.0, 1.0, 1.0}, std::array{-1.0, -1.0, 0.0, 1.0}}) {
        objectfile::Vertex vertex;
        vertex.position = {x + dx, y, 0};
        vertex.u = u;
        vertex.v = v;
        mesh.vertices.push_back(vertex);
    }
    objectfile::Face face;
    face.indices = clockwiseForDriver ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{3, 2, 1, 0};
    face.twoSided = twoSided;
    mesh.faces = {face};
    mesh.color = color;
    return mesh;
}

inline std::shared_ptr<const app::PreviewObject> objectOf(std::vector<Mesh> meshes) {
    objectfile::ObjectReport report;
    report.meshes = std::move(meshes);
    return app::previewOf("fixture.csv", report);
}

// Draws `object` fitted into view; the direction is kept as fitted unless given.
inline QImage render(std::shared_ptr<const app::PreviewObject> object,
                     std::optional<std::pair<float, float>> yawPitch = std::nullopt,
                     bool wireframe = false) {
    app::ObjectView view;
    view.resize(256, 256);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) return {};
    view.setObject(std::move(object));
    view.setWireframe(wireframe);
    if (yawPitch) view.camera().setDirection(yawPitch->first, yawPitch->second);
    return view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

// The preview's background, and whether a pixel shows something else.
inline bool covered(QRgb pixel) {
    constexpr int background[3] = {199, 209, 219};
    return std::abs(qRed(pixel) - background[0]) > 12 ||
           std::abs(qGreen(pixel) - background[1]) > 12 ||
           std::abs(qBlue(pixel) - background[2]) > 12;
}

}  // namespace tessaly::testing
