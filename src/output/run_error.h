#pragma once
// A failure that stops a generator run. Its text says what failed and with which input.

#include <stdexcept>
#include <string>

namespace tessaly {

class RunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most lines one run may write; a larger object is refused before its file is opened.
inline constexpr double kMaxObjectLines = 20'000'000;

// Refuses a run that would write more than kMaxObjectLines lines.
void refuseOversizedRun(double lines);

}  // namespace tessaly
