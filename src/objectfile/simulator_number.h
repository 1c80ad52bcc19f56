#pragma once
// The simulator's number reading for object files: every whitespace character removed, then the
// longest prefix that is a plain decimal number ("12abc" reads 12). Whole numbers round half to
// even; colour parts must then lie in 0..255.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace tessaly::objectfile {

// Reads the run of decimal digits at p into `value`, eight at a time while it lasts, and returns
// where it ends.
inline const char* readDigitRun(const char* p, const char* end, std::uint64_t& value) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kZeros = 0x3030303030303030ull, kHigh = 0xF0F0F0F0F0F0F0F0ull;
        while (end - p >= 8) {
            std::uint64_t eight;
            std::memcpy(&eight, p, 8);
            // Eight digits: each byte 0x30 to 0x39, which adding 6 keeps below 0x40.
            if ((eight & kHigh) != kZeros || ((eight + 0x0606060606060606ull) & kHigh) != kZeros)
                break;
            eight -= kZeros;
            eight = eight * 10 + (eight >> 8);  // pairs
            eight = (((eight & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
                     (((eight >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
                    32;
            value = value * 100000000 + eight;
            p += 8;
        }
    }
    for (; p < end && static_cast<unsigned>(*p - '0') < 10; ++p)
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    return p;
}

// A plain decimal without an exponent whose digits, leading zeros aside, make a whole number of
// at most 2^53, with at most 22 of them after the point: read exactly as from_chars would, for
// the digits and the power of ten are exact doubles, so one division rounds correctly.
inline std::optional<double> plainDecimal(std::string_view s) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = s.data();
    const char* const end = p + s.size();
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    // The zeros before the first other digit count for the point's place only.
    const auto skipZeros = [&] {
        const char* const from = p;
        while (p < end && *p == '0')
            ++p;
        return static_cast<std::size_t>(p - from);
    };
    std::uint64_t digits = 0;
    std::size_t zeros = skipZeros();
    const char* const whole = p;
    p = readDigitRun(p, end, digits);
    const std::size_t wholeDigits = static_cast<std::size_t>(p - whole);
    std::size_t count = zeros + wholeDigits, fraction = 0;
    if (p < end && *p == '.') {
        ++p;
        if (wholeDigits == 0) fraction = skipZeros();
        const char* const rest = p;
        p = readDigitRun(p, end, digits);
        zeros += fraction;
        fraction += static_cast<std::size_t>(p - rest);
        count += fraction;
    }
    // Past 19 digits the whole number may have overflowed.
    if (p != end || count == 0 || count - zeros > 19 || digits > (std::uint64_t(1) << 53) ||
        fraction >= std::size(kPowers))
        return std::nullopt;
    const double value = static_cast<double>(digits) / kPowers[fraction];
    return negative ? -value : value;
}

// A sign and at most nine digits, nothing else.
inline std::optional<int> plainInteger(std::string_view s) {
    const char* p = s.data();
    const char* const end = p + s.size();
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    if (p == end || end - p > 9) return std::nullopt;
    int value = 0;
    for (; p < end; ++p) {
        if (static_cast<unsigned>(*p - '0') >= 10) return std::nullopt;
        value = value * 10 + (*p - '0');
    }
    return negative ? -value : value;
}

// The readings of any other form, a prefix at a time.
std::optional<double> readAnySimulatorDouble(std::string_view text);
std::optional<int> readAnySimulatorInt(std::string_view text);
std::optional<std::uint8_t> readAnySimulatorByte(std::string_view text);
bool readsAsAnySimulatorFloat(std::string_view text);

// Most numbers in object files are plain decimals or whole numbers, read here at once.
inline std::optional<double> readSimulatorDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (const auto plain = plainDecimal(text)) return plain;
    return readAnySimulatorDouble(text);
}
bool readsAsAnySimulatorNumber(std::string_view text);
// Whether readSimulatorDouble would read the text, without working out the value.
inline bool readsAsSimulatorNumber(std::string_view text) {
    // The usual forms, "4", "-4", ".5" and "-.5", at a glance.
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    if (at < text.size() && text[at] == '.') ++at;
    if (at < text.size() && static_cast<unsigned>(text[at] - '0') < 10) return true;
    // The first non-blank bytes decide: a dash's three, a sign, a point and a digit at most.
    return readsAsAnySimulatorNumber(text);
}
inline std::optional<int> readSimulatorInt(std::string_view text) {
    if (const auto plain = plainInteger(text)) return plain;
    return readAnySimulatorInt(text);
}
inline std::optional<std::uint8_t> readSimulatorByte(std::string_view text) {
    if (const auto plain = plainInteger(text)) {
        if (*plain < 0 || *plain > 255) return std::nullopt;
        return static_cast<std::uint8_t>(*plain);
    }
    return readAnySimulatorByte(text);
}
// Whether the legacy parser's single-precision reading takes the text: a plain decimal of
// fifteen digits at most is far inside a float's range.
inline bool readsAsSimulatorFloat(std::string_view text) {
    return plainDecimal(text) || readsAsAnySimulatorFloat(text);
}
// Whether the text starts with what the simulator takes for a minus: an em or en dash, or the
// replacement character an ANSI dash became.
inline bool startsWithSimulatorDash(std::string_view text) {
    if (text.size() < 3) return false;
    if (text[0] == '\xEF') return text[1] == '\xBF' && text[2] == '\xBD';
    return text[0] == '\xE2' && text[1] == '\x80' && (text[2] == '\x93' || text[2] == '\x94');
}

// The same readings without the shortcuts for plain decimals and whole numbers: the long way,
// which the shortcuts must always agree with, to the bit.
namespace longway {
std::optional<double> readSimulatorDouble(std::string_view text);
bool readsAsSimulatorNumber(std::string_view text);
std::optional<int> readSimulatorInt(std::string_view text);
std::optional<std::uint8_t> readSimulatorByte(std::string_view text);
bool readsAsSimulatorFloat(std::string_view text);
}  // namespace longway

constexpr bool isSimulatorSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The length of the whitespace character that starts at text[i], 0 when there is none: what
// .NET takes for white space, the ASCII blanks and, in UTF-8, the no-break space, the next-line
// character and the other Unicode spaces.
inline std::size_t spaceLengthAt(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    const unsigned c = at(0);
    if (c < 0x80) return isSimulatorSpace(static_cast<char>(c)) ? 1 : 0;
    if (c == 0xC2) return at(1) == 0x85 || at(1) == 0xA0 ? 2 : 0;
    if (c == 0xE1) return at(1) == 0x9A && at(2) == 0x80 ? 3 : 0;  // U+1680
    if (c == 0xE3) return at(1) == 0x80 && at(2) == 0x80 ? 3 : 0;  // U+3000
    if (c != 0xE2) return 0;
    if (at(1) == 0x80) {  // U+2000 to U+200A, U+2028, U+2029, U+202F
        const unsigned d = at(2);
        return (d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF ? 3 : 0;
    }
    return at(1) == 0x81 && at(2) == 0x9F ? 3 : 0;  // U+205F
}

// The length of the whitespace character that ends text[0, end), 0 when there is none.
inline std::size_t spaceLengthBefore(std::string_view text, std::size_t end) {
    if (end == 0) return 0;
    const auto last = static_cast<unsigned char>(text[end - 1]);
    if (last < 0x80) return isSimulatorSpace(static_cast<char>(last)) ? 1 : 0;
    if (end >= 2 && spaceLengthAt(text.substr(0, end), end - 2) == 2) return 2;
    if (end >= 3 && spaceLengthAt(text.substr(0, end), end - 3) == 3) return 3;
    return 0;
}

// Blank: nothing but whitespace, which every command takes as its default.
inline bool isBlank(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t space = spaceLengthAt(text, i);
        if (space == 0) return false;
        i += space;
    }
    return true;
}

// Trims whitespace, Unicode spaces included, off a text that starts or ends with some.
std::string_view trimmedAtAnEnd(std::string_view text);

inline std::string_view trimmed(std::string_view text) {
    // Most texts start and end with a plain character: nothing to take off.
    const auto plain = [](char c) {
        return static_cast<unsigned char>(c) < 0x80 && !isSimulatorSpace(c);
    };
    if (text.empty() || (plain(text.front()) && plain(text.back()))) return text;
    return trimmedAtAnEnd(text);
}

// The same; kept apart for the names that .NET's enum parsing trims.
inline std::string_view trimmedAnySpace(std::string_view text) {
    return trimmed(text);
}

// Whether .NET reads the text as a double at all (invariant culture, blanks around allowed):
// the current parser's multi-column rescue passes over such fields.
bool readsAsNetDouble(std::string_view text);
// .NET's own readings, blanks around allowed: a double (invariant culture), a whole int, a bool.
inline bool isNetDouble(std::string_view text) {
    return readsAsNetDouble(text);
}
bool isNetInt(std::string_view text);
bool isNetBool(std::string_view text);

}  // namespace tessaly::objectfile
