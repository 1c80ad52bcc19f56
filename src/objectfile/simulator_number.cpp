#include "objectfile/simulator_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace tessaly::objectfile {
namespace {

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An em or en dash typed for a minus sign, in UTF-8.
bool startsWithDash(std::string_view text) {
    return text.size() >= 3 && text.substr(0, 2) == "\xE2\x80" &&
           (text[2] == '\x93' || text[2] == '\x94');
}

// Length of the longest prefix of the form [sign] digits [. digits] [e [sign] digits] with at
// least one digit before the exponent; 0 when there is none.
std::size_t numberPrefix(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0) return 0;
    std::size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t first = j;
        while (j < s.size() && isDigit(s[j]))
            ++j;
        if (j > first) end = j;
    }
    return end;
}

// Whether a number that is out of range is so because it is close to zero.
bool isTiny(std::string_view number) {
    long exponent = 0;
    const std::size_t e = number.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        for (char c : digits)
            exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        if (negative) exponent = -exponent;
        number = number.substr(0, e);
    }
    long magnitude = 0;
    bool seenPoint = false, seenDigit = false;
    for (char c : number) {
        if (c == '.') {
            seenPoint = true;
        } else if (isDigit(c)) {
            if (c != '0') seenDigit = true;
            if (!seenDigit && seenPoint) --magnitude;
            if (seenDigit && !seenPoint) ++magnitude;
            if (seenDigit && seenPoint) break;
        }
    }
    return magnitude + exponent < 0;
}

// A plain decimal of at most 15 digits and no exponent, read exactly as from_chars would: both
// the digits and the power of ten are exact doubles, so one division rounds correctly.
std::optional<double> fastDecimal(std::string_view s) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    bool negative = false;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    std::uint64_t digits = 0;
    int count = 0, fraction = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] == '.' && !point) {
            point = true;
        } else if (isDigit(s[i]) && count < 15) {
            digits = digits * 10 + static_cast<std::uint64_t>(s[i] - '0');
            ++count;
            fraction += point;
        } else {
            return std::nullopt;
        }
    }
    const double value = static_cast<double>(digits) / kPowers[fraction];
    return negative ? -value : value;
}

// The length of the next, shorter prefix worth trying after `candidate` (of `length`
// characters in the text) overflowed. Prefixes too long to fit a double are skipped, so a
// number of a million digits does not take a million tries.
std::size_t shorterTry(std::string_view candidate, std::size_t length) {
    const std::size_t skipped = length - candidate.size();  // a leading '+'
    const std::size_t e = candidate.find_first_of("eE");
    if (e != std::string_view::npos) {
        // Keep at most five significant exponent digits: more always overflow here.
        std::size_t digit = candidate.find_first_of("123456789", e);
        if (digit != std::string_view::npos && candidate.size() - digit > 5)
            return skipped + digit + 5;
        return length - 1;
    }
    // Without an exponent, more than 309 whole digits cannot fit.
    std::size_t whole = 0, i = 0;
    while (i < candidate.size() && (candidate[i] == '-' || candidate[i] == '0'))
        ++i;
    for (; i < candidate.size() && isDigit(candidate[i]); ++i)
        if (++whole > 309) return skipped + i;
    return length - 1;
}

}  // namespace

bool isBlank(std::string_view text) {
    for (char c : text)
        if (!isSpace(c)) return false;
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<double> readSimulatorDouble(std::string_view text) {
    std::string packed;
    std::string_view s = text;
    if (!std::none_of(text.begin(), text.end(), isSpace)) {
        for (char c : text)
            if (!isSpace(c)) packed += c;
        s = packed;
    }
    bool dash = false;
    if (startsWithDash(s)) {
        dash = true;
        s.remove_prefix(3);
        if (!s.empty() && (s[0] == '+' || s[0] == '-')) return std::nullopt;
    }
    std::size_t length = numberPrefix(s);
    // A value beyond a double's range does not read, but a shorter prefix of it may; a value too
    // close to zero reads as zero.
    while (length > 0) {
        std::string_view candidate = s.substr(0, length);
        if (const auto fast = fastDecimal(candidate)) return dash ? -*fast : *fast;
        if (candidate.front() == '+') candidate.remove_prefix(1);
        double value = 0;
        const auto [end, error] =
            std::from_chars(candidate.data(), candidate.data() + candidate.size(), value);
        if (error == std::errc() && std::isfinite(value)) return dash ? -value : value;
        if (error == std::errc::result_out_of_range && isTiny(candidate))
            return (candidate.front() == '-') != dash ? -0.0 : 0.0;
        length = numberPrefix(s.substr(0, shorterTry(candidate, length)));
    }
    return std::nullopt;
}

std::optional<int> readSimulatorInt(std::string_view text) {
    const auto value = readSimulatorDouble(text);
    if (!value || *value < -2147483648.0 || *value > 2147483647.0) return std::nullopt;
    const double rounded = std::nearbyint(*value);  // the default mode rounds half to even
    if (rounded > 2147483647.0) return std::nullopt;
    return static_cast<int>(rounded);
}

std::optional<std::uint8_t> readSimulatorByte(std::string_view text) {
    const auto value = readSimulatorInt(text);
    if (!value || *value < 0 || *value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

}  // namespace tessaly::objectfile
