#pragma once
// A positive binary value rounded to a few significant decimal digits, exactly: the nearest
// decimal of that many digits to the value itself, ties to even (1000000000000005 gives
// 100000000000000 at 15 digits).

#include <cstdint>

namespace tessaly {

struct SignificantDigits {
    std::uint64_t digits;  // exactly `precision` digits, trailing zeros included
    int exponent;          // the power of ten of the first digit
};

// magnitude must be finite and above zero, precision from 2 to 15.
SignificantDigits roundToSignificantDigits(double magnitude, int precision);

}  // namespace tessaly
