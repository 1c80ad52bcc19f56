#include "objectfile/object_text.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "objectfile/text_decoding.h"
#include "platform/files.h"
#include "platform/text.h"

namespace tessaly::objectfile {
namespace {

constexpr std::size_t kChunk = 1u << 20;
constexpr std::size_t kRangeChunk = 512;  // ranges are mostly one command long

// Reads up to `size` bytes at `offset`; fewer only at the end of the file. -1 on failure, with
// its reason in `why`.
long long readAt(int fd, char* to, std::size_t size, std::uint64_t offset, std::string& why) {
    std::size_t got = 0;
    if (const int error = platform::readAt(fd, to, size, offset, got)) {
        why = platform::errorText(error);
        return -1;
    }
    return static_cast<long long>(got);
}

class FileDescriptor {
public:
    explicit FileDescriptor(const std::filesystem::path& path)
        : opened_(platform::openToRead(path)) {}
    ~FileDescriptor() {
        if (opened_.fd >= 0) platform::closeFile(opened_.fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return opened_.fd; }
    std::string why() const { return platform::errorText(opened_.error); }

private:
    platform::Opened opened_;
};

// The whole file, for the rare one that needs decoding first.
std::optional<std::string> readWhole(int fd, std::uint64_t size, std::string& why) {
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const long long got = readAt(fd, bytes.data(), bytes.size(), 0, why);
    if (got < 0) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

}  // namespace

ObjectText::ObjectText(std::string_view text)
    : size_(text.size()), memory_(text.data() ? text : std::string_view("")) {
    const ByteOrderMark mark = byteOrderMarkOf(text);
    if (mark.encoding == TextEncoding::Utf8) {
        start_ = mark.length;
        return;
    }
    decoded_ = std::make_shared<std::string>(toUtf8(text.substr(mark.length), mark.encoding));
    memory_ = decoded_->data() ? std::string_view(*decoded_) : std::string_view("");
}

bool ObjectText::containsNul(std::string& error) const {
    if (!inFile()) return memory_.find('\0') != std::string_view::npos;
    const FileDescriptor file(path_);
    if (file.get() < 0) {
        error = file.why();
        return false;
    }
    std::string chunk(kChunk, '\0');
    for (std::uint64_t at = 0;; at += chunk.size()) {
        const long long got = readAt(file.get(), chunk.data(), chunk.size(), at, error);
        if (got < 0) return false;
        if (std::memchr(chunk.data(), 0, static_cast<std::size_t>(got))) return true;
        if (static_cast<std::size_t>(got) < chunk.size()) return false;
    }
}

std::optional<ObjectText> ObjectText::open(const std::filesystem::path& path, std::string& why) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error) {
        why = error.message();
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        why = "it is a folder";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = "it is not a regular file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        why = error.message();
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        why = "it is larger than 256 MiB, too large for an object file";
        return std::nullopt;
    }
    const FileDescriptor file(path);
    if (file.get() < 0) {
        why = file.why();
        return std::nullopt;
    }
    char start[4] = {};
    const long long got = readAt(file.get(), start, sizeof start, 0, why);
    if (got < 0) return std::nullopt;
    const ByteOrderMark mark = byteOrderMarkOf(std::string_view(start, std::size_t(got)));
    ObjectText text;
    text.path_ = path;
    text.start_ = mark.length;
    text.size_ = size;
    if (mark.encoding != TextEncoding::Utf8) {
        auto bytes = readWhole(file.get(), size, why);
        if (!bytes) return std::nullopt;
        ObjectText decoded(*bytes);
        decoded.path_ = path;
        return decoded;
    }
    return text;
}

LineReader::LineReader(const ObjectText& text) : text_(text) {
    if (!text.inFile()) {
        begin_ = static_cast<std::size_t>(text.start());
        end_ = text.memory().size();
        atEnd_ = true;
        return;
    }
    const platform::Opened opened = platform::openToRead(text.path());
    fd_ = opened.fd;
    if (fd_ < 0) {
        fail(platform::errorText(opened.error));
        return;
    }
    bufferOffset_ = text.start();
    buffer_.resize(kChunk);
}

LineReader::~LineReader() {
    if (fd_ >= 0) platform::closeFile(fd_);
}

void LineReader::fail(const std::string& why) {
    if (!failure_) failure_ = why;
    atEnd_ = true;
    end_ = begin_;
}

bool LineReader::fill() {
    const std::size_t kept = end_ - begin_;
    if (begin_ > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
    bufferOffset_ += begin_;
    begin_ = 0;
    end_ = kept;
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // one long line
    lfKnown_ = false;
    std::string why;
    const long long n =
        readAt(fd_, buffer_.data() + end_, buffer_.size() - end_, bufferOffset_ + end_, why);
    if (n < 0) {
        fail(why);
        return false;
    }
    if (n == 0) atEnd_ = true;
    end_ += static_cast<std::size_t>(n);
    if (bufferOffset_ + end_ > kMaxFileBytes) {
        fail("it grew larger than 256 MiB while being read");
        return false;
    }
    return true;
}

std::size_t LineReader::lineEndFrom(std::size_t from) {
    const char* bytes = data();
    if (!lfKnown_ || nextLf_ < from) {
        const void* lf = std::memchr(bytes + from, '\n', end_ - from);
        nextLf_ = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes) : end_;
        lfKnown_ = true;
    }
    const void* cr = std::memchr(bytes + from, '\r', nextLf_ - from);
    return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - bytes) : nextLf_;
}

