#include "objectfile/object_text.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "objectfile/text_decoding.h"
#include "platform/files.h"
#include "platform/large_memory.h"
#include "platform/spread.h"
#include "platform/text.h"

namespace tessaly::objectfile {
namespace {

// The simulator's decoder drops a UTF-8 sequence that the end of the text cuts short (a lone
// lead byte, or one with too few continuation bytes); any other bad byte it keeps, as U+FFFD.
std::string_view withoutCutSequenceAtEnd(std::string_view text) {
    std::size_t lead = text.size();
    while (lead > 0 && text.size() - lead < 3 &&
           (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0) return text;
    const auto byte = static_cast<unsigned char>(text[lead - 1]);
    const std::size_t length = byte >= 0xF0 && byte <= 0xF7   ? 4
                               : byte >= 0xE0 && byte <= 0xEF ? 3
                               : byte >= 0xC0 && byte <= 0xDF ? 2
                                                              : 1;
    if (length > 1 && text.size() - (lead - 1) < length) return text.substr(0, lead - 1);
    return text;
}

constexpr std::size_t kDecodeChunk = 1u << 20;
const char* const kChanged = "changed while read";

class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& path) : opened_(platform::openToRead(path)) {}
    ~OpenFile() {
        if (opened_.fd >= 0) platform::closeFile(opened_.fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return opened_.fd; }
    int error() const { return opened_.error; }
    int release() { return std::exchange(opened_.fd, -1); }

private:
    platform::Opened opened_;
};

const char* const kFolder = "not a file: it is a folder";
const char* const kNoFile = "not a file: it is a device, a FIFO or a socket";

// What the name leads to, asked before it is opened: a device is never opened, which for some
// (a tape) does something. Whatever cannot be asked is left to the open to tell.
std::optional<std::string> refusalByName(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return std::nullopt;
    if (std::filesystem::is_directory(status)) return kFolder;
    if (!std::filesystem::is_regular_file(status)) return kNoFile;
    return std::nullopt;
}

// Why the open descriptor cannot be read as an object file, if it cannot: what the name led to
// may have been swapped since.
std::optional<std::string> refusalOf(int fd, platform::OpenState& state) {
    if (const int error = platform::openState(fd, state)) return platform::errorText(error);
    if (state.folder) return kFolder;
    if (state.kind != platform::FileKind::Regular) return kNoFile;
    if (state.size > kMaxFileBytes)
        return "it is larger than 256 MiB, too large for an object file";
    return std::nullopt;
}

// Reads exactly `size` bytes at `offset`; a shorter file has changed since it was measured.
std::optional<std::string> readExactly(int fd, char* to, std::size_t size, std::uint64_t offset) {
    std::size_t got = 0;
    if (const int error = platform::readAt(fd, to, size, offset, got))
        return platform::errorText(error);
    if (got != size) return kChanged;
    return std::nullopt;
}

// Whether the file still is as it was measured before reading: no longer, no later write.
std::optional<std::string> changeSince(int fd, const platform::OpenState& before) {
    char beyond = 0;
    std::size_t got = 0;
    if (const int error = platform::readAt(fd, &beyond, 1, before.size, got))
        return platform::errorText(error);
    platform::OpenState after;
    if (const int error = platform::openState(fd, after)) return platform::errorText(error);
    if (got != 0 || after.size != before.size || after.modified != before.modified) return kChanged;
    return std::nullopt;
}

// A file in another encoding, decoded a part at a time: it takes its decoded size and a part.
std::optional<std::string> decodeFile(int fd, std::uint64_t size, ByteOrderMark mark,
                                      std::string& out) {
    const std::size_t bytes = static_cast<std::size_t>(size) - mark.length;
    // Pages of the reserve that the text does not reach are never touched.
    out.reserve(decodedSizeBound(bytes, mark.encoding));
    std::string part(kDecodeChunk, '\0');
    std::size_t kept = 0;  // bytes of a cut unit carried to the next part
    for (std::size_t done = 0; done < bytes;) {
        const std::size_t want = std::min(part.size() - kept, bytes - done);
        if (auto why = readExactly(fd, part.data() + kept, want, mark.length + done)) return why;
        done += want;
        const std::size_t have = kept + want;
        const std::size_t took =
            appendDecoded(std::string_view(part.data(), have), mark.encoding, done == bytes, out);
        kept = have - took;
        std::memmove(part.data(), part.data() + took, kept);
    }
    return std::nullopt;
}

constexpr std::size_t kNone = ~std::size_t(0);

// The first CR or LF in the 64 bytes from `from`, kNone when there is none: most lines are
// shorter, and their end is found sixteen (or eight) bytes at a time without a call.
std::size_t nearLineBreak(const char* bytes, std::size_t from, std::size_t end) {
    const std::size_t stop = std::min(end, from + 64);
    std::size_t i = from;
#if defined(__SSE2__)
    const auto breaksAt = [&](std::size_t at) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(
            _mm_cmpeq_epi8(x, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\r')))));
    };
    for (; i + 16 <= stop; i += 16)
        if (const std::uint32_t found = breaksAt(i))
            return i + static_cast<std::size_t>(std::countr_zero(found));
    if (i < stop && stop >= 16) {
        // The sixteen bytes that end the window, less those already looked at.
        const std::size_t base = stop - 16;
        const std::uint32_t found = breaksAt(base) >> (i - base);
        return found ? i + static_cast<std::size_t>(std::countr_zero(found)) : kNone;
    }
#else
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kLow = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
        for (; i + 8 <= stop; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, sizeof word);
            // A byte of `lf` or `cr` is zero where the word holds that character; the lowest
            // bit flagged is the first such byte.
            const std::uint64_t lf = word ^ (kLow * '\n'), cr = word ^ (kLow * '\r');
            const std::uint64_t found = ((lf - kLow) & ~lf & kHigh) | ((cr - kLow) & ~cr & kHigh);
            if (found) return i + static_cast<std::size_t>(std::countr_zero(found)) / 8;
        }
    }
#endif
    for (; i < stop; ++i)
        if (bytes[i] == '\n' || bytes[i] == '\r') return i;
    return kNone;
}

// Files this large are read in parts of this size when the caller can use the first while the
// rest comes.
constexpr std::size_t kReadInPartsFrom = 4u << 20;
constexpr std::size_t kReadPart = 4u << 20;
constexpr std::size_t kReaders = 4;

}  // namespace

