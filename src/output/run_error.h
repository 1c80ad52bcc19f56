#pragma once
// A failure that stops a generator run. Its text says what failed and with which input.

#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaly {

class RunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // Set for a failure after bytes went out in place or to a stream, where nothing can be
    // taken back; a failure of any other run leaves the named file as it was.
    bool partlyWritten() const { return partlyWritten_; }
    void markPartlyWritten() { partlyWritten_ = true; }

private:
    bool partlyWritten_ = false;
};

// A number that is not finite reached the writer: the arithmetic behind it overflowed. A
// generator that knows which box fed it says so in its own RunError.
class NumberTooLarge : public RunError {
public:
    NumberTooLarge()
        : RunError("The arithmetic overflowed: the numbers grow too large for the file.") {}
};

// The most lines one run may write; a larger object is refused before its file is opened.
inline constexpr double kMaxObjectLines = 20'000'000;

// Refuses a run that would write more than kMaxObjectLines lines.
void refuseOversizedRun(double lines);

// A box's text for a message, in quotes: at most 60 characters, then "…". A character is a
// UTF-8 sequence, never cut.
std::string quotedBoxText(std::string_view text);

}  // namespace tessaly
