#include "output/number_texts.h"

#include <bit>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <vector>

namespace tessaly {

// What put() does not do in place: the first text, a carry, a jump, another value.
char* CountingText::putOther(char* out, Number n) {
    if (writtenWhole(n)) {
        const auto whole = static_cast<long long>(n.value);
        if (held_ == Held::Whole && whole_ >= 0 && whole >= whole_ && whole - whole_ <= 9) {
            // Copied before it is counted up: a wide read of bytes just written one by one
            // would wait for them.
            std::memcpy(out, text_, kMaxNumberChars);
            countUp(out, static_cast<unsigned>(whole - whole_));
        } else {
            size_ = static_cast<std::uint32_t>(formatNumber(text_, n) - text_);
            held_ = Held::Whole;
            std::memcpy(out, text_, kMaxNumberChars);
        }
        whole_ = whole;
        return out + size_;
    }
    if (held_ != Held::Other || n.value != value_ || n.type != type_) {
        size_ = static_cast<std::uint32_t>(formatNumber(text_, n) - text_);
        held_ = Held::Other;
        type_ = n.type;
        value_ = n.value;
    }
    std::memcpy(out, text_, kMaxNumberChars);
    return out + size_;
}

// The text is " digits " of a value of at least 0, and `out` a copy of it; `by` is at most 9.
// Both are counted up.
void CountingText::countUp(char* out, unsigned by) {
    if (by == 0) return;
    int i = int(size_) - 2;
    unsigned digit = unsigned(text_[i] - '0') + by;
    text_[i] = out[i] = char('0' + digit % 10);
    for (unsigned carry = digit / 10; carry != 0; carry = digit / 10) {
        if (--i == 0) {
            // Past the first digit: a 1 before the digits.
            std::memmove(text_ + 2, text_ + 1, size_ - 1);
            text_[1] = '1';
            ++size_;
            std::memcpy(out, text_, kMaxNumberChars);
            return;
        }
        digit = unsigned(text_[i] - '0') + carry;
        text_[i] = out[i] = char('0' + digit % 10);
    }
}

namespace {

// The tables of the caches dropped so far, texts and all, for the caches made later in any
// thread. Process-wide and never destroyed: thread-local ones with destructors are not safe
// on every system (on Windows they may be freed before they are destroyed, at a thread's end),
// and a cache may still be dropped while the process ends.
template <class Entry>
class SpareTables {
public:
    static SpareTables& instance() {
        static auto* spare = new SpareTables;
        return *spare;
    }
    std::unique_ptr<Entry[]> take() {
        std::lock_guard lock(mutex_);
        if (tables_.empty()) return nullptr;
        auto table = std::move(tables_.back());
        tables_.pop_back();
        return table;
    }
    void give(std::unique_ptr<Entry[]> table) {
        std::lock_guard lock(mutex_);
        if (tables_.size() < kKept) tables_.push_back(std::move(table));
    }

private:
    static constexpr std::size_t kKept = 64;  // more than a run's threads hold at once
    std::mutex mutex_;
    std::vector<std::unique_ptr<Entry[]>> tables_;
};

}  // namespace

TextCache::TextCache() {
    entries_ = SpareTables<Entry>::instance().take();
    if (entries_) return;
    entries_ = std::make_unique_for_overwrite<Entry[]>(kEntries);
    constexpr auto kEmpty = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
    for (std::size_t i = 0; i < kEntries; ++i)
        entries_[i].bits = kEmpty;
}

TextCache::~TextCache() {
    // Short of memory, the table goes.
    try {
        SpareTables<Entry>::instance().give(std::move(entries_));
    } catch (const std::bad_alloc&) {
    }
}

char* TextCache::putNew(Entry* pair, char* out, Number n) {
    pair[1] = pair[0];
    Entry& entry = pair[0];
    entry.size = static_cast<std::uint8_t>(formatNumber(entry.text, n) - entry.text);
    entry.bits = std::bit_cast<std::uint64_t>(n.value);
    entry.type = n.type;
    std::memcpy(out, entry.text, kMaxNumberChars);
    return out + entry.size;
}

namespace {

constexpr std::size_t kHundredthsEntries = 2 * 2048;

}  // namespace

HundredthsTexts::HundredthsTexts() {
    entries_ = SpareTables<Entry>::instance().take();
    if (!entries_) entries_ = std::make_unique<Entry[]>(kHundredthsEntries);
}

HundredthsTexts::~HundredthsTexts() {
    try {
        SpareTables<Entry>::instance().give(std::move(entries_));
    } catch (const std::bad_alloc&) {
    }
}

char* HundredthsTexts::putNew(char* out, double hundredths) {
    char* const end = formatNumber(out, asDouble(hundredths / 100));
    const auto size = static_cast<std::size_t>(end - out);
    if (hundredths >= -kReach && hundredths < kReach && size <= sizeof(Entry::text)) {
        Entry& entry = entries_[static_cast<int>(hundredths) + kReach];
        std::memcpy(entry.text, out, size);
        entry.size = static_cast<std::uint8_t>(size);
    }
    return end;
}

}  // namespace tessaly
