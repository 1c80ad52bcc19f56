#pragma once
// The simulator's number reading for object files: every whitespace character removed, then the
// longest prefix that is a plain decimal number ("12abc" reads 12). Whole numbers round half to
// even; colour parts must then lie in 0..255.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessaly::objectfile {

std::optional<double> readSimulatorDouble(std::string_view text);
std::optional<int> readSimulatorInt(std::string_view text);
std::optional<std::uint8_t> readSimulatorByte(std::string_view text);

// Blank: nothing but whitespace, which every command takes as its default.
bool isBlank(std::string_view text);
std::string_view trimmed(std::string_view text);

}  // namespace tessaly::objectfile
