#pragma once
// How the legacy parser finds a line's second command: the second of its keywords that the line
// holds, in any case, which it cuts the line before.

#include <cstddef>
#include <string_view>

namespace tessaly::objectfile {

// Where the second keyword of a line starts, npos when it holds fewer than two: a keyword found
// is passed over whole before the next is looked for, the longest where several start alike.
// As the parser's culture-aware search, a NUL, a zero-width mark or a replacement character
// inside a keyword is passed over.
std::size_t secondKeywordPassingOver(std::string_view line);

// The same search the plain way: the characters passed over taken out of the line, then a byte
// at a time. What the fast search must agree with.
std::size_t secondKeywordPlainly(std::string_view line);

}  // namespace tessaly::objectfile
