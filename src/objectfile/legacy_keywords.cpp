#include "objectfile/legacy_keywords.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "objectfile/line_tokens.h"

namespace tessaly::objectfile {
namespace {

// Keywords the legacy parser looks for twice on one line, to split it.
constexpr std::array<std::string_view, 13> kLegacyKeywords = {"createmeshbuilder",
                                                              "addvertex",
                                                              "addface",
                                                              "setcolor",
                                                              "translate",
                                                              "rotate",
                                                              "generatenormals",
                                                              "loadtexture",
                                                              "settexturecoordinates",
                                                              "setemissivecolor",
                                                              "setdecaltransparentcolor",
                                                              "enablecrossfading",
                                                              "loadlightmap"};

// For each byte a keyword starts with, in either case, the letters that come second in those
// keywords, as bits: most letters in a line start no keyword, and this tells at once.
constexpr std::array<std::uint32_t, 256> kSecondLetters = [] {
    std::array<std::uint32_t, 256> bits{};
    for (auto keyword : kLegacyKeywords) {
        const auto c = static_cast<unsigned char>(keyword[0]);
        bits[c] |= 1u << (keyword[1] - 'a');
        bits[c - 'a' + 'A'] |= 1u << (keyword[1] - 'a');
    }
    return bits;
}();

// The length of the longest keyword at `at`, 0 when none starts there.
std::size_t keywordAt(std::string_view line, std::size_t at) {
    const std::uint32_t seconds = kSecondLetters[static_cast<unsigned char>(line[at])];
    if (at + 1 >= line.size()) return 0;
    const char first = lowerAscii(line[at]), second = lowerAscii(line[at + 1]);
    if (second < 'a' || second > 'z' || !(seconds & (1u << (second - 'a')))) return 0;
    std::size_t longest = 0;
    for (auto keyword : kLegacyKeywords)
        if (keyword[0] == first && keyword[1] == second && keyword.size() > longest &&
            startsWithWord(line.substr(at), keyword))
            longest = keyword.size();
    return longest;
}

// Whether none of eight bytes is a letter: digits, blanks and punctuation lack the bit that
// every letter has.
bool noLetterIn(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return (word & 0x4040404040404040ull) == 0;
}

}  // namespace

std::size_t secondKeywordByteByByte(std::string_view line) {
    const auto& seconds = kSecondLetters;
    bool seenFirst = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Most bytes start no keyword at all; runs of numbers are passed eight at a time.
        while (i + 8 <= line.size() && noLetterIn(line.data() + i))
            i += 8;
        if (i >= line.size()) break;
        if (seconds[static_cast<unsigned char>(line[i])] == 0) continue;
        const std::size_t length = keywordAt(line, i);
        if (length == 0) continue;
        if (seenFirst) return i;
        seenFirst = true;
        i += length - 1;
    }
    return std::string_view::npos;
}

namespace {

// Whether the line holds neither a NUL nor a byte past ASCII, eight bytes at a time: most do,
// and then no character in it is passed over.
bool isPlainAscii(std::string_view line) {
    constexpr std::uint64_t kLow = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= line.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, line.data() + i, sizeof word);
        if ((word & kHigh) || ((word - kLow) & ~word & kHigh)) return false;
    }
    for (; i < line.size(); ++i)
        if (line[i] == '\0' || static_cast<unsigned char>(line[i]) >= 0x80) return false;
    return true;
}

}  // namespace

// Lines without characters passed over take the fast way.
std::size_t secondKeywordPassingOver(std::string_view line) {
    if (isPlainAscii(line)) return secondKeywordByteByByte(line);
    const bool plain = line.find('\0') == std::string_view::npos &&
                       line.find('\xE2') == std::string_view::npos &&
                       line.find('\xEF') == std::string_view::npos;
    if (plain) return secondKeywordByteByByte(line);
    std::string kept;
    std::vector<std::size_t> from;  // where each byte of `kept` stands in the line
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t ignorable = cultureIgnorableAt(line, i);
        if (ignorable == 0) {
            kept += line[i];
            from.push_back(i++);
        }
        i += ignorable;
    }
    const std::size_t second = secondKeywordByteByByte(kept);
    if (second == std::string_view::npos) return second;
    return from[second];
}

}  // namespace tessaly::objectfile
