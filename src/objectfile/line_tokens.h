#pragma once
// What both parsers' tokenising shares: the statement a line makes and how it is made of the
// line's text, letters in any case, and the commands rescued from lines that hold several, read
// back after the last line.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "objectfile/object_text.h"

namespace tessaly::objectfile {

// A command's arguments, split from the line's text as they are read, each trimmed: a line of
// millions of arguments costs no more memory than its own text.
class ArgumentList {
public:
    // Where the first arguments start and end, trimmed, are noted as the line is split; past
    // them, reading in order, or again the last one read, costs only that argument.
    // Eight fit the usual commands and keep a statement small, as batches copy it.
    static constexpr std::size_t kNoted = 8;

    // Splits `text`, what follows the command's comma, dropping blank arguments at the end;
    // unless `keepAllBlank`, all of them go when every one is blank. The `readableBefore` bytes
    // before the text (the command's) may be read, so that a short text is split as a block.
    void split(std::string_view text, bool keepAllBlank, std::size_t readableBefore = 0);
    void clear() {
        text_ = {};
        count_ = noted_ = cursorIndex_ = cursorAt_ = 0;
        cursorEnd_ = kNotFound;
    }

    // A statement is made in place for each line: its members set one by one, which costs less
    // than the whole object cleared first, as it would be without a constructor of its own.
    ArgumentList() {}

    std::size_t size() const { return count_; }
    std::string_view operator[](std::size_t i) const {
        if (i < noted_) return text_.substr(begins_[i], ends_[i] - begins_[i]);
        return unnoted(i);
    }
    std::string_view untrimmed(std::size_t i) const;  // blanks around kept

private:
    std::string_view unnoted(std::size_t i) const;
    std::string_view unnotedUntrimmed(std::size_t i) const;

    // Offsets and counts in 32 bits, as no text read is as large: a statement is copied once
    // for each line of a large file, and this keeps it to two cache lines.
    std::string_view text_;
    // A blank argument's bounds are both where it ends, as trimming leaves it.
    std::array<std::uint32_t, kNoted> begins_{}, ends_{};
    std::uint32_t count_ = 0;
    std::uint32_t noted_ = 0;
    mutable std::uint32_t cursorIndex_ = 0, cursorAt_ = 0;  // where argument cursorIndex_ starts
    mutable std::uint32_t cursorEnd_ = kNotFound;           // and where it ends, once found
    static constexpr std::uint32_t kNotFound = ~std::uint32_t(0);
    static constexpr std::size_t kUnknown = ~std::size_t(0);
};

// One command line after tokenising: its line number in the file, name and arguments (trailing
// blank ones dropped as the parser drops them).
struct Statement {
    Statement() {}  // as ArgumentList's
    int line = 0;
    bool invalidSyntax = false;  // a legacy B3D line the parser cannot split
    std::string_view command;
    ArgumentList args;
};

// Whether the simulator takes the text as an object at all: "meshbuilder" in any case within
// its first 100 lines.
bool mentionsMeshBuilder(std::string_view line);
// The length of a character at text[i] that the simulator's culture-aware searches pass over
// (NUL, the zero-width joiners and marks, U+FEFF, U+FFFD, U+FFFE), in UTF-8; 0 for any other.
std::size_t cultureIgnorableAt(std::string_view text, std::size_t i);

inline char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The first `byte` at or after `from`, or the end: fields and lines are short, and sixteen bytes
// at a time (the last sixteen of the text for its end) find their end sooner than a call would;
// past 64 bytes, the library's search is the faster.
inline std::size_t byteFrom(std::string_view text, char byte, std::size_t from) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(byte);
    const auto foundAt = [&](std::size_t at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
    };
    const std::size_t near = std::min(text.size(), from + 64);
    for (; from + 16 <= near; from += 16)
        if (const unsigned found = foundAt(from))
            return from + static_cast<std::size_t>(std::countr_zero(found));
    if (from + 16 <= text.size()) {
        const void* found = std::memchr(text.data() + from, byte, text.size() - from);
        return found ? std::size_t(static_cast<const char*>(found) - text.data()) : text.size();
    }
    if (from < text.size() && text.size() >= 16) {
        const unsigned found = foundAt(text.size() - 16) >> (from + 16 - text.size());
        return found ? from + static_cast<std::size_t>(std::countr_zero(found)) : text.size();
    }
#endif
    while (from < text.size() && text[from] != byte)
        ++from;
    return from;
}

inline std::size_t commaFrom(std::string_view text, std::size_t from) {
    return byteFrom(text, ',', from);
}

// Whether `text` starts with the lower-case `word`, in any case.
inline bool startsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lowerAscii(text[i]) != word[i]) return false;
    return true;
}
// Whether `text` holds the lower-case `word`, in any case.
bool containsWord(std::string_view text, std::string_view word);

// A statement of comment-free, trimmed CSV `text`: the command up to the first comma, then the
// arguments. Legacy: every trailing blank argument goes; current: trailing blank arguments go
// unless all are blank. The statement points into `text`. Always true.
bool makeStatement(int line, std::string_view text, bool legacy, Statement& statement);
// The same for a B3D line: to the current parser the command ends at the first blank and loses
// its section brackets; to the legacy one it ends at the first space of the first field, and a
// first field without one is a command whose arguments start blank ("Rotate,,1,30"), or, when
// the command is a CSV one, no syntax at all.
void makeCurrentB3dStatement(int line, std::string_view text, Statement& statement);
void makeLegacyB3dStatement(int line, std::string_view text, Statement& statement);
// The command word the legacy parser looks up: without its leading '[' and trailing ']'.
std::string_view legacyCommandWord(std::string_view command);

// A command moved to the end of the file: the part [begin, end) of line `line`.
struct Rescued {
    int line;
    std::uint64_t begin, end;
};

// Hands each rescued command in turn, with its queue growing meanwhile, to
// take(rescued, text, complete), `text` read back from the start of the command: all of it when
// `complete`, else its first part, until stopped() says so. take returns false to be called
// again with more of it.
template <class Stopped, class Take>
void runRescued(LineReader& reader, std::deque<Rescued>& queue, Stopped&& stopped, Take&& take) {
    while (!queue.empty() && !stopped()) {
        const Rescued rescued = queue.front();
        queue.pop_front();
        const std::uint64_t length = rescued.end - rescued.begin;
        for (std::size_t want = 256;; want *= 2) {
            const std::string_view text = reader.range(rescued.begin, rescued.end, want);
            const bool complete = text.size() >= length;
            if (!complete && text.size() < want) return;  // reading failed
            if (take(rescued, text, complete)) break;
        }
    }
}

}  // namespace tessaly::objectfile
