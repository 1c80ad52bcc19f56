#include "output/object_writer.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "output/run_error.h"
#include "version/version.h"

namespace tessaly {

namespace {
std::string reason(int error) {
    return error ? std::strerror(error) : "unknown error";
}
}  // namespace

ObjectWriter ObjectWriter::create(const std::string& name) {
    errno = 0;
    std::FILE* stream = name.empty() ? nullptr : std::fopen(name.c_str(), "wb");
    if (!stream) {
        const int error = name.empty() ? ENOENT : errno;
        throw RunError("Cannot create the file \"" + name + "\": " + reason(error));
    }
    return ObjectWriter(stream, name, true);
}

ObjectWriter ObjectWriter::onStream(std::FILE* stream, std::string name) {
    return ObjectWriter(stream, std::move(name), false);
}

ObjectWriter::ObjectWriter(std::FILE* stream, std::string name, bool owned)
    : stream_(stream),
      name_(std::move(name)),
      owned_(owned),
      buffer_(std::make_unique<char[]>(kBufferSize)) {
    std::setvbuf(stream_, nullptr, _IONBF, 0);
}

ObjectWriter::ObjectWriter(ObjectWriter&& other) noexcept
    : stream_(other.stream_),
      name_(std::move(other.name_)),
      owned_(other.owned_),
      buffer_(std::move(other.buffer_)),
      used_(other.used_) {
    other.stream_ = nullptr;
}

ObjectWriter::~ObjectWriter() {
    if (!stream_) return;
    std::fwrite(buffer_.get(), 1, used_, stream_);
    if (owned_) std::fclose(stream_);
}

void ObjectWriter::header() {
    line(";Created with Tessaly ", kVersionText);
    line(";Author=");
    line(";Copyright=");
    line(" ");
}

void ObjectWriter::put(std::string_view text) {
    if (text.size() > kBufferSize - used_) {
        flush();
        if (text.size() > kBufferSize) {
            if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size())
                fail("write to", errno);
            return;
        }
    }
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
}

void ObjectWriter::put(Number number) {
    if (!std::isfinite(number.value))
        throw RunError("The arithmetic overflowed while writing \"" + name_ +
                       "\": a number became too large; the file holds the lines before it.");
    if (kBufferSize - used_ < kMaxNumberChars) flush();
    used_ = formatNumber(buffer_.get() + used_, number) - buffer_.get();
}

void ObjectWriter::endLine() {
    if (kBufferSize - used_ < 2) flush();
    buffer_[used_++] = '\r';
    buffer_[used_++] = '\n';
}

void ObjectWriter::flush() {
    if (used_ == 0) return;
    const std::size_t size = used_;
    used_ = 0;
    errno = 0;
    if (std::fwrite(buffer_.get(), 1, size, stream_) != size) fail("write to", errno);
}

void ObjectWriter::close() {
    flush();
    std::FILE* stream = stream_;
    stream_ = nullptr;
    errno = 0;
    const int result = owned_ ? std::fclose(stream) : std::fflush(stream);
    if (result != 0) {
        const int error = errno;
        throw RunError("Cannot finish writing the file \"" + name_ + "\": " + reason(error));
    }
}

void ObjectWriter::fail(const char* what, int error) {
    std::FILE* stream = stream_;
    stream_ = nullptr;
    if (owned_) std::fclose(stream);
    throw RunError(std::string("Cannot ") + what + " the file \"" + name_ + "\": " + reason(error));
}

}  // namespace tessaly
