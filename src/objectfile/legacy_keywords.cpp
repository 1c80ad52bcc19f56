#include "objectfile/legacy_keywords.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "objectfile/line_tokens.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The search a byte at a time, on a line with no character passed over.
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

}  // namespace

std::size_t secondKeywordPlainly(std::string_view line) {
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

namespace {

// The search on a line that holds a NUL or a byte past ASCII: only NUL, U+200C to U+200F and
// U+FEFF to U+FFFE are passed over, and a line without their first bytes is searched as it is.
std::size_t secondKeywordOfUnusual(std::string_view line) {
    const bool plain = line.find('\0') == std::string_view::npos &&
                       line.find('\xE2') == std::string_view::npos &&
                       line.find('\xEF') == std::string_view::npos;
    return plain ? secondKeywordByteByByte(line) : secondKeywordPlainly(line);
}

#if !defined(__SSE2__)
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
#else
// Eight (or four) bytes of a line with the bit set that makes an ASCII letter lower case: equal
// to a keyword's bytes only where the line holds that keyword in any case.
inline std::uint64_t folded8(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word | 0x2020202020202020ull;
}
inline std::uint32_t folded4(const char* at) {
    std::uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return word | 0x20202020u;
}
inline std::uint64_t word8(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}
inline std::uint32_t word4(const char* at) {
    std::uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

constexpr std::size_t kShortestKeyword = [] {
    std::size_t shortest = kLegacyKeywords[0].size();
    for (auto keyword : kLegacyKeywords)
        shortest = std::min(shortest, keyword.size());
    return shortest;
}();
static_assert(kShortestKeyword >= 4);

// Whether the bytes at `at`, as many as the keyword has, are the keyword in any case.
bool isKeywordAt(const char* at, std::string_view keyword) {
    const std::size_t n = keyword.size();
    const char* word = keyword.data();
    if (n < 8) return folded4(at) == word4(word) && folded4(at + n - 4) == word4(word + n - 4);
    for (std::size_t k = 0; k + 8 <= n; k += 8)
        if (folded8(at + k) != word8(word + k)) return false;
    return n % 8 == 0 || folded8(at + n - 8) == word8(word + n - 8);
}

// keywordAt, a word at a time: the first two letters tell whether any keyword may start here,
// and only those that start with the same four letters, in any case, are compared whole.
std::size_t keywordAtInWords(std::string_view line, std::size_t at) {
    if (at + kShortestKeyword > line.size()) return 0;
    const std::uint32_t seconds = kSecondLetters[static_cast<unsigned char>(line[at])];
    const char second = lowerAscii(line[at + 1]);
    if (second < 'a' || second > 'z' || !(seconds & (1u << (second - 'a')))) return 0;
    const std::uint32_t head = folded4(line.data() + at);
    std::size_t longest = 0;
    for (auto keyword : kLegacyKeywords)
        if (word4(keyword.data()) == head && keyword.size() > longest &&
            at + keyword.size() <= line.size() && isKeywordAt(line.data() + at, keyword))
            longest = keyword.size();
    return longest;
}

// The sixteen bytes of a line from `at`, bit k for line[at + k], as masks: the letters, and the
// bytes that make the line unusual. Past the end of the line no bit is set.
struct LetterMasks {
    std::uint32_t letters, firsts, unusual;  // firsts: letters that start a keyword
};

// The letters keywords start with, each once.
constexpr auto kFirstLetters = [] {
    std::array<char, kLegacyKeywords.size()> firsts{};
    std::size_t count = 0;
    for (auto keyword : kLegacyKeywords) {
        bool known = false;
        for (std::size_t i = 0; i < count; ++i)
            known = known || firsts[i] == keyword[0];
        if (!known) firsts[count++] = keyword[0];
    }
    return std::pair{firsts, count};
}();

inline LetterMasks letterMasksOf(__m128i bytes) {
    // With 0x20 set, 'A' to 'Z' and 'a' to 'z' are 0x61 to 0x7A, compared as signed bytes so
    // that none past ASCII is among them.
    const __m128i lower = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
    const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                          _mm_cmplt_epi8(lower, _mm_set1_epi8('z' + 1)));
    __m128i firsts = _mm_setzero_si128();
    for (std::size_t i = 0; i < kFirstLetters.second; ++i)
        firsts = _mm_or_si128(firsts, _mm_cmpeq_epi8(lower, _mm_set1_epi8(kFirstLetters.first[i])));
    const __m128i unusual = _mm_or_si128(bytes, _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
    return {static_cast<std::uint32_t>(_mm_movemask_epi8(letters)),
            static_cast<std::uint32_t>(_mm_movemask_epi8(firsts)),
            static_cast<std::uint32_t>(_mm_movemask_epi8(unusual))};
}

constexpr std::size_t kBlock = 16;

inline LetterMasks letterMasksAt(std::string_view line, std::size_t at) {
    const char* bytes = line.data();
    const std::size_t size = line.size();
    if (at >= size) return {0, 0, 0};
    if (at + kBlock <= size)
        return letterMasksOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)));
    if (size >= kBlock) {
        // The block that ends the line, less the bytes before `at`.
        const std::size_t base = size - kBlock;
        const LetterMasks masks =
            letterMasksOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + base)));
        const auto seen = static_cast<unsigned>(at - base);
        return {masks.letters >> seen, masks.firsts >> seen, masks.unusual >> seen};
    }
    // A short line, with blanks after it: neither letters nor unusual.
    char padded[kBlock];
    std::memset(padded, ' ', sizeof padded);
    std::memcpy(padded, bytes + at, size - at);
    return letterMasksOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(padded)));
}

