// The current parser's tokenising: the line cut at its first ';' and trimmed, and a command
// standing in a field from the fifth on moved to a line of its own at the end of the file.

#include <cstring>
#include <deque>

#include "objectfile/line_tokens.h"
#include "objectfile/object_lines.h"
#include "objectfile/simulator_number.h"

namespace tessaly::objectfile {
namespace {

class CurrentLines {
public:
    CurrentLines(LineReader& reader, ObjectBuild& build) : reader_(reader), build_(build) {}

    void run() {
        Line line;
        while (!build_.isLost() && reader_.next(line)) {
            std::string_view text = line.text;
            if (const void* semicolon = std::memchr(text.data(), ';', text.size()))
                text =
                    text.substr(0, std::size_t(static_cast<const char*>(semicolon) - text.data()));
            const std::string_view content = trimmed(text);
            if (content.empty()) continue;
            const std::uint64_t begin =
                line.offset + std::size_t(content.data() - line.text.data());
            take(line.number, content, begin, begin + content.size(), true);
        }
        // A rescued command was cut and trimmed with its line; only the blanks before it remain.
        runRescued(reader_, rescued_, build_,
                   [&](const Rescued& r, std::string_view text, bool complete) {
                       const std::string_view content = trimmed(text);
                       if (content.empty()) return complete;
                       const std::size_t lead = std::size_t(content.data() - text.data());
                       return take(r.line, text.substr(lead), r.begin + lead, r.end, complete);
                   });
    }

private:
    // Runs the command that `content` (the file's bytes [begin, end), or their start when not
    // `complete`) starts with, and queues the one it holds from its fifth field on, if any.
    // False when more of the text is needed.
    bool take(int line, std::string_view content, std::uint64_t begin, std::uint64_t end,
              bool complete) {
        std::size_t start = 0, field = 0, cut = std::string_view::npos;
        while (true) {
            const std::size_t comma = content.find(',', start);
            if (comma == std::string_view::npos && !complete) return false;
            if (field >= 4 && isCommandName(trimmed(content.substr(start, comma - start)))) {
                cut = start;
                break;
            }
            if (comma == std::string_view::npos) break;
            start = comma + 1;
            ++field;
        }
        if (cut != std::string_view::npos) {
            rescued_.push_back({line, begin + cut, end});
            content = content.substr(0, cut - 1);
        }
        if (const auto statement = makeStatement(line, content, false)) build_.run(*statement);
        return true;
    }

    LineReader& reader_;
    ObjectBuild& build_;
    std::deque<Rescued> rescued_;
};

}  // namespace

void runCurrentParser(LineReader& reader, ObjectBuild& build) {
    CurrentLines(reader, build).run();
}

}  // namespace tessaly::objectfile
