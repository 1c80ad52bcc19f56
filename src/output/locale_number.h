#pragma once
// The strict, regional-settings conversion that the box and tunnel windows use for a few boxes.

#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

// The user's decimal and group separators, each one character in UTF-8.
struct NumberSeparators {
    std::string decimal = ".";
    std::string group = ",";
};

// Converts a whole text to a number, or gives nothing when the text is not one: blanks around
// it, a sign, digits (optionally grouped in threes by the group separator), the decimal
// separator with more digits, and an exponent (E, sign, digits) are accepted; nothing else is,
// the empty text included. A number too large for a Double gives an infinity, which callers
// must refuse.
std::optional<double> localeNumber(std::string_view text, const NumberSeparators& separators);

}  // namespace tessaly
