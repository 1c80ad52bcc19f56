#include "objectfile/transform.h"

#include <cmath>

namespace tessaly::objectfile {
namespace {

Vec3 normalised(const Vec3& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0) return v;
    return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

Transform Transform::translation(const Vec3& d) {
    Transform t;
    t.position[0][3] = d.x;
    t.position[1][3] = d.y;
    t.position[2][3] = d.z;
    return t;
}

Transform Transform::scaling(const Vec3& s) {
    Transform t;
    const double factors[3] = {s.x, s.y, s.z};
    for (int i = 0; i < 3; ++i) {
        t.position[i][i] = factors[i];
        t.normal[i][i] = 1 / factors[i];
    }
    t.renormalise = true;
    return t;
}

Transform Transform::rotation(const Vec3& a, double c, double s) {
    const double k = 1.0 - c;
    const double m[3][3] = {{c + k * a.x * a.x, k * a.x * a.y - s * a.z, k * a.x * a.z + s * a.y},
                            {k * a.x * a.y + s * a.z, c + k * a.y * a.y, k * a.y * a.z - s * a.x},
                            {k * a.x * a.z - s * a.y, k * a.y * a.z + s * a.x, c + k * a.z * a.z}};
    Transform t;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t.position[i][j] = t.normal[i][j] = m[i][j];
    return t;
}

Transform Transform::shear(const Vec3& d, const Vec3& s, double ratio) {
    const double dv[3] = {d.x, d.y, d.z}, sv[3] = {s.x, s.y, s.z};
    Transform t;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t.position[i][j] += ratio * sv[i] * dv[j];
    return t;
}

Transform Transform::mirror(bool x, bool y, bool z) {
    Transform t;
    const bool flips[3] = {x, y, z};
    for (int i = 0; i < 3; ++i)
        t.position[i][i] = t.normal[i][i] = flips[i] ? -1 : 1;
    t.reversesFaces = x ^ y ^ z;
    return t;
}

Transform Transform::then(const Transform& next) const {
    Transform out;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = j == 3 ? next.position[i][3] : 0.0;
            for (int k = 0; k < 3; ++k)
                sum += next.position[i][k] * position[k][j];
            out.position[i][j] = sum;
        }
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += next.normal[i][k] * normal[k][j];
            out.normal[i][j] = sum;
        }
    }
    out.renormalise = renormalise || next.renormalise;
    out.reversesFaces = reversesFaces != next.reversesFaces;
    return out;
}

Vec3 Transform::movePoint(const Vec3& p) const {
    const auto& m = position;
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vec3 Transform::turnNormal(const Vec3& n) const {
    const auto& m = normal;
    const Vec3 turned{m[0][0] * n.x + m[0][1] * n.y + m[0][2] * n.z,
                      m[1][0] * n.x + m[1][1] * n.y + m[1][2] * n.z,
                      m[2][0] * n.x + m[2][1] * n.y + m[2][2] * n.z};
    return renormalise ? normalised(turned) : turned;
}

}  // namespace tessaly::objectfile