struct ObjectText::Arrival {
    Arrival(int fileFd, std::size_t partCount) : fd(fileFd), partDone(partCount, false) {}
    ~Arrival() {
        if (reading.joinable()) reading.join();
        platform::closeFile(fd);
    }
    Arrival(const Arrival&) = delete;
    Arrival& operator=(const Arrival&) = delete;

    std::optional<std::string> readPart(char* bytes, std::size_t part, std::size_t head);
    // Part `part` has come: what has come from the start on is ready.
    void partCame(std::size_t part, std::size_t partBytes, std::size_t head) {
        {
            const std::lock_guard lock(mutex);
            partDone[part] = true;
            while (nextPart < partDone.size() && partDone[nextPart])
                ++nextPart;
            ready.store(std::min(nextPart * partBytes, head), std::memory_order_release);
        }
        more.notify_all();
    }
    void publish(std::size_t bytes) {
        {
            const std::lock_guard lock(mutex);
            ready.store(bytes, std::memory_order_release);
        }
        more.notify_all();
    }

    int fd;
    std::mutex mutex;
    std::condition_variable more;
    std::atomic<std::size_t> ready{0};
    std::vector<bool> partDone;  // under `mutex`
    std::size_t nextPart = 0;    // the first part not yet come, under `mutex`
    std::atomic<bool> failed{false};
    std::atomic<bool> nul{false};
    std::optional<std::string> failure;  // written by `reading` only, read after it ends
    std::thread reading;
};

