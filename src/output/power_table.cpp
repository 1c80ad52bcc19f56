#include "output/power_table.h"

#include <array>
#include <bit>
#include <type_traits>

namespace tessaly {
namespace {

// A whole number of up to 832 bits in 32-bit limbs, lowest first: 5^338 takes 785 bits.
struct BigNumber {
    static constexpr int kLimbs = 26;
    std::array<std::uint32_t, kLimbs> limbs{};
};

constexpr BigNumber powerOfTwo(int exponent) {
    BigNumber x;
    x.limbs[exponent / 32] = std::uint32_t{1} << (exponent % 32);
    return x;
}

constexpr void multiplyByFive(BigNumber& x) {
    std::uint64_t carry = 0;
    for (auto& limb : x.limbs) {
        const std::uint64_t product = std::uint64_t{limb} * 5 + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) throw "BigNumber is too small for the largest power";
}

// x becomes floor(x / 5); floor(floor(a / b) / c) = floor(a / (b * c)) keeps it exact.
constexpr void divideByFive(BigNumber& x) {
    std::uint64_t remainder = 0;
    for (int i = BigNumber::kLimbs - 1; i >= 0; --i) {
        const std::uint64_t part = remainder << 32 | x.limbs[i];
        x.limbs[i] = static_cast<std::uint32_t>(part / 5);
        remainder = part % 5;
    }
}

constexpr int bitLength(const BigNumber& x) {
    for (int i = BigNumber::kLimbs - 1; i >= 0; --i)
        if (x.limbs[i] != 0) return i * 32 + std::bit_width(x.limbs[i]);
    return 0;
}

constexpr bool bitAt(const BigNumber& x, int i) {
    return i >= 0 && (x.limbs[i / 32] >> (i % 32) & 1) != 0;
}

// The 64 bits of x from its highest set bit down, with zeros below its lowest bit.
constexpr std::uint64_t leadingBits(const BigNumber& x) {
    const int length = bitLength(x);
    std::uint64_t bits = 0;
    for (int i = length - 1; i >= length - 64; --i)
        bits = bits << 1 | (bitAt(x, i) ? 1 : 0);
    return bits;
}

using Table = std::remove_const_t<decltype(kTenPowerSignificands)>;

// 10^m = 5^m * 2^m, and 10^-m = 2^-m / 5^m, whose leading bits are those of floor(2^831 / 5^m):
// with 5^323 under 2^752 that quotient keeps more than 64 bits. Along the way the run proves
// the exponent formula that the lookups rely on.
constexpr Table makeTable() {
    Table table{};
    BigNumber fivePower = powerOfTwo(0);
    BigNumber reciprocal = powerOfTwo(BigNumber::kLimbs * 32 - 1);
    for (int m = 0; m <= kMaxTenPower; ++m) {
        const int length = bitLength(fivePower);
        if (floorLog2Pow10(m) != m + length - 1) throw "floorLog2Pow10 is wrong";
        table[m - kMinTenPower] = leadingBits(fivePower);
        if (m > 0) {
            // 5^m lies strictly between 2^(length-1) and 2^length.
            if (floorLog2Pow10(-m) != -m - length) throw "floorLog2Pow10 is wrong";
            if (-m >= kMinTenPower) table[-m - kMinTenPower] = leadingBits(reciprocal);
        }
        multiplyByFive(fivePower);
        divideByFive(reciprocal);
    }
    for (const std::uint64_t significand : table)
        if (significand >> 63 == 0 || significand == ~std::uint64_t{0})
            throw "a significand must have its top bit set and leave room for one more";
    return table;
}

// Whether 10^n <= 2^b; log2(10^n) is irrational for every n but 0.
constexpr bool tenPowerAtMost(int n, int b) {
    return n == 0 ? b >= 0 : floorLog2Pow10(n) < b;
}

constexpr bool log10FormulaHolds() {
    for (int b = -1074; b <= 1023; ++b) {
        const int k = floorLog10Pow2(b);
        if (!tenPowerAtMost(k, b) || tenPowerAtMost(k + 1, b)) return false;
    }
    return true;
}
static_assert(log10FormulaHolds(), "floorLog10Pow2 must hold for every Double's binary exponent");

}  // namespace

constinit const Table kTenPowerSignificands = makeTable();

}  // namespace tessaly
