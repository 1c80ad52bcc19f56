#pragma once
// The angle and rounding rules that every vertex generator shares: degrees to radians with the
// constant these windows have always used (which puts a sphere's top pole at 3.99), and
// coordinates taken down to hundredths.

#include <cmath>

namespace tessaly {

inline double toRadians(double degrees) {
    return (3.14159 * degrees) / 180;
}

// The whole hundredths at or below v.
inline double hundredthsBelow(double v) {
    return std::floor(v * 100);
}

// Towards minus infinity: 369.55 hundredths give 3.69, -369.55 give -3.7.
inline double hundredthsDown(double v) {
    return hundredthsBelow(v) / 100;
}

}  // namespace tessaly