constexpr std::size_t kLongestKeyword = [] {
    std::size_t longest = 0;
    for (auto keyword : kLegacyKeywords)
        longest = std::max(longest, keyword.size());
    return longest;
}();

// The search sixteen bytes at a time, looking closer only where a keyword's first letter leads
// six letters in a row. An unusual byte can change what is found only where the search reads:
// up to a keyword's length past the second one.
std::size_t secondKeywordInBlocks(std::string_view line) {
    std::size_t looked = line.size();  // how far unusual bytes matter
    std::size_t found = std::string_view::npos;
    bool seenFirst = false;
    std::uint32_t unusual = 0;
    for (std::size_t i = 0; i < looked;) {
        const LetterMasks masks = letterMasksAt(line, i);
        unusual |= masks.unusual;
        std::size_t next = i + kBlock;
        std::uint32_t letters = found == std::string_view::npos ? masks.firsts : 0;
        if (letters != 0) {
            // Only where as many letters as the shortest keyword has stand in a row.
            const std::uint64_t run =
                masks.letters | std::uint64_t(letterMasksAt(line, i + kBlock).letters) << kBlock;
            std::uint64_t starts = run;
            for (std::size_t k = 1; k < kShortestKeyword; ++k)
                starts &= run >> k;
            letters &= static_cast<std::uint32_t>(starts & 0xFFFFu);
        }
        for (; letters != 0; letters &= letters - 1) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(letters));
            const std::size_t length = keywordAtInWords(line, at);
            if (length == 0) continue;
            if (seenFirst) {
                found = at;
                looked = std::min(looked, at + kLongestKeyword);
                break;
            }
            seenFirst = true;
            next = at + length;  // a keyword's letters are neither searched nor unusual
            break;
        }
        i = next;
    }
    return unusual ? secondKeywordOfUnusual(line) : found;
}
#endif

}  // namespace

std::size_t secondKeywordPassingOver(std::string_view line) {
#if defined(__SSE2__)
    return secondKeywordInBlocks(line);
#else
    return isPlainAscii(line) ? secondKeywordByteByByte(line) : secondKeywordOfUnusual(line);
#endif
}

}  // namespace tessaly::objectfile
