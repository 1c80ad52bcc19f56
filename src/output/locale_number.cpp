#include "output/locale_number.h"

#include <cmath>

#include "output/decimal_text.h"

namespace tessaly {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return !prefix.empty() && s.substr(0, prefix.size()) == prefix;
}

// Reads the digits before the decimal separator into `out`; groups, when used, must be threes.
bool readWholePart(std::string_view& s, std::string_view group, std::string& out) {
    int groupDigits = 0;
    bool grouped = false;
    for (;;) {
        if (!s.empty() && isDigit(s.front())) {
            out += s.front();
            s.remove_prefix(1);
            ++groupDigits;
        } else if (startsWith(s, group) && groupDigits > 0 && s.size() > group.size() &&
                   isDigit(s[group.size()])) {
            if ((grouped && groupDigits != 3) || groupDigits > 3) return false;
            grouped = true;
            groupDigits = 0;
            s.remove_prefix(group.size());
        } else {
            break;
        }
    }
    return !grouped || groupDigits == 3;
}

void readDigits(std::string_view& s, std::string& out) {
    while (!s.empty() && isDigit(s.front())) {
        out += s.front();
        s.remove_prefix(1);
    }
}

}  // namespace

std::optional<double> localeNumber(std::string_view text, const NumberSeparators& separators) {
    std::string_view s = trimmed(text);
    std::string number;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        if (s.front() == '-') number += '-';
        s.remove_prefix(1);
    }
    std::string digits;
    if (!readWholePart(s, separators.group, digits)) return std::nullopt;
    if (startsWith(s, separators.decimal)) {
        s.remove_prefix(separators.decimal.size());
        digits += '.';
        readDigits(s, digits);
    }
    if (digits.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    number += digits;
    if (!s.empty() && (s.front() == 'E' || s.front() == 'e')) {
        number += 'e';
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
            number += s.front();
            s.remove_prefix(1);
        }
        const std::size_t before = number.size();
        readDigits(s, number);
        if (number.size() == before) return std::nullopt;
    }
    if (!s.empty()) return std::nullopt;
    const double value = readDecimalText(std::string_view(number).substr(number[0] == '-'));
    return number[0] == '-' ? -value : value;
}

}  // namespace tessaly
