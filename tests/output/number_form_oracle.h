#pragma once
// The number form built on the C library's exact decimal rounding, and sample values of the
// kinds where a faster rounding goes wrong first. Shared by the number form's test and the long
// check that the benchmarks run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "output/number_form.h"

namespace tessaly::oracle {

// The same text from printf's rounding, which is exact in the GNU C library.
inline char* exactNumberForm(char* out, Number n) {
    if (n.type == NumberType::Integer || n.type == NumberType::Long)
        return out + std::snprintf(out, 32, n.value < 0 ? "%.0f " : " %.0f ", n.value);
    if (n.value == 0) return std::strcpy(out, " 0 ") + 3;
    const int precision = n.type == NumberType::Single ? 7 : 15;
    char sci[40];
    std::snprintf(sci, sizeof sci, "%.*E", precision - 1, std::fabs(n.value));
    char digits[20];
    int count = 0;
    char* e = std::strchr(sci, 'E');
    for (char* p = sci; p < e; ++p)
        if (*p != '.') digits[count++] = *p;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    const int exponent = std::atoi(e + 1);
    *out++ = n.value < 0 ? '-' : ' ';
    if (exponent < -4 || exponent >= precision) {
        out += std::snprintf(out, 32, "%c%s%.*sE%c%02d", digits[0], count > 1 ? "." : "", count - 1,
                             digits + 1, exponent < 0 ? '-' : '+', std::abs(exponent));
    } else if (exponent < 0) {
        *out++ = '.';
        for (int i = -1; i > exponent; --i)
            *out++ = '0';
        std::memcpy(out, digits, count);
        out += count;
    } else {
        for (int i = 0; i <= exponent; ++i)
            *out++ = i < count ? digits[i] : '0';
        if (count > exponent + 1) {
            *out++ = '.';
            std::memcpy(out, digits + exponent + 1, count - exponent - 1);
            out += count - exponent - 1;
        }
    }
    *out++ = ' ';
    return out;
}

inline std::string exactNumberText(Number n) {
    char buffer[64];
    return std::string(buffer, exactNumberForm(buffer, n));
}

// Finite values of every size and of the kinds that sit on or next to a rounding midpoint.
class SampleValues {
public:
    explicit SampleValues(std::uint64_t stream) : random_(stream) {}

    Number next() {
        for (;;) {
            const Number n = draw(kind_++ % 9);
            const bool whole = n.type == NumberType::Integer || n.type == NumberType::Long;
            if (std::isfinite(n.value)) return whole || coin() ? n : Number{n.type, -n.value};
        }
    }

private:
    Number draw(unsigned kind) {
        switch (kind) {
            case 0:
                return asDouble(anyDouble());
            case 1:
                return asSingle(anyFloat());
            case 2:
                return asDouble(shortDecimal());
            case 3:
                return asSingle(float(shortDecimal()));
            case 4:
                return asDouble(nextToMidpoint(15));
            case 5:
                return asSingle(float(nextToMidpoint(7)));
            case 6:
                return coin() ? asDouble(onMidpoint(15, 53)) : asSingle(float(onMidpoint(7, 24)));
            case 7:
                return asDouble(coordinate());
            default:
                return coin() ? asInteger(static_cast<std::int16_t>(random_()))
                              : asLong(static_cast<std::int32_t>(random_()));
        }
    }

    bool coin() { return random_() & 1; }
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    double anyDouble() {
        std::uint64_t bits = random_();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    float anyFloat() {
        const auto bits = static_cast<std::uint32_t>(random_());
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // Like the texts typed into boxes: a few decimals at any size.
    double shortDecimal() {
        const double value =
            std::uniform_real_distribution(1.0, 10.0)(random_) * std::pow(10.0, between(-30, 30));
        const double scale = std::pow(10.0, between(0, 17));
        return coin() ? std::round(value * scale) / scale : value;
    }

    // The Double or Single nearest to a decimal that ends in 5 just past the kept digits, or
    // a few units in the last place beside it.
    double nextToMidpoint(int precision) {
        const long long low = precision == 15 ? 100'000'000'000'000 : 1'000'000;
        const long long digits = std::uniform_int_distribution(low, 10 * low - 1)(random_);
        char text[48];
        const bool single = precision == 7;
        std::snprintf(text, sizeof text, "%lld5e%d", digits,
                      single ? between(-52, 31) : between(-338, 293));
        const int steps = between(-2, 2);
        if (single) {
            float value = std::strtof(text, nullptr);
            for (int i = 0; i < std::abs(steps); ++i)
                value = std::nextafter(value, steps < 0 ? 0.0f : HUGE_VALF);
            return value;
        }
        double value = std::strtod(text, nullptr);
        for (int i = 0; i < std::abs(steps); ++i)
            value = std::nextafter(value, steps < 0 ? 0.0 : HUGE_VAL);
        return value;
    }

    // A value exactly halfway between two decimals of `precision` digits, held in `bits` bits:
    // (2d + 1) / 2 * 10^-s needs 5^s to divide 2d + 1 when s > 0 and is whole when s < 0.
    double onMidpoint(int precision, int bits) {
        const double low = 2 * std::pow(10.0, precision - 1), limit = std::ldexp(1.0, bits);
        const int maxScale = precision == 15 ? 21 : 10;
        for (;;) {
            const int scale = between(-1, maxScale);
            const double fives = std::pow(5.0, std::abs(scale));
            // odd = 2d + 1 for scale <= 0, (2d + 1) / 5^s otherwise
            const double oddLow = scale > 0 ? std::ceil(low / fives) : low;
            const double oddHigh = std::min((scale > 0 ? 10 * low / fives : 10 * low) - 1,
                                            (scale < 0 ? limit / fives : limit) - 1);
            if (oddHigh < oddLow) continue;
            auto odd = std::uniform_int_distribution<std::int64_t>(std::int64_t(oddLow),
                                                                   std::int64_t(oddHigh))(random_);
            odd |= 1;
            if (double(odd) > oddHigh) continue;
            return scale < 0 ? double(odd) * fives : std::ldexp(double(odd), -scale - 1);
        }
    }

    // Like the generators' coordinates: hundredths taken down, and fractions of a count.
    double coordinate() {
        if (coin())
            return std::floor(std::uniform_real_distribution(-500.0, 500.0)(random_) * 100) / 100;
        return double(between(0, 2000)) / between(1, 2000) * (coin() ? 1 : 0.5);
    }

    std::mt19937_64 random_;
    unsigned kind_ = 0;
};

}  // namespace tessaly::oracle
