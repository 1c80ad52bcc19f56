#pragma once
// The simulator's number reading for object files: every whitespace character removed, then the
// longest prefix that is a plain decimal number ("12abc" reads 12). Whole numbers round half to
// even; colour parts must then lie in 0..255.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessaly::objectfile {

std::optional<double> readSimulatorDouble(std::string_view text);
// Whether readSimulatorDouble would read the text, without working out the value.
bool readsAsSimulatorNumber(std::string_view text);
std::optional<int> readSimulatorInt(std::string_view text);
std::optional<std::uint8_t> readSimulatorByte(std::string_view text);

inline bool isSimulatorSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Blank: nothing but whitespace, which every command takes as its default.
inline bool isBlank(std::string_view text) {
    for (char c : text)
        if (!isSimulatorSpace(c)) return false;
    return true;
}

inline std::string_view trimmed(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isSimulatorSpace(text[begin]))
        ++begin;
    while (end > begin && isSimulatorSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

}  // namespace tessaly::objectfile
