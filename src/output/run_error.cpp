#include "output/run_error.h"

#include <cmath>
#include <cstdio>

namespace tessaly {

namespace {
constexpr std::size_t kQuotedCharacters = 60;

bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}
}  // namespace

void refuseOversizedRun(double lines) {
    if (lines <= kMaxObjectLines) return;
    char count[64];
    if (lines < 1e15)
        std::snprintf(count, sizeof count, "%.0f", lines);
    else if (std::isfinite(lines))
        std::snprintf(count, sizeof count, "about %.2g", lines);
    else
        std::snprintf(count, sizeof count, "endless");
    throw RunError("The object would have " + std::string(count) +
                   " lines, more than the 20000000 that one file may hold; "
                   "use fewer segments.");
}

std::string quotedBoxText(std::string_view text) {
    std::size_t kept = text.size();
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size() && kept == text.size(); ++i) {
        if (startsCharacter(text[i]) && characters++ == kQuotedCharacters) kept = i;
    }
    std::string quoted;
    quoted.reserve(kept + 5);
    quoted += '"';
    quoted.append(text.substr(0, kept));
    if (kept < text.size()) quoted += "\u2026";
    quoted += '"';
    return quoted;
}

}  // namespace tessaly