// Reads part `part`, or fills it with line breaks once any part has failed, so that no reader
// waits for what will never come; the caller drops all that was read when the read failed.
std::optional<std::string> ObjectText::Arrival::readPart(char* bytes, std::size_t part,
                                                         std::size_t head) {
    const std::size_t from = part * kReadPart, want = std::min(kReadPart, head - from);
    std::optional<std::string> failure;
    if (!failed.load(std::memory_order_relaxed))
        failure = readExactly(fd, bytes + from, want, from);
    if (failure) failed = true;
    if (failed.load(std::memory_order_relaxed))
        std::memset(bytes + from, '\n', want);
    else if (std::memchr(bytes + from, '\0', want))  // while the part is fresh in the cache
        nul = true;
    partCame(part, kReadPart, head);
    return failure;
}

void ObjectText::awaitBytes(std::size_t end) const {
    if (!arrival_ || arrival_->ready.load(std::memory_order_acquire) >= end) return;
    std::unique_lock lock(arrival_->mutex);
    arrival_->more.wait(lock, [&] { return arrival_->ready.load() >= end; });
}

bool ObjectText::containsNul() const {
    if (!arrival_) return memory_.find('\0') != std::string_view::npos;
    awaitBytes(memory_.size());
    return arrival_->nul.load();
}

std::size_t ObjectText::arrived() const {
    return arrival_ ? arrival_->ready.load(std::memory_order_acquire) : memory_.size();
}

std::optional<std::string> ObjectText::finishReading() const {
    if (!arrival_) return std::nullopt;
    awaitBytes(memory_.size());
    const std::lock_guard lock(arrival_->mutex);
    if (arrival_->reading.joinable()) arrival_->reading.join();
    return arrival_->failure;
}

ObjectText::ObjectText(std::string_view text)
    : size_(text.size()), memory_(text.data() ? text : std::string_view("")) {
    const ByteOrderMark mark = byteOrderMarkOf(text);
    if (mark.encoding == TextEncoding::Utf8) {
        start_ = mark.length;
        memory_ = withoutCutSequenceAtEnd(memory_);
        return;
    }
    auto decoded = std::make_shared<std::string>(toUtf8(text.substr(mark.length), mark.encoding));
    memory_ = *decoded;
    owned_ = std::move(decoded);
}

