#pragma once
// How the generators read a number from a text box unless told otherwise: never fails.

#include <string_view>

namespace tessaly {

// Blanks, tabs and line feeds are skipped wherever they stand; then a sign, digits with at most
// one period, and an E or D exponent are read up to the first other character. "&H" and "&O"
// read a hexadecimal or octal whole number (16 or 32 bits, as typed). Text that does not start
// with a number gives 0. Only the period is a decimal point. A number too large for a Double
// gives an infinity, which callers must refuse.
double lenientNumber(std::string_view text);

}  // namespace tessaly
