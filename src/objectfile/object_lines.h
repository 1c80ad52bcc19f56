#pragma once
// Turns an object file's lines into command statements, once as each parser tokenises them:
// comments, trimming, empty arguments and the rescue of several commands on one line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objectfile/command_table.h"

namespace tessaly::objectfile {

// Lines split at CR LF, LF or CR, a UTF-8 byte order mark dropped.
std::vector<std::string_view> splitLines(std::string_view text);

// Whether the simulator takes the text as an object at all: "meshbuilder" in any case within
// its first 100 lines.
bool looksLikeObject(const std::vector<std::string_view>& lines);

// The statements point into the text of `lines`, which must outlive them.
Statements currentStatements(const std::vector<std::string_view>& lines);

struct LegacyStatements {
    Statements statements;
    // A block comment the parser fails on: the statements before it run, then the object is lost.
    std::optional<std::size_t> faultAfter;
    int faultLine = 0;
};
LegacyStatements legacyStatements(const std::vector<std::string_view>& lines);

}  // namespace tessaly::objectfile
