#pragma once
// Where a vertex of a mesh the reader built lies, within rounding.

#include <gtest/gtest.h>

#include "objectfile/object_model.h"

namespace tessaly::objectfile {

inline void expectAt(const Vertex& vertex, double x, double y, double z) {
    EXPECT_NEAR(vertex.position.x, x, 1e-12);
    EXPECT_NEAR(vertex.position.y, y, 1e-12);
    EXPECT_NEAR(vertex.position.z, z, 1e-12);
}

}  // namespace tessaly::objectfile
