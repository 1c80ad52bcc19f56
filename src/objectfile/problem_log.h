#pragma once
// One parser's messages: every one counted, the first ones kept. A line keeps at most
// kMessagesKeptPerLine and the file at most kMessagesKeptPerFile; the rest are counted where
// they were left out. The message that loses the object is always kept.

#include <string>
#include <unordered_map>
#include <vector>

#include "objectfile/object_model.h"

namespace tessaly::objectfile {

class ProblemLog {
public:
    explicit ProblemLog(Parser parser) : parser_(parser) {}

    // Whether a message of `line` would be kept; when not, its text need not be made.
    bool keeps(int line) const;
    void add(int line, Level level, std::string message, bool losesObject = false);

    std::vector<Problem> takeProblems() { return std::move(kept_); }
    const MessageCounts& counts() const { return counts_; }

private:
    struct LineSlot {
        std::size_t kept = 0;
        std::size_t last = 0;  // index in kept_ of the line's last kept message
    };

    Parser parser_;
    std::vector<Problem> kept_;
    std::unordered_map<int, LineSlot> lines_;  // only while the file keeps messages
    MessageCounts counts_;
};

}  // namespace tessaly::objectfile
