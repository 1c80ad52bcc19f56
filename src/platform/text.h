#pragma once
// Paths from and to the UTF-8 texts that the program holds everywhere. A path made from a plain
// std::string would be read in the ANSI code page on Windows, and "été.csv" would not be the
// name on disk.

#include <filesystem>
#include <string>
#include <string_view>

namespace tessaly::platform {

std::filesystem::path pathFromUtf8(std::string_view text);
std::string utf8FromPath(const std::filesystem::path& path);

// Whether two names in one folder are the same file's where letter case does not count: as
// Windows' file systems compare names there, every letter; elsewhere A to Z only.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

// The text of an errno value, or on Windows of a system error that has none (given negated).
std::string errorText(int error);

}  // namespace tessaly::platform