bool LineReader::next(Line& line) {
    // An empty line, however many follow each other, costs no search.
    if (begin_ + 1 < end_ && data()[begin_] == '\n') {
        line = {++lineNumber_, std::string_view(data() + begin_, 0), bufferOffset_ + begin_};
        ++begin_;
        return true;
    }
    while (true) {
        const char* bytes = data();
        const std::size_t stop = begin_ < end_ ? lineEndFrom(begin_) : end_;
        // A CR as the last byte read may be the first half of a CR LF.
        const bool crAtEdge = stop + 1 == end_ && bytes[stop] == '\r' && !atEnd_;
        if (stop < end_ && !crAtEdge) {
            line = {++lineNumber_, std::string_view(bytes + begin_, stop - begin_),
                    bufferOffset_ + begin_};
            std::size_t after = stop + 1;
            if (bytes[stop] == '\r' && after < end_ && bytes[after] == '\n') ++after;
            begin_ = after;
            return true;
        }
        if (atEnd_) {
            if (begin_ >= end_) return false;
            line = {++lineNumber_, std::string_view(bytes + begin_, end_ - begin_),
                    bufferOffset_ + begin_};
            begin_ = end_;
            return true;
        }
        if (!fill()) return false;
    }
}

std::string_view LineReader::range(std::uint64_t begin, std::uint64_t end, std::size_t atLeast) {
    if (!text_.inFile()) {
        const std::string_view all = text_.memory();
        begin = std::min<std::uint64_t>(begin, all.size());
        return all.substr(
            static_cast<std::size_t>(begin),
            static_cast<std::size_t>(std::min<std::uint64_t>(end, all.size()) - begin));
    }
    const std::uint64_t length = end > begin ? end - begin : 0;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, atLeast));
    const std::uint64_t windowEnd = windowOffset_ + window_.size();
    if (begin >= windowOffset_ && begin + wanted <= windowEnd) {
        const std::size_t from = static_cast<std::size_t>(begin - windowOffset_);
        const std::size_t size = static_cast<std::size_t>(std::min(end, windowEnd) - begin);
        return std::string_view(window_).substr(from, size);
    }
    if (fd_ < 0) return {};
    // Read ahead: the next range asked for mostly follows this one.
    const std::size_t size = static_cast<std::size_t>(
        std::min<std::uint64_t>(length, std::max(wanted, kRangeChunk) * 2));
    window_.resize(size);
    std::string why;
    const long long got = readAt(fd_, window_.data(), size, begin, why);
    if (got < 0) {
        window_.clear();
        fail(why);
        return {};
    }
    window_.resize(static_cast<std::size_t>(got));
    windowOffset_ = begin;
    return window_;
}

}  // namespace tessaly::objectfile
