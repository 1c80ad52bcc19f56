#include "output/object_writer.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "output/run_error.h"
#include "version/version.h"

namespace tessaly {

ObjectWriter ObjectWriter::create(const std::string& name) {
    return ObjectWriter(OutputFile::create(name));
}

ObjectWriter ObjectWriter::onStream(std::FILE* stream, std::string name) {
    return ObjectWriter(OutputFile::onStream(stream, std::move(name)));
}

ObjectWriter::ObjectWriter(OutputFile file)
    : file_(std::move(file)), buffer_(std::make_unique<char[]>(kBufferSize)) {}

ObjectWriter::ObjectWriter(ObjectWriter&& other) noexcept
    : file_(std::move(other.file_)),
      open_(other.open_),
      buffer_(std::move(other.buffer_)),
      used_(other.used_),
      lines_(other.lines_),
      bytes_(other.bytes_) {
    other.open_ = false;
}

ObjectWriter::~ObjectWriter() {
    if (!open_) return;
    if (!file_.replaces()) file_.write(buffer_.get(), used_);
    file_.abandon();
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
            writeOut(text.data(), text.size());
            return;
        }
    }
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
}

void ObjectWriter::put(Number number) {
    if (!std::isfinite(number.value)) throw NumberTooLarge();
    if (kBufferSize - used_ < kMaxNumberChars) flush();
    used_ = formatNumber(buffer_.get() + used_, number) - buffer_.get();
}

void ObjectWriter::endLine() {
    if (kBufferSize - used_ < 2) flush();
    buffer_[used_++] = '\r';
    buffer_[used_++] = '\n';
    ++lines_;
}

void ObjectWriter::flush() {
    const std::size_t size = used_;
    used_ = 0;
    writeOut(buffer_.get(), size);
}

void ObjectWriter::writeOut(const char* data, std::size_t size) {
    if (size == 0) return;
    if (const int error = file_.write(data, size)) {
        open_ = false;
        file_.abandon();
        throw RunError("Cannot write to the file \"" + file_.name() +
                       "\": " + std::strerror(error));
    }
    bytes_ += size;
}

WrittenObject ObjectWriter::close() {
    if (!open_) throw std::logic_error("an object file closed after its run failed");
    flush();
    open_ = false;
    file_.finish();
    return {file_.path(), lines_, bytes_};
}

}  // namespace tessaly
