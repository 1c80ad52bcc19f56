#pragma once
// Reading numbers from a window's text boxes, with messages that name the box by its label
// and quote its text.

#include <string>
#include <string_view>

#include "output/locale_number.h"

namespace tessaly {

// The lenient parse; a number too large for a Double stops the run.
double readLenient(const std::string& text, std::string_view label);

// The regional-settings conversion; a text that is not a number there stops the run.
double readRegional(const std::string& text, std::string_view label,
                    const NumberSeparators& separators);

// Stops the run: a segment count of 0 would divide by zero.
[[noreturn]] void failZeroSegments(const std::string& text, std::string_view label);

}  // namespace tessaly
