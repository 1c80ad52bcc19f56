#include "output/number_form.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace tessaly {
namespace {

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

// Rounds magnitude to `precision` significant digits; returns the digits without trailing
// zeros in `digits` and the decimal exponent of the first one.
int roundedDigits(double magnitude, int precision, char* digits, int& count) {
    char sci[40];
    const char* end = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific,
                                    precision - 1)
                          .ptr;
    const char* e = static_cast<const char*>(std::memchr(sci, 'e', end - sci));
    count = 0;
    for (const char* p = sci; p < e; ++p)
        if (*p != '.') digits[count++] = *p;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    int exponent = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
    return exponent;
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

std::string numberText(Number n) {
    char buffer[kMaxNumberChars];
    return std::string(buffer, formatNumber(buffer, n));
}

}  // namespace tessaly
