#pragma once
// The transform commands as matrices, so that a run of them composes into one: positions move by
// an affine map, normals by a linear one (renormalised after a scale), and an odd number of
// mirrorings turns faces inside out.

#include <array>

#include "objectfile/object_model.h"

namespace tessaly::objectfile {

struct Transform {
    std::array<std::array<double, 4>, 3> position{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
    std::array<std::array<double, 3>, 3> normal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    bool renormalise = false;
    bool reversesFaces = false;

    static Transform translation(const Vec3& by);
    static Transform scaling(const Vec3& factors);  // factors never zero
    // About the unit `axis` by the angle with this cosine and sine.
    static Transform rotation(const Vec3& axis, double cosine, double sine);
    // Moves each point along the unit `stress` by `ratio` times its distance along `direction`.
    static Transform shear(const Vec3& direction, const Vec3& stress, double ratio);
    static Transform mirror(bool x, bool y, bool z);

    // This transform, then `next`.
    Transform then(const Transform& next) const;
    Vec3 movePoint(const Vec3& p) const;
    Vec3 turnNormal(const Vec3& n) const;
};

}  // namespace tessaly::objectfile
