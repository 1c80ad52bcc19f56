#include "output/decimal_text.h"

#include <charconv>
#include <limits>

namespace tessaly {
namespace {

// Decimal power just above the first significant digit; the lowest int when there is none.
long long magnitudeOf(std::string_view text) {
    const auto e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view expText = text.substr(e + 1);
        const bool negative = !expText.empty() && expText[0] == '-';
        if (!expText.empty() && (expText[0] == '-' || expText[0] == '+')) expText.remove_prefix(1);
        for (char c : expText) {
            exponent = exponent * 10 + (c - '0');
            if (exponent > 1'000'000'000) break;
        }
        if (negative) exponent = -exponent;
    }
    const auto point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const auto firstNonZero = whole.find_first_not_of('0');
    if (firstNonZero != std::string_view::npos)
        return static_cast<long long>(whole.size() - firstNonZero) + exponent;
    if (point == std::string_view::npos) return std::numeric_limits<long long>::min();
    const auto firstFractionDigit = mantissa.substr(point + 1).find_first_not_of('0');
    if (firstFractionDigit == std::string_view::npos) return std::numeric_limits<long long>::min();
    return exponent - static_cast<long long>(firstFractionDigit);
}

}  // namespace

double readDecimalText(std::string_view text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return magnitudeOf(text) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return value;
}

}  // namespace tessaly
