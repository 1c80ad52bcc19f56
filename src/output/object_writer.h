#pragma once
// Writes the lines of one object file through one large buffer, with CR LF line ends.
// Every failure (creating, writing, closing) throws a RunError naming the file and the reason.
// Only a run that reaches close() replaces the named file; a failure, or a writer destroyed
// before close(), leaves it as it was (see OutputFile).

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "output/number_form.h"
#include "output/output_file.h"

namespace tessaly {

// What a finished run wrote.
struct WrittenObject {
    std::string path;  // absolute path of the file that holds it; empty for a stream
    std::uint64_t lines = 0;
    std::uint64_t bytes = 0;
};

class ObjectWriter {
public:
    // The file named exactly as given: no extension or folder is added.
    static ObjectWriter create(const std::string& name);
    // Writes to a stream that stays open afterwards (standard output); `name` is for messages.
    static ObjectWriter onStream(std::FILE* stream, std::string name);

    ObjectWriter(ObjectWriter&&) noexcept;
    ObjectWriter& operator=(ObjectWriter&&) = delete;
    // Without close(), a file written in place or a stream still gets the lines made so far.
    ~ObjectWriter();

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

    // Flushes and closes, and puts the file in place; a failure of any of it throws.
    WrittenObject close();
    // Whether a failure leaves the named file as it was (not so in place or on a stream).
    bool replaces() const { return file_.replaces(); }
    const std::string& name() const { return file_.name(); }

    void put(std::string_view text);
    void put(const char* text) { put(std::string_view(text)); }
    void put(const std::string& text) { put(std::string_view(text)); }
    // A number that is not finite stops the run: the arithmetic behind it overflowed.
    void put(Number number);

private:
    explicit ObjectWriter(OutputFile file);
    void endLine();
    void flush();
    void writeOut(const char* data, std::size_t size);

    static constexpr std::size_t kBufferSize = 1 << 18;
    OutputFile file_;
    bool open_ = true;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::uint64_t lines_ = 0;
    std::uint64_t bytes_ = 0;
};

}  // namespace tessaly
