// The number form as it was before the cached powers of ten: the shortest digits rounded,
// and exact rounding near a midpoint. Kept to measure the new form against.

#include "number_form_baseline.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace baseline {
namespace {

using tessaly::Number;
using tessaly::NumberType;

int significantDigits(NumberType type) {
    return type == NumberType::Single ? 7 : 15;
}

char* formatWhole(char* out, double value) {
    const long long whole = static_cast<long long>(value);
    *out++ = whole < 0 ? '-' : ' ';
    const unsigned long long magnitude =
        whole < 0 ? 0ULL - static_cast<unsigned long long>(whole) : whole;
    out = std::to_chars(out, out + 24, magnitude).ptr;
    *out++ = ' ';
    return out;
}

// Splits a scientific text "d.ddde-XX" into its digits without trailing zeros and its exponent.
int splitScientific(const char* sci, const char* end, char* digits, int& count) {
    const char* p = sci;
    count = 0;
    digits[count++] = *p++;
    if (*p == '.')
        for (++p; *p != 'e'; ++p)
            digits[count++] = *p;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    ++p;  // the 'e'
    const bool negative = *p++ == '-';
    int exponent = 0;
    for (; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    return negative ? -exponent : exponent;
}

// Rounds the shortest text of a normal Double to `precision` digits, or gives false where that
// could differ from rounding the exact value. The shortest text is within half a unit in the
// last place of the Double, under 1.2E-16 of a unit in the first digit.
bool roundShortest(char* digits, int& count, int& exponent, int precision) {
    if (count <= precision) return true;
    // The first nine digits after the kept ones, in billionths of the last kept unit.
    std::int64_t tail = 0;
    for (int i = precision; i < precision + 9; ++i)
        tail = tail * 10 + (i < count ? digits[i] - '0' : 0);
    constexpr std::int64_t kHalf = 500'000'000;
    const std::int64_t window = precision == 15 ? 120'000'000 : 3;
    if (tail >= kHalf - window && tail <= kHalf + window) return false;
    count = precision;
    if (tail > kHalf) {
        int i = count - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i < 0) {
            digits[0] = '1';
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;
    return true;
}

// Rounds magnitude to `precision` significant digits; returns the digits without trailing
// zeros in `digits` and the decimal exponent of the first one.
int roundedDigits(double magnitude, int precision, char* digits, int& count) {
    char sci[40];
    if (magnitude >= std::numeric_limits<double>::min()) {
        const char* end =
            std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific).ptr;
        int exponent = splitScientific(sci, end, digits, count);
        if (roundShortest(digits, count, exponent, precision)) return exponent;
    }
    const char* end = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific,
                                    precision - 1)
                          .ptr;
    return splitScientific(sci, end, digits, count);
}

char* formatExponent(char* out, const char* digits, int count, int exponent) {
    *out++ = digits[0];
    if (count > 1) {
        *out++ = '.';
        std::memcpy(out, digits + 1, count - 1);
        out += count - 1;
    }
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) *out++ = '0';
    return std::to_chars(out, out + 4, magnitude).ptr;
}

char* formatPlain(char* out, const char* digits, int count, int exponent) {
    if (exponent < 0) {
        *out++ = '.';
        for (int i = -1; i > exponent; --i)
            *out++ = '0';
        std::memcpy(out, digits, count);
        return out + count;
    }
    for (int i = 0; i <= exponent; ++i)
        *out++ = i < count ? digits[i] : '0';
    if (count > exponent + 1) {
        *out++ = '.';
        std::memcpy(out, digits + exponent + 1, count - exponent - 1);
        out += count - exponent - 1;
    }
    return out;
}

}  // namespace

char* formatNumber(char* out, Number n) {
    if (n.type == NumberType::Integer || n.type == NumberType::Long)
        return formatWhole(out, n.value);
    if (n.value == 0) {
        std::memcpy(out, " 0 ", 3);
        return out + 3;
    }
    const int precision = significantDigits(n.type);
    char digits[20];
    int count = 0;
    const int exponent = roundedDigits(std::fabs(n.value), precision, digits, count);
    *out++ = n.value < 0 ? '-' : ' ';
    if (exponent < -4 || exponent >= precision)
        out = formatExponent(out, digits, count, exponent);
    else
        out = formatPlain(out, digits, count, exponent);
    *out++ = ' ';
    return out;
}

}  // namespace baseline
