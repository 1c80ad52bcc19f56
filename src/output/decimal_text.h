#pragma once
// Shared by the two number parsers: reading a decimal text they have already taken apart.

#include <string_view>

namespace tessaly {

// Reads "digits[.digits][e[+-]digits]" (a point alone beside digits is fine) without any locale.
// Gives an infinity when the value is too large for a Double and 0 when it is too small.
double readDecimalText(std::string_view text);

}  // namespace tessaly
