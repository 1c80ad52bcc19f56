#pragma once
// Writes the lines of one object file through one large buffer, with CR LF line ends.
// Every failure (creating, writing, closing) throws a RunError naming the file and the reason;
// whatever was written before a failure stays in the file, which is always closed.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "output/number_form.h"

namespace tessaly {

class ObjectWriter {
public:
    // Creates or empties the file named exactly as given: no extension or folder is added.
    static ObjectWriter create(const std::string& name);
    // Writes to a stream that stays open afterwards (standard output); `name` is for messages.
    static ObjectWriter onStream(std::FILE* stream, std::string name);

    ObjectWriter(ObjectWriter&&) noexcept;
    ObjectWriter& operator=(ObjectWriter&&) = delete;
    ~ObjectWriter();  // keeps what was written if close() was never reached

    // The four lines that begin every object file.
    void header();
    static constexpr int kHeaderLines = 4;
    // Items written one after another, then the line end.
    template <class... Items>
    void line(const Items&... items) {
        (put(items), ...);
        endLine();
    }
    // Items without a line end: the next write continues the same line.
    template <class... Items>
    void openLine(const Items&... items) {
        (put(items), ...);
    }
    void emptyLine() { endLine(); }

    // Flushes and closes; a failure of either throws.
    void close();

    void put(std::string_view text);
    void put(const char* text) { put(std::string_view(text)); }
    void put(const std::string& text) { put(std::string_view(text)); }
    // A number that is not finite stops the run: the arithmetic behind it overflowed.
    void put(Number number);

private:
    ObjectWriter(std::FILE* stream, std::string name, bool owned);
    void endLine();
    void flush();
    [[noreturn]] void fail(const char* what, int error);

    static constexpr std::size_t kBufferSize = 1 << 18;
    std::FILE* stream_;
    std::string name_;
    bool owned_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

}  // namespace tessaly
