#include "objectfile/line_tokens.h"

#include <algorithm>
#include <bit>
#include <string>

#include "objectfile/command_table.h"
#include "objectfile/simulator_number.h"

namespace tessaly::objectfile {
namespace {

// A B3D section name to the current parser: up to its first ']', without the '[' before it.
std::string_view sectionWord(std::string_view command) {
    command = command.substr(0, command.find(']'));
    while (!command.empty() && command.front() == '[')
        command.remove_prefix(1);
    return command;
}

// What a byte is to the splitting of arguments.
enum class ByteKind : std::uint8_t { Plain, Blank, Comma, High };

constexpr std::array<ByteKind, 256> kByteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (int c = 0; c < 256; ++c)
        kinds[c] = c == ','                                 ? ByteKind::Comma
                   : c >= 0x80                              ? ByteKind::High
                   : isSimulatorSpace(static_cast<char>(c)) ? ByteKind::Blank
                                                            : ByteKind::Plain;
    return kinds;
}();

// Sixteen bytes of a text as masks, bit k for its byte k: the commas, the plain bytes (neither
// a comma nor an ASCII blank) and those that are not ASCII.
struct ByteMasks {
    std::uint32_t commas, plain, high;
};

#if defined(__SSE2__)
constexpr std::size_t kBlock = 16;

inline ByteMasks masksAt(const char* at) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const auto mask = [](__m128i m) { return static_cast<std::uint32_t>(_mm_movemask_epi8(m)); };
    const std::uint32_t commas = mask(_mm_cmpeq_epi8(x, _mm_set1_epi8(',')));
    // '\t' to '\r' compared as signed bytes, so that none above 0x7F is among them.
    const __m128i control = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('\t' - 1)),
                                          _mm_cmplt_epi8(x, _mm_set1_epi8('\r' + 1)));
    const std::uint32_t blanks = mask(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')), control));
    const std::uint32_t high = mask(x);
    return {commas, ~(commas | blanks | high) & 0xFFFFu, high};
}
#endif

}  // namespace

std::string_view ArgumentList::untrimmed(std::size_t i) const {
    if (i >= noted_) return unnotedUntrimmed(i);
    // Blanks hold no comma: the argument runs from the comma before it to the one after.
    std::size_t begin = begins_[i];
    while (begin > 0 && text_[begin - 1] != ',')
        --begin;
    return text_.substr(begin, commaFrom(text_, ends_[i]) - begin);
}

std::string_view ArgumentList::unnoted(std::size_t i) const {
    return trimmed(unnotedUntrimmed(i));
}

std::string_view ArgumentList::unnotedUntrimmed(std::size_t i) const {
    std::size_t index = cursorIndex_, at = cursorAt_;
    std::size_t end = cursorEnd_ == kNotFound ? kUnknown : cursorEnd_;
    if (i < index) {
        index = at = 0;
        end = kUnknown;
    }
    // Reading starts again from the last noted argument, not the first.
    if (index < noted_) {
        const std::string_view last = untrimmed(noted_ - 1);
        index = noted_ - 1;
        at = std::size_t(last.data() - text_.data());
        end = at + last.size();
    }
    while (true) {
        if (end == kUnknown) end = commaFrom(text_, at);
        if (index == i) break;
        at = std::min(end + 1, text_.size());
        end = kUnknown;
        ++index;
    }
    cursorIndex_ = static_cast<std::uint32_t>(index);
    cursorAt_ = static_cast<std::uint32_t>(at);
    cursorEnd_ = static_cast<std::uint32_t>(end);
    return text_.substr(at, end - at);
}

bool containsWord(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [](char a, char b) { return lowerAscii(a) == b; }) != text.end();
}

// The length of a character at text[i] that the simulator's culture-aware search passes over
// as if it were not there (NUL, the zero-width joiners and marks, U+FEFF, U+FFFD, U+FFFE), in
// UTF-8; 0 for any other.
std::size_t cultureIgnorableAt(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    if (text[i] == '\0') return 1;
    if (at(0) == 0xE2 && at(1) == 0x80 && at(2) >= 0x8C && at(2) <= 0x8F) return 3;
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) return 3;
    if (at(0) == 0xEF && at(1) == 0xBF && (at(2) == 0xBD || at(2) == 0xBE)) return 3;
    return 0;
}

bool mentionsMeshBuilder(std::string_view line) {
    if (containsWord(line, "meshbuilder")) return true;
    std::string without;
    bool passedOver = false;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t ignorable = cultureIgnorableAt(line, i);
        if (ignorable == 0) without += line[i++];
        passedOver = passedOver || ignorable > 0;
        i += ignorable;
    }
    return passedOver && containsWord(without, "meshbuilder");
}

