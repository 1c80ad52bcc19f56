#include "objectfile/simulator_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace tessaly::objectfile {
namespace {

bool isSpace(char c) {
    return isSimulatorSpace(c);
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An em or en dash typed for a minus sign, in UTF-8.
bool startsWithDash(std::string_view text) {
    return text.size() >= 3 && text[0] == '\xE2' && text[1] == '\x80' &&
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
    const char* p = s.data();
    const char* const end = p + s.size();
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    std::uint64_t digits = 0;
    const char* const first = p;
    while (p < end && isDigit(*p))
        digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
    std::size_t count = static_cast<std::size_t>(p - first), fraction = 0;
    if (p < end && *p == '.') {
        const char* const afterPoint = ++p;
        while (p < end && isDigit(*p))
            digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
        fraction = static_cast<std::size_t>(p - afterPoint);
        count += fraction;
    }
    if (p != end || count == 0 || count > 15) return std::nullopt;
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

// Anything but a plain decimal: blanks inside, an exponent, a dash, trailing letters, too many
// digits or none.
[[gnu::noinline]] std::optional<double> readAnyDouble(std::string_view text) {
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

// A sign and at most nine digits, nothing else.
std::optional<int> plainInteger(std::string_view s) {
    const char* p = s.data();
    const char* const end = p + s.size();
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    if (p == end || end - p > 9) return std::nullopt;
    int value = 0;
    for (; p < end; ++p) {
        if (!isDigit(*p)) return std::nullopt;
        value = value * 10 + (*p - '0');
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<double> readSimulatorDouble(std::string_view text) {
    // Most numbers in object files are plain decimals, read at once.
    if (const auto quick = fastDecimal(text)) return quick;
    return readAnyDouble(text);
}

bool readsAsSimulatorNumber(std::string_view text) {
    // The usual forms, "4", "-4", ".5" and "-.5", at a glance.
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    if (at < text.size() && text[at] == '.') ++at;
    if (at < text.size() && isDigit(text[at])) return true;
    // The first non-blank bytes decide: a dash's three, a sign, a point and a digit at most.
    char packed[8];
    std::size_t size = 0;
    for (std::size_t i = 0; i < text.size() && size < sizeof packed; ++i)
        if (!isSpace(text[i])) packed[size++] = text[i];
    std::string_view s(packed, size);
    if (startsWithDash(s)) {
        s.remove_prefix(3);
        if (!s.empty() && (s[0] == '+' || s[0] == '-')) return false;
    }
    return numberPrefix(s) > 0;
}

std::optional<int> readSimulatorInt(std::string_view text) {
    if (const auto plain = plainInteger(text)) return plain;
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
