#include "shapes/text_boxes.h"

#include <cmath>

#include "output/lenient_number.h"
#include "output/run_error.h"

namespace tessaly {
namespace {
std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}
}  // namespace

double readLenient(const std::string& text, std::string_view label) {
    const double value = lenientNumber(text);
    if (!std::isfinite(value))
        throw RunError("The box " + quoted(label) + " holds " + quoted(text) +
                       ", a number too large to use.");
    return value;
}

double readRegional(const std::string& text, std::string_view label,
                    const NumberSeparators& separators) {
    if (const auto value = localeNumber(text, separators)) return *value;
    throw RunError(
        "The box " + quoted(label) + " holds " + quoted(text) +
        ", which is not a number in this system's regional settings (decimal separator " +
        quoted(separators.decimal) + ").");
}

void failZeroSegments(const std::string& text, std::string_view label) {
    throw RunError("The number of segments must not be 0 (the box " + quoted(label) + " holds " +
                   quoted(text) + ").");
}

}  // namespace tessaly
