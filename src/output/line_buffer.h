#pragma once
// Lines of an object file formatted into memory, with CR LF line ends. The room of a line is
// checked once, for the most its items can take: a literal its length, known when compiled, a
// text its size, a number kMaxNumberChars. What holds the memory says how to make more room.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "output/number_form.h"
#include "output/number_texts.h"

namespace tessaly {

class LineBuffer {
public:
    // Items written one after another, then the line end.
    template <class... Items>
    void line(const Items&... items) {
        char* out = room((maxChars(items) + ... + 2));
        ((out = append(out, items)), ...);
        out[0] = '\r';
        out[1] = '\n';
        cursor_ = out + 2;
        ++lines_;
    }
    // Items without a line end: the next write continues the same line.
    template <class... Items>
    void openLine(const Items&... items) {
        char* out = room((maxChars(items) + ... + 0));
        ((out = append(out, items)), ...);
        cursor_ = out;
    }
    void emptyLine() { line(); }
    template <class Item>
    void put(const Item& item) {
        openLine(item);
    }

    // The line ends written so far.
    std::uint64_t lines() const { return lines_; }

protected:
    LineBuffer() = default;
    LineBuffer(const LineBuffer&) = default;
    LineBuffer& operator=(const LineBuffer&) = default;
    ~LineBuffer() = default;

    // Where the buffer's memory lies, of which the first `kept` bytes hold lines already.
    void useMemory(char* begin, std::size_t size, std::size_t kept = 0) {
        begin_ = begin;
        cursor_ = begin + kept;
        limit_ = begin + size;
    }
    std::size_t used() const { return static_cast<std::size_t>(cursor_ - begin_); }
    const char* data() const { return begin_; }
    void clear() { cursor_ = begin_; }
    void countLines(std::uint64_t lines) { lines_ += lines; }
    // Makes at least `size` bytes free after the cursor (a call of useMemory, or clear()).
    virtual void makeRoom(std::size_t size) = 0;

private:
    char* room(std::size_t size) {
        if (static_cast<std::size_t>(limit_ - cursor_) < size) [[unlikely]]
            makeRoom(size);
        return cursor_;
    }

    // A character array is a literal: its text is all but the closing zero.
    template <std::size_t N>
    static constexpr std::size_t maxChars(const char (&)[N]) {
        return N - 1;
    }
    static std::size_t maxChars(std::string_view text) { return text.size(); }
    static std::size_t maxChars(const std::string& text) { return text.size(); }
    static constexpr std::size_t maxChars(Number) { return kMaxNumberChars; }
    static constexpr std::size_t maxChars(const Counted&) { return kMaxNumberChars; }
    static constexpr std::size_t maxChars(const Cached&) { return kMaxNumberChars; }
    static constexpr std::size_t maxChars(const Hundredths&) { return kMaxNumberChars; }

    template <std::size_t N>
    static char* append(char* out, const char (&text)[N]) {
        std::memcpy(out, text, N - 1);
        return out + N - 1;
    }
    static char* append(char* out, std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }
    static char* append(char* out, const std::string& text) {
        return append(out, std::string_view(text));
    }
    // A number that is not finite stops the run: the arithmetic behind it overflowed. The
    // items before it stay, as they would on paper.
    char* append(char* out, Number number) {
        if (!std::isfinite(number.value)) [[unlikely]]
            failNotFinite(out);
        return formatNumber(out, number);
    }
    // Texts made before are copied: the same check, the same bytes.
    char* append(char* out, const Counted& item) {
        if (!std::isfinite(item.number.value)) [[unlikely]]
            failNotFinite(out);
        return item.text.put(out, item.number);
    }
    char* append(char* out, const Cached& item) {
        if (!std::isfinite(item.number.value)) [[unlikely]]
            failNotFinite(out);
        return item.cache.put(out, item.number);
    }
    char* append(char* out, const Hundredths& item) {
        if (!std::isfinite(item.hundredths)) [[unlikely]]
            failNotFinite(out);
        return item.texts.put(out, item.hundredths);
    }
    [[noreturn]] void failNotFinite(char* out);

    char* begin_ = nullptr;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
    std::uint64_t lines_ = 0;
};

}  // namespace tessaly
