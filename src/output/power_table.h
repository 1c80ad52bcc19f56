#pragma once
// The powers of ten that the number form multiplies by, as 64-bit significands rounded down:
// 10^n = (tenPowerSignificand(n) + d) * 2^(floorLog2Pow10(n) - 63) with 0 <= d < 1, and d = 0
// exactly when tenPowerIsExact(n). The table is computed at compile time with exact integers.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessaly {

// From the smallest power of ten a Double reaches to the one that brings its smallest subnormal
// value to 15 digits.
inline constexpr int kMinTenPower = -323;
inline constexpr int kMaxTenPower = 338;

// floor(n * log2(10)), proved at compile time for every power of the table.
constexpr int floorLog2Pow10(int n) {
    return (n * 1741647) >> 19;
}
// floor(e * log10(2)), proved at compile time for every binary exponent of a Double.
constexpr int floorLog10Pow2(int e) {
    return (e * 315653) >> 20;
}

// 10^n fits in 64 bits with its factor 5^n: no bits are lost.
constexpr bool tenPowerIsExact(int n) {
    return n >= 0 && n <= 27;
}

// 10^0 to 10^19, every power of ten that 64 bits hold.
inline constexpr auto kWholePowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

extern const std::array<std::uint64_t, kMaxTenPower - kMinTenPower + 1> kTenPowerSignificands;

inline std::uint64_t tenPowerSignificand(int n) {
    return kTenPowerSignificands[n - kMinTenPower];
}

}  // namespace tessaly
