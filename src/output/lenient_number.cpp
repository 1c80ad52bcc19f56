#include "output/lenient_number.h"

#include <cstdint>
#include <limits>
#include <string>

#include "output/decimal_text.h"

namespace tessaly {
namespace {

bool skipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text without the characters that the parse skips.
std::string compact(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!skipped(c)) out += c;
    return out;
}

int digitValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// "&H..." or "&O...": a whole number that wraps like a 16-bit or 32-bit literal.
double radixNumber(std::string_view digits, int radix) {
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = digitValue(c);
        if (d >= radix) break;
        value = value * radix + d;
        if (value > 0xFFFFFFFFu) return std::numeric_limits<double>::infinity();
    }
    if (value <= 0xFFFF) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

double decimalNumber(std::string_view s) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string number;
    bool point = false, digits = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            digits = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += s[i];
    }
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            std::size_t end = j;
            while (end < s.size() && isDigit(s[end]))
                ++end;
            number += 'e';
            number += s.substr(i + 1, end - i - 1);
        }
    }
    const double value = readDecimalText(number);
    return negative ? -value : value;
}

}  // namespace

double lenientNumber(std::string_view text) {
    const std::string s = compact(text);
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') return radixNumber(std::string_view(s).substr(2), 16);
        if (s[1] == 'O' || s[1] == 'o') return radixNumber(std::string_view(s).substr(2), 8);
        return 0;
    }
    return decimalNumber(s);
}

}  // namespace tessaly