void ArgumentList::split(std::string_view text, bool keepAllBlank, std::size_t readableBefore) {
    text_ = text;
    cursorIndex_ = cursorAt_ = 0;
    cursorEnd_ = kNotFound;
    // One pass: how many arguments there are, the last not blank, and where the first ones
    // start and end once trimmed.
    std::size_t fields = 1, lastFilled = 0;
    std::size_t first = kUnknown, last = 0;  // the field's first byte not blank, and past its last
    const auto note = [&](std::size_t end) {
        if (fields > kNoted) return;
        begins_[fields - 1] = static_cast<std::uint32_t>(first == kUnknown ? end : first);
        ends_[fields - 1] = static_cast<std::uint32_t>(first == kUnknown ? end : last);
    };
    const std::size_t size = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    // Takes the masks of the bytes from `at` on, bit 0 for the byte at `at`.
    const auto takeBlock = [&](std::size_t at, std::uint32_t commas, std::uint32_t plain) {
        while (true) {
            const std::uint32_t comma = commas & (0 - commas);  // the first, or none
            const std::uint32_t before = comma ? comma - 1 : ~std::uint32_t(0);
            if (const std::uint32_t filled = plain & before) {
                if (first == kUnknown)
                    first = at + static_cast<std::size_t>(std::countr_zero(filled));
                last = at + static_cast<std::size_t>(32 - std::countl_zero(filled));
                lastFilled = fields;
            }
            if (!comma) return;
            note(at + static_cast<std::size_t>(std::countr_zero(comma)));
            ++fields;
            first = kUnknown;
            commas &= ~(before | comma);
            plain &= ~(before | comma);
        }
    };
    // A block at a time while no byte is above 0x7F; then what is left, as the part not yet
    // taken of the block that ends the text.
    for (; i + kBlock <= size; i += kBlock) {
        const ByteMasks masks = masksAt(text.data() + i);
        if (masks.high) break;
        takeBlock(i, masks.commas, masks.plain);
    }
    if (i + kBlock > size && i < size && size + readableBefore >= kBlock) {
        // Bytes before the text, when it is short, are read but not taken.
        const ByteMasks masks = masksAt(text.data() + size - kBlock);
        const auto seen = static_cast<unsigned>(i + kBlock - size);  // taken already, or before
        if ((masks.high >> seen) == 0) {
            takeBlock(i, masks.commas >> seen, masks.plain >> seen);
            i = size;
        }
    }
#endif
    while (i < size) {
        const auto kind = kByteKinds[static_cast<unsigned char>(text[i])];
        if (kind == ByteKind::Comma) {
            note(i);
            ++fields;
            first = kUnknown;
            ++i;
            continue;
        }
        if (kind == ByteKind::Blank) {
            ++i;
            continue;
        }
        if (kind == ByteKind::High) {
            if (const std::size_t space = spaceLengthAt(text, i)) {
                i += space;  // a Unicode space, passed whole
                continue;
            }
        }
        if (first == kUnknown) first = i;
        // The rest of a run of plain bytes at once.
        for (++i; i < size && kByteKinds[static_cast<unsigned char>(text[i])] == ByteKind::Plain;)
            ++i;
        last = i;
        lastFilled = fields;
    }
    note(size);
    const std::size_t count = lastFilled > 0 ? lastFilled : (keepAllBlank ? fields : 0);
    count_ = static_cast<std::uint32_t>(count);
    noted_ = static_cast<std::uint32_t>(std::min({fields, kNoted, count}));
}

bool makeStatement(int line, std::string_view text, bool legacy, Statement& statement) {
    const std::size_t found = commaFrom(text, 0);
    const std::string_view command = trimmed(text.substr(0, found));
    statement.line = line;
    statement.command = command;
    statement.invalidSyntax = false;
    if (found == text.size())
        statement.args.clear();
    else
        statement.args.split(text.substr(found + 1), !legacy, found + 1);
    return true;
}

void makeCurrentB3dStatement(int line, std::string_view text, Statement& statement) {
    std::size_t space = 0;
    while (space < text.size() && spaceLengthAt(text, space) == 0)
        ++space;
    statement.line = line;
    statement.command = sectionWord(text.substr(0, space));
    statement.invalidSyntax = false;
    if (space == text.size()) {
        statement.args.clear();
        return;
    }
    const std::size_t rest = space + spaceLengthAt(text, space);
    statement.args.split(text.substr(rest), true, rest);
}

void makeLegacyB3dStatement(int line, std::string_view text, Statement& statement) {
    const std::size_t comma = commaFrom(text, 0);
    const std::string_view first = trimmed(text.substr(0, comma));
    statement.line = line;
    statement.invalidSyntax = false;
    const std::size_t space = first.find(' ');
    if (space != std::string_view::npos) {
        statement.command = trimmed(first.substr(0, space));
        const std::size_t rest = std::size_t(first.data() - text.data()) + space + 1;
        statement.args.split(text.substr(rest), false, rest);
        return;
    }
    statement.command = first;
    statement.args.clear();
    if (comma == text.size()) return;
    ArgumentList after;
    after.split(text.substr(comma + 1), false, comma + 1);
    if (after.size() == 0) return;
    // "Rotate ,,1,30" lost its first number: a B3D command keeps the others, blank first.
    if (legacyIsB3dCommand(legacyCommand(first, true)))
        statement.args.split(text.substr(comma), false, comma);
    else
        statement.invalidSyntax = true;
}

std::string_view legacyCommandWord(std::string_view command) {
    while (!command.empty() && command.front() == '[')
        command.remove_prefix(1);
    while (!command.empty() && command.back() == ']')
        command.remove_suffix(1);
    return command;
}

}  // namespace tessaly::objectfile
