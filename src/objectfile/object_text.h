#pragma once
// An object file's text in memory, read from the file once, or decoded once when a byte order
// mark says UTF-16 or UTF-32. Both parsers and every scan read this one text, each with a
// LineReader of its own, and none keeps the lines.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly::platform {
struct OpenState;
}

namespace tessaly::objectfile {

// Larger files are refused rather than read; object files are far smaller.
inline constexpr std::uint64_t kMaxFileBytes = 256u << 20;

class ObjectText {
public:
    // Text already in memory, which must outlive the readers unless it needs decoding.
    explicit ObjectText(std::string_view text);
    // The regular file at `path`, opened once and read whole, or nothing with the reason in
    // `why`: a file that changes while it is read gives "changed while read", never a mix.
    // With `inParts`, a large file is read a part at a time beside the caller, who may read what
    // has come (a LineReader waits for its lines) and must then ask finishReading().
    static std::optional<ObjectText> open(const std::filesystem::path& path, std::string& why,
                                          bool inParts = false);
    // Waits for the read begun by open(): why it failed, if it did.
    std::optional<std::string> finishReading() const;
    // Waits until the memory's first `end` bytes have come; at once for a text read whole.
    void awaitBytes(std::size_t end) const;
    // How many of the memory's first bytes have come, all for a text read whole.
    std::size_t arrived() const;

    std::uint64_t size() const { return size_; }  // bytes as stored, the mark included
    bool containsNul() const;
    std::uint64_t start() const { return start_; }  // the first byte after the byte order mark
    std::string_view memory() const { return memory_; }

private:
    ObjectText() = default;
    struct Arrival;
    bool startReadingInParts(int fd, const platform::OpenState& state, std::size_t markLength,
                             std::string& why);

    std::uint64_t start_ = 0;
    std::uint64_t size_ = 0;
    std::shared_ptr<const void> owned_;  // what memory_ lies in, unless the caller's
    std::string_view memory_;
    std::shared_ptr<Arrival> arrival_;  // the read in parts, while and after it runs
};

struct Line {
    int number = 0;  // 1-based
    std::string_view text;
    std::uint64_t offset = 0;  // of its first byte, for coming back to a part of it
};

// Lines split at CR LF, LF or CR, as the simulator's reader splits them.
class LineReader {
public:
    explicit LineReader(const ObjectText& text);
    // The lines of the part [begin, end) of the text, which starts a line and ends one (or the
    // text), numbered from 1 and placed by their offsets in the whole text.
    LineReader(const ObjectText& text, std::size_t begin, std::size_t end);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, valid as long as the text; false at the end.
    bool next(Line& line);
    // The text from `begin` towards `end`, all of it (`atLeast` is always met).
    std::string_view range(std::uint64_t begin, std::uint64_t end, std::size_t atLeast) const;
    // All of the text the lines lie in.
    std::string_view text() const { return text_; }
    // Where the next line starts.
    std::size_t position() const { return begin_; }

private:
    std::string_view text_;
    int lineNumber_ = 0;
    std::size_t begin_ = 0;   // the first unread byte
    std::size_t nextLf_ = 0;  // the first LF at or after begin_, or the end when none
    bool lfKnown_ = false;
};

}  // namespace tessaly::objectfile
