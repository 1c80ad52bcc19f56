// Translate, Scale, Rotate, Shear and Mirror: on the mesh builder's vertices so far, or with
// "All" on every mesh built so far as well.

#include <algorithm>
#include <cmath>
#include <functional>

#include "objectfile/arguments.h"
#include "objectfile/command_handlers.h"
#include "objectfile/primitives.h"

namespace tessaly::objectfile::commands {
namespace {

using VectorChange = std::function<void(Vec3&)>;

void changeMesh(Mesh& mesh, const VectorChange& position, const VectorChange& normal) {
    for (auto& vertex : mesh.vertices) {
        position(vertex.position);
        if (vertex.normal && normal) normal(*vertex.normal);
    }
    if (!normal) return;
    for (auto& face : mesh.faces)
        for (auto& n : face.normals)
            normal(n);
}

void change(ObjectBuild& build, bool all, const VectorChange& position,
            const VectorChange& normal = {}) {
    changeMesh(build.builder().mesh, position, normal);
    if (all)
        for (auto& mesh : build.meshes())
            changeMesh(mesh, position, normal);
}

Vec3 normalised(Vec3 v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0) return v;
    return {v.x / length, v.y / length, v.z / length};
}

void translateLine(ObjectBuild& build, const Statement& statement, bool all) {
    Arguments args(build, statement, all ? "TranslateAll" : "Translate");
    const Vec3 d{args.number(0, "X", 0), args.number(1, "Y", 0), args.number(2, "Z", 0)};
    change(build, all, [&](Vec3& p) { p = {p.x + d.x, p.y + d.y, p.z + d.z}; });
}

void scaleLine(ObjectBuild& build, const Statement& statement, bool all) {
    Arguments args(build, statement, all ? "ScaleAll" : "Scale");
    const Vec3 s{args.number(0, "X", 1), args.number(1, "Y", 1), args.number(2, "Z", 1)};
    change(
        build, all,
        [&](Vec3& p) {
            p = {p.x * s.x, p.y * s.y, p.z * s.z};
        },
        [&](Vec3& n) {
            if (s.x != 0 && s.y != 0 && s.z != 0) n = normalised({n.x / s.x, n.y / s.y, n.z / s.z});
        });
}

void rotateLine(ObjectBuild& build, const Statement& statement, bool all) {
    const std::string command = all ? "RotateAll" : "Rotate";
    Arguments args(build, statement, command);
    if (args.size() < 4) return;
    Vec3 axis{args.number(0, "X", 0), args.number(1, "Y", 0), args.number(2, "Z", 0)};
    const double angle = args.number(3, "Angle", 0);
    if (axis.x > 1 || axis.y > 1 || axis.z > 1)
        build.warning(statement.line,
                      "Potentially incorrect rotational direction vector in " + command);
    if (axis.x == 0 && axis.y == 0 && axis.z == 0) axis = {1, 0, 0};
    if (angle == 0) return;
    axis = normalised(axis);
    const double radians = angle * 0.0174532925199433;
    const double c = std::cos(radians), s = std::sin(radians);
    const auto turn = [&](Vec3& v) { objectfile::rotate(v, axis, c, s); };
    change(build, all, turn, turn);
}

void shearLine(ObjectBuild& build, const Statement& statement, bool all) {
    Arguments args(build, statement, all ? "ShearAll" : "Shear");
    const Vec3 d =
        normalised({args.number(0, "dX", 0), args.number(1, "dY", 0), args.number(2, "dZ", 0)});
    const Vec3 s =
        normalised({args.number(3, "sX", 0), args.number(4, "sY", 0), args.number(5, "sZ", 0)});
    const double ratio = args.number(6, "Ratio", 0);
    change(build, all, [&](Vec3& p) {
        const double n = ratio * (d.x * p.x + d.y * p.y + d.z * p.z);
        p = {p.x + s.x * n, p.y + s.y * n, p.z + s.z * n};
    });
}

void reverseFaces(Mesh& mesh) {
    for (auto& face : mesh.faces) {
        std::reverse(face.indices.begin(), face.indices.end());
        std::reverse(face.normals.begin(), face.normals.end());
    }
}

void mirrorLine(ObjectBuild& build, const Statement& statement, bool all) {
    Arguments args(build, statement, all ? "MirrorAll" : "Mirror");
    const bool x = args.number(0, "X", 0) != 0, y = args.number(1, "Y", 0) != 0,
               z = args.number(2, "Z", 0) != 0;
    const auto flip = [&](Vec3& v) { v = {x ? -v.x : v.x, y ? -v.y : v.y, z ? -v.z : v.z}; };
    change(build, all, flip, flip);
    // An odd number of flips turns every face inside out; keep its visible side.
    if (x ^ y ^ z) {
        reverseFaces(build.builder().mesh);
        if (all)
            for (auto& mesh : build.meshes())
                reverseFaces(mesh);
    }
}

}  // namespace

void translate(ObjectBuild& b, const Statement& s) {
    translateLine(b, s, false);
}
void translateAll(ObjectBuild& b, const Statement& s) {
    translateLine(b, s, true);
}
void scale(ObjectBuild& b, const Statement& s) {
    scaleLine(b, s, false);
}
void scaleAll(ObjectBuild& b, const Statement& s) {
    scaleLine(b, s, true);
}
void rotate(ObjectBuild& b, const Statement& s) {
    rotateLine(b, s, false);
}
void rotateAll(ObjectBuild& b, const Statement& s) {
    rotateLine(b, s, true);
}
void shear(ObjectBuild& b, const Statement& s) {
    shearLine(b, s, false);
}
void shearAll(ObjectBuild& b, const Statement& s) {
    shearLine(b, s, true);
}
void mirror(ObjectBuild& b, const Statement& s) {
    mirrorLine(b, s, false);
}
void mirrorAll(ObjectBuild& b, const Statement& s) {
    mirrorLine(b, s, true);
}

}  // namespace tessaly::objectfile::commands
