#include "objectfile/simulator_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tessaly::objectfile {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Copies `text` without its whitespace, Unicode spaces included.
std::string withoutSpaces(std::string_view text) {
    std::string packed;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t space = spaceLengthAt(text, i);
        if (space == 0) packed += text[i++];
        i += space;
    }
    return packed;
}

bool hasSpace(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (spaceLengthAt(text, i) > 0) return true;
    return false;
}

// The symbols .NET's invariant culture reads as numbers, in this case only, as a prefix.
std::optional<double> namedNumber(std::string_view s) {
    if (s.starts_with("NaN")) return std::numeric_limits<double>::quiet_NaN();
    if (s.starts_with("Infinity")) return std::numeric_limits<double>::infinity();
    if (s.starts_with("-Infinity")) return -std::numeric_limits<double>::infinity();
    return std::nullopt;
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

// Whether the plain decimals may take the shortcut: the tests hold it to the long way.
enum class Shortcut : bool { No, Yes };

// A candidate that is a number as a whole, as .NET reads it: nothing when it overflows, zero
// when it is too close to zero.
std::optional<double> wholeNumber(std::string_view candidate, Shortcut shortcut) {
    if (shortcut == Shortcut::Yes)
        if (const auto fast = plainDecimal(candidate)) return fast;
    std::string_view digits = candidate;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc() && std::isfinite(value)) return value;
    if (error == std::errc::result_out_of_range && isTiny(digits))
        return digits.front() == '-' ? -0.0 : 0.0;
    return std::nullopt;
}

// Hands take() the values of the prefixes of blank-free `s` that read as numbers, longest
// first, until it returns true. A prefix too long to fit is passed over in one step.
template <class Take>
void eachNumberPrefix(std::string_view s, Shortcut shortcut, Take take) {
    if (const auto named = namedNumber(s)) {
        take(*named);
        return;
    }
    for (std::size_t n = numberPrefix(s); n > 0; --n) {
        const std::string_view candidate = s.substr(0, n);
        if (numberPrefix(candidate) != n) continue;
        const auto value = wholeNumber(candidate, shortcut);
        if (value && take(*value)) return;
        if (n > 400) n = 401;
    }
}

// Anything but a plain decimal: blanks inside, an exponent, a dash, trailing letters, too many
// digits or none.
[[gnu::noinline]] std::optional<double> readAnyDouble(std::string_view text, Shortcut shortcut) {
    std::string packed;
    std::string_view s = text;
    if (hasSpace(text)) {
        packed = withoutSpaces(text);
        s = packed;
    }
    bool dash = false;
    if (startsWithSimulatorDash(s)) {
        dash = true;
        s.remove_prefix(3);
        if (!s.empty() && (s[0] == '+' || s[0] == '-')) return std::nullopt;
        if (s.starts_with("Infinity")) return -std::numeric_limits<double>::infinity();
    }
    std::size_t length = numberPrefix(s);
    if (length == 0 && !dash) return namedNumber(s);
    // A value beyond a double's range does not read, but a shorter prefix of it may; a value too
    // close to zero reads as zero.
    while (length > 0) {
        std::string_view candidate = s.substr(0, length);
        if (shortcut == Shortcut::Yes)
            if (const auto fast = plainDecimal(candidate)) return dash ? -*fast : *fast;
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

// Not plain decimals: a prefix at a time, each its own rounding.
[[gnu::noinline]] std::optional<int> readAnyInt(std::string_view text, Shortcut shortcut) {
    // No dash here: the simulator takes one for a minus only in its double reading. The
    // longest prefix that reads decides: out of an int's range, the text does not read.
    std::optional<int> result;
    eachNumberPrefix(withoutSpaces(text), shortcut, [&](double value) {
        if (!(value >= -2147483648.0 && value <= 2147483647.0)) return true;
        const double rounded = std::nearbyint(value);  // the default mode rounds half to even
        if (rounded <= 2147483647.0) result = static_cast<int>(rounded);
        return true;
    });
    return result;
}

[[gnu::noinline]] std::optional<std::uint8_t> readAnyByte(std::string_view text,
                                                          Shortcut shortcut) {
    // The first prefix that reads decides, in range or not.
    std::optional<std::uint8_t> result;
    eachNumberPrefix(withoutSpaces(text), shortcut, [&](double value) {
        if (value >= 0 && value <= 255) result = static_cast<std::uint8_t>(std::nearbyint(value));
        return true;
    });
    return result;
}

[[gnu::noinline]] bool readsAsAnyFloat(std::string_view text, Shortcut shortcut) {
    bool found = false;
    eachNumberPrefix(withoutSpaces(text), shortcut, [&](double value) {
        // Infinity comes only from its name here: a number too large for a float fails.
        found = !std::isfinite(value) || std::abs(value) <= std::numeric_limits<float>::max();
        return found;
    });
    return found;
}

}  // namespace

std::optional<double> readAnySimulatorDouble(std::string_view text) {
    return readAnyDouble(text, Shortcut::Yes);
}

bool readsAsAnySimulatorNumber(std::string_view text) {
    return readAnyDouble(text, Shortcut::Yes).has_value();
}

std::optional<int> readAnySimulatorInt(std::string_view text) {
    return readAnyInt(text, Shortcut::Yes);
}

std::optional<std::uint8_t> readAnySimulatorByte(std::string_view text) {
    return readAnyByte(text, Shortcut::Yes);
}

bool readsAsAnySimulatorFloat(std::string_view text) {
    return readsAsAnyFloat(text, Shortcut::Yes);
}

namespace longway {

std::optional<double> readSimulatorDouble(std::string_view text) {
    return readAnyDouble(text, Shortcut::No);
}
bool readsAsSimulatorNumber(std::string_view text) {
    return readAnyDouble(text, Shortcut::No).has_value();
}
std::optional<int> readSimulatorInt(std::string_view text) {
    return readAnyInt(text, Shortcut::No);
}
std::optional<std::uint8_t> readSimulatorByte(std::string_view text) {
    return readAnyByte(text, Shortcut::No);
}
bool readsAsSimulatorFloat(std::string_view text) {
    return readsAsAnyFloat(text, Shortcut::No);
}

}  // namespace longway

std::string_view trimmedAtAnEnd(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end) {
        const std::size_t space = spaceLengthAt(text.substr(0, end), begin);
        if (space == 0) break;
        begin += space;
    }
    while (end > begin) {
        const std::size_t space = spaceLengthBefore(text, end);
        if (space == 0 || end - space < begin) break;
        end -= space;
    }
    return text.substr(begin, end - begin);
}

bool readsAsNetDouble(std::string_view text) {
    const std::string_view s = trimmed(text);
    if (s == "NaN" || s == "Infinity" || s == "-Infinity") return true;
    return !s.empty() && numberPrefix(s) == s.size();
}

bool isNetInt(std::string_view text) {
    std::string_view s = trimmed(text);
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
    while (s.size() > 1 && s[0] == '0')
        s.remove_prefix(1);
    if (s.empty() || s.size() > 10) return false;
    long long value = 0;
    for (char c : s) {
        if (!isDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return value <= (negative ? 2147483648LL : 2147483647LL);
}

bool isNetBool(std::string_view text) {
    const std::string_view s = trimmed(text);
    const auto is = [&](std::string_view word) {
        return s.size() == word.size() &&
               std::equal(s.begin(), s.end(), word.begin(), [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
               });
    };
    return is("true") || is("false");
}

}  // namespace tessaly::objectfile
