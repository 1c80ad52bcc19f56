#pragma once
// An object file's text, read a line at a time so that no parser keeps the lines: the file
// itself when it is UTF-8, or its text decoded once when a byte order mark says UTF-16 or UTF-32.
// Each parser reads with a LineReader of its own; both share the ObjectText.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly::objectfile {

// Larger files are refused rather than read; object files are far smaller.
inline constexpr std::uint64_t kMaxFileBytes = 256u << 20;

class ObjectText {
public:
    // Text already in memory, which must outlive the readers unless it needs decoding.
    explicit ObjectText(std::string_view text);
    // The regular file at `path`, or nothing with the reason in `why`.
    static std::optional<ObjectText> open(const std::filesystem::path& path, std::string& why);

    bool inFile() const { return memory_.data() == nullptr; }
    std::uint64_t size() const { return size_; }  // bytes as stored, the mark included
    // Whether the text holds a NUL character; `error` is set when reading fails.
    bool containsNul(std::string& error) const;
    const std::filesystem::path& path() const { return path_; }
    std::uint64_t start() const { return start_; }  // the first byte after the byte order mark
    std::string_view memory() const { return memory_; }

private:
    ObjectText() = default;

    std::filesystem::path path_;
    std::uint64_t start_ = 0;
    std::uint64_t size_ = 0;
    std::shared_ptr<const std::string> decoded_;
    std::string_view memory_;
};

// Bytes read from a file, grown in place where the system can: a line of many megabytes costs
// its size once, not twice while it is copied.
class ReadBuffer {
public:
    ReadBuffer() = default;
    ~ReadBuffer() { std::free(bytes_); }
    ReadBuffer(const ReadBuffer&) = delete;
    ReadBuffer& operator=(const ReadBuffer&) = delete;

    void resize(std::size_t size) {
        void* grown = std::realloc(bytes_, size);
        if (!grown) throw std::bad_alloc();
        bytes_ = static_cast<char*>(grown);
        size_ = size;
    }
    char* data() const { return bytes_; }
    std::size_t size() const { return size_; }

private:
    char* bytes_ = nullptr;
    std::size_t size_ = 0;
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
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, valid until the next call; false at the end or when reading fails.
    bool next(Line& line);
    // The text from `begin` towards `end`: all of it, or at least its first `atLeast` bytes;
    // valid until the next call. Shorter only when reading fails.
    std::string_view range(std::uint64_t begin, std::uint64_t end, std::size_t atLeast);
    // Why reading stopped early, if it did.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    bool fill();
    void fail(const std::string& why);
    std::size_t lineEndFrom(std::size_t from);
    const char* data() const { return text_.inFile() ? buffer_.data() : text_.memory().data(); }

    const ObjectText& text_;
    int fd_ = -1;
    int lineNumber_ = 0;
    ReadBuffer buffer_;
    std::size_t begin_ = 0, end_ = 0;  // unread bytes of the buffer
    std::uint64_t bufferOffset_ = 0;   // file offset of buffer_[0]
    std::size_t nextLf_ = 0;           // the first LF at or after begin_, or end_ when none
    bool lfKnown_ = false;
    bool atEnd_ = false;
    std::string window_;  // the last range read back from the file
    std::uint64_t windowOffset_ = 0;
    std::optional<std::string> failure_;
};

}  // namespace tessaly::objectfile
