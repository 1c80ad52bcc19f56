#pragma once
// Number texts made once and copied. A column of lines whose numbers count up, or repeat the
// one above, keeps its last text and counts it up in place; values that come back in no order
// (the coordinates of a ring) are looked up among the texts made before. Either writes exactly
// what formatNumber writes.

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "output/number_form.h"

namespace tessaly {

// The last text of one column: the same value is copied, a whole value a little above it is
// counted up from it, any other is formatted anew.
class CountingText {
public:
    // Writes the text of n at out, which must hold kMaxNumberChars; n must be finite.
    char* put(char* out, Number n) {
        if (held_ == Held::Whole && static_cast<unsigned long long>(whole_) < kQuickLimit) {
            // A step of 0 to 9 that leaves the digits before the last as they are: the text
            // is changed and copied in whole words, which a later read of it takes at once.
            const double step = n.value - double(whole_);
            const auto by = static_cast<unsigned>(step >= 0 && step <= 9 ? step : 16);
            const unsigned shift = 8 * (size_ - 2);
            const Chars text = loadFirst();
            if (double(by) == step && unsigned(text >> shift & 0xFF) + by <= '9') {
                const Chars counted = text + (Chars{by} << shift);
                std::memcpy(text_, &counted, sizeof counted);
                std::memcpy(out, &counted, sizeof counted);
                whole_ += by;
                return out + size_;
            }
        } else if (held_ == Held::Other && n.value == value_ && n.type == type_) {
            std::memcpy(out, text_, kMaxNumberChars);
            return out + size_;
        }
        return putOther(out, n);
    }

private:
    __extension__ typedef unsigned __int128 Chars;  // the first 16 characters, the first lowest
    // Below it, the counted value and the nine above it are whole texts of at most 7 digits
    // whatever their type, and their last digit lies in the first 16 characters.
    static constexpr unsigned long long kQuickLimit = 10'000'000 - 9;

    Chars loadFirst() const {
        Chars text;
        std::memcpy(&text, text_, sizeof text);
        return text;
    }
    char* putOther(char* out, Number n);
    void countUp(char* out, unsigned by);

    enum class Held : std::uint8_t { Nothing, Whole, Other };
    Held held_ = Held::Nothing;
    NumberType type_ = NumberType::Integer;
    std::uint32_t size_ = 0;
    long long whole_ = 0;  // what a Whole text says
    double value_ = 0;     // what an Other text says
    alignas(16) char text_[kMaxNumberChars] = {};
};

// The texts of the values met so far, two places for each hash; a value that finds both taken
// by others is formatted and takes the first. A value's text is the same wherever it stands, so
// a cache starts with the texts of a cache dropped before.
class TextCache {
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // As CountingText::put.
    char* put(char* out, Number n) {
        const auto bits = std::bit_cast<std::uint64_t>(n.value);
        const auto hash = (bits ^ static_cast<std::uint64_t>(n.type)) * 0x9E37'79B9'7F4A'7C15u;
        Entry* const pair = &entries_[(hash >> (64 - kHashBits)) * 2];
        for (const Entry* entry = pair; entry != pair + 2; ++entry) {
            if (entry->bits == bits && entry->type == n.type) {
                std::memcpy(out, entry->text, kMaxNumberChars);
                return out + entry->size;
            }
        }
        return putNew(pair, out, n);
    }

    struct Entry {
        std::uint64_t bits;  // of the value; a NaN's, which no text is made of, when empty
        NumberType type;
        std::uint8_t size;
        char text[kMaxNumberChars];
    };

private:
    char* putNew(Entry* pair, char* out, Number n);

    static constexpr int kHashBits = 11;  // room for a ring's or a row's values
    static constexpr std::size_t kEntries = std::size_t{2} << kHashBits;
    std::unique_ptr<Entry[]> entries_;
};

// The texts of values k / 100 for whole k near 0, found by k: coordinates taken down to
// hundredths come back often, and then their text needs neither the division nor a hash. Like
// a TextCache, it starts with the texts of one dropped before.
class HundredthsTexts {
public:
    HundredthsTexts();
    ~HundredthsTexts();
    HundredthsTexts(const HundredthsTexts&) = delete;
    HundredthsTexts& operator=(const HundredthsTexts&) = delete;

    // Writes the text of asDouble(hundredths / 100) at out, which must hold kMaxNumberChars;
    // hundredths must be whole and finite.
    char* put(char* out, double hundredths) {
        if (hundredths >= -kReach && hundredths < kReach) {
            const Entry& entry = entries_[static_cast<int>(hundredths) + kReach];
            if (entry.size != 0) {
                std::memcpy(out, entry.text, sizeof entry.text);
                return out + entry.size;
            }
        }
        return putNew(out, hundredths);
    }

    struct Entry {
        std::uint8_t size;  // 0: not made yet
        char text[15];
    };

private:
    char* putNew(char* out, double hundredths);

    static constexpr int kReach = 2048;  // k from -kReach to kReach - 1: within 20 of 0
    std::unique_ptr<Entry[]> entries_;
};

// Line items that write a number through one of the two.
struct Counted {
    CountingText& text;
    Number number;
};
struct Cached {
    TextCache& cache;
    Number number;
};
struct Hundredths {
    HundredthsTexts& texts;
    double hundredths;  // the Double written is hundredths / 100
};

}  // namespace tessaly
