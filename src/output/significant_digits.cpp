#include "output/significant_digits.h"

#include <bit>
#include <charconv>
#include <optional>

#include "output/power_table.h"

namespace tessaly {
namespace {

__extension__ typedef unsigned __int128 Product;

// value = significand * 2^(exponent - 63) with the top bit of the significand set, so that
// exponent is floor(log2(value)); subnormal values are normalised the same way.
struct Binary {
    std::uint64_t significand;
    int exponent;
};

Binary normalized(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;  // of the mantissa's lowest bit
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    const int shift = std::countl_zero(mantissa);
    return {mantissa << shift, exponent - shift + 63};
}

// floor(log10(value)), exactly: the estimate from the binary exponent is one too small just
// when the next power of ten shares that binary exponent and the value reaches it. Computed
// without branches, as values of every size follow one another.
int decimalExponent(const Binary& v) {
    const int estimate = floorLog10Pow2(v.exponent);
    const int next = estimate + 1;
    const std::uint64_t reach = tenPowerSignificand(next) + (tenPowerIsExact(next) ? 0 : 1);
    return estimate + (floorLog2Pow10(next) == v.exponent && v.significand >= reach ? 1 : 0);
}

// One multiply by the cached power that brings the value to `precision` whole digits. The
// cached power is rounded down by less than one unit, so the product lies below the exact one
// by less than v.significand.
std::optional<SignificantDigits> roundByCachedPower(const Binary& v, int exponent, int precision) {
    const int scale = precision - 1 - exponent;
    const Product product = Product{v.significand} * tenPowerSignificand(scale);
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    // The scaled value is product / 2^(64 + shift): 13 to 17 fraction bits of high at 15
    // digits, 39 to 44 at 7, with the rest of the fraction in low.
    const int shift = 62 - v.exponent - floorLog2Pow10(scale);
    std::uint64_t whole = high >> shift;
    const std::uint64_t fraction = high & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    // Just below the midpoint, what the cached power lost may carry the exact value past it:
    // exact rounding decides. On or above the midpoint the exact value lies above it, unless
    // nothing was lost: then a value on it goes to the even digits.
    const bool exact = tenPowerIsExact(scale);
    if (!exact && fraction == half - 1 && low + v.significand < low) return std::nullopt;
    const bool up = fraction > half || (fraction == half && (!exact || low != 0 || whole % 2 == 1));
    whole += up ? 1 : 0;
    if (whole == kWholePowersOfTen[precision]) return SignificantDigits{whole / 10, exponent + 1};
    return SignificantDigits{whole, exponent};
}

// The library's exact rounding, for the rare values too near a midpoint to tell.
SignificantDigits roundThroughText(double magnitude, int precision) {
    char text[40];
    const char* end = std::to_chars(text, text + sizeof text, magnitude,
                                    std::chars_format::scientific, precision - 1)
                          .ptr;
    const char* p = text;
    std::uint64_t digits = 0;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    ++p;
    if (*p == '+') ++p;
    int exponent = 0;
    std::from_chars(p, end, exponent);
    return {digits, exponent};
}

}  // namespace

SignificantDigits roundToSignificantDigits(double magnitude, int precision) {
    const Binary v = normalized(magnitude);
    if (auto rounded = roundByCachedPower(v, decimalExponent(v), precision)) return *rounded;
    return roundThroughText(magnitude, precision);
}

}  // namespace tessaly