std::optional<ObjectText> ObjectText::open(const std::filesystem::path& path, std::string& why,
                                           bool inParts) {
    if (auto refusal = refusalByName(path)) {
        why = *refusal;
        return std::nullopt;
    }
    OpenFile file(path);
    if (file.fd() < 0) {
        why = platform::errorText(file.error());
        return std::nullopt;
    }
    platform::OpenState state;
    if (auto refusal = refusalOf(file.fd(), state)) {
        why = *refusal;
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(state.size);
    // The mark of the bytes measured, not of more written since.
    char start[4] = {};
    std::size_t got = 0;
    if (const int error =
            platform::readAt(file.fd(), start, std::min(sizeof start, size), 0, got)) {
        why = platform::errorText(error);
        return std::nullopt;
    }
    const ByteOrderMark mark = byteOrderMarkOf(std::string_view(start, got));
    ObjectText text;
    text.size_ = size;
    std::optional<std::string> failure;
    if (inParts && mark.encoding == TextEncoding::Utf8 && size >= kReadInPartsFrom) {
        if (!text.startReadingInParts(file.release(), state, mark.length, why)) return std::nullopt;
        return text;
    }
    if (mark.encoding == TextEncoding::Utf8) {
        // Not filled first: every byte is read over.
        std::shared_ptr<char[]> bytes = platform::largeMemory(size);
        failure = readExactly(file.fd(), bytes.get(), size, 0);
        if (!failure && byteOrderMarkOf(std::string_view(bytes.get(), size)).length != mark.length)
            failure = kChanged;
        text.start_ = mark.length;
        text.memory_ = withoutCutSequenceAtEnd(std::string_view(bytes.get(), size));
        text.owned_ = std::move(bytes);
    } else {
        auto decoded = std::make_shared<std::string>();
        failure = decodeFile(file.fd(), size, mark, *decoded);
        text.memory_ = *decoded;
        text.owned_ = std::move(decoded);
    }
    if (!failure) failure = changeSince(file.fd(), state);
    if (failure) {
        why = *failure;
        return std::nullopt;
    }
    return text;
}

bool ObjectText::startReadingInParts(int fd, const platform::OpenState& state,
                                     std::size_t markLength, std::string& why) {
    const auto size = static_cast<std::size_t>(state.size);
    // The last bytes first: whether they end in a cut sequence sets where the text ends.
    const std::size_t tail = std::min<std::size_t>(4, size), head = size - tail;
    auto arrival = std::make_shared<Arrival>(fd, (head + kReadPart - 1) / kReadPart);
    std::shared_ptr<char[]> bytes = platform::largeMemory(size);
    if (auto failure = readExactly(fd, bytes.get() + head, tail, head)) {
        why = *failure;
        return false;
    }
    arrival->nul = std::memchr(bytes.get() + head, '\0', tail) != nullptr;
    start_ = markLength;
    memory_ = withoutCutSequenceAtEnd(std::string_view(bytes.get(), size));
    owned_ = bytes;
    arrival_ = arrival;
    Arrival* into = arrival.get();
    into->reading = std::thread([into, state, markLength, head, size, bytes = bytes.get()] {
        // Several parts at once: filling fresh memory costs the system as much as the reading.
        const std::size_t parts = into->partDone.size();
        const std::size_t readers = std::min(kReaders, parts);
        std::vector<std::optional<std::string>> failures(readers);
        const auto readEvery = [&](std::size_t first) {
            for (std::size_t part = first; part < parts; part += readers)
                if (auto failure = into->readPart(bytes, part, head); failure && !failures[first])
                    failures[first] = std::move(failure);
        };
        platform::runSpread(readers, readEvery);
        auto failure = [&]() -> std::optional<std::string> {
            for (auto& f : failures)
                if (f) return std::move(f);
            if (byteOrderMarkOf(std::string_view(bytes, size)).length != markLength)
                return kChanged;
            return changeSince(into->fd, state);
        }();
        into->failure = std::move(failure);
        into->publish(size);
    });
    return true;
}

LineReader::LineReader(const ObjectText& text)
    : text_(text.memory()), begin_(static_cast<std::size_t>(text.start())) {
    text.awaitBytes(text_.size());
}

LineReader::LineReader(const ObjectText& text, std::size_t begin, std::size_t end)
    : text_(text.memory().substr(0, end)), begin_(begin) {
    text.awaitBytes(text_.size());
}

bool LineReader::next(Line& line) {
    const char* bytes = text_.data();
    const std::size_t end = text_.size();
    if (begin_ >= end) return false;
    // An empty line, however many follow each other, costs no search.
    if (bytes[begin_] == '\n' && begin_ + 1 < end) {
        line = {++lineNumber_, std::string_view(bytes + begin_, 0), begin_};
        ++begin_;
        return true;
    }
    std::size_t stop = nearLineBreak(bytes, begin_, end);
    if (stop == kNone) {
        if (!lfKnown_ || nextLf_ < begin_) {
            const void* lf = std::memchr(bytes + begin_, '\n', end - begin_);
            nextLf_ = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes) : end;
            lfKnown_ = true;
        }
        const void* cr = std::memchr(bytes + begin_, '\r', nextLf_ - begin_);
        stop = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - bytes) : nextLf_;
    }
    line = {++lineNumber_, std::string_view(bytes + begin_, stop - begin_), begin_};
    std::size_t after = stop + 1;
    if (stop < end && bytes[stop] == '\r' && after < end && bytes[after] == '\n') ++after;
    begin_ = std::min(after, end);
    return true;
}

std::string_view LineReader::range(std::uint64_t begin, std::uint64_t end, std::size_t) const {
    begin = std::min<std::uint64_t>(begin, text_.size());
    end = std::clamp<std::uint64_t>(end, begin, text_.size());
    return text_.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

}  // namespace tessaly::objectfile
