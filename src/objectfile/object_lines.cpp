#include "objectfile/object_lines.h"

#include <algorithm>

#include "objectfile/line_tokens.h"
#include "objectfile/simulator_number.h"

namespace tessaly::objectfile {
namespace {

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view withoutBrackets(std::string_view command) {
    while (!command.empty() && (command.front() == '[' || command.front() == ']'))
        command.remove_prefix(1);
    while (!command.empty() && (command.back() == '[' || command.back() == ']'))
        command.remove_suffix(1);
    return command;
}

}  // namespace

std::string_view ArgumentList::operator[](std::size_t i) const {
    if (i < cursorIndex_) cursorIndex_ = cursorAt_ = 0;
    while (cursorIndex_ < i) {
        const std::size_t comma = text_.find(',', cursorAt_);
        cursorAt_ = comma == std::string_view::npos ? text_.size() : comma + 1;
        ++cursorIndex_;
    }
    const std::size_t end = text_.find(',', cursorAt_);
    return trimmed(text_.substr(cursorAt_, end - cursorAt_));
}

bool startsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() &&
           std::equal(word.begin(), word.end(), text.begin(),
                      [](char w, char t) { return w == lowerAscii(t); });
}

bool containsWord(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [](char a, char b) { return lowerAscii(a) == b; }) != text.end();
}

bool mentionsMeshBuilder(std::string_view line) {
    return containsWord(line, "meshbuilder");
}

std::optional<Statement> makeStatement(int line, std::string_view text, bool legacy) {
    const std::size_t comma = text.find(',');
    std::string_view command = trimmed(text.substr(0, comma));
    if (legacy) command = withoutBrackets(command);
    if (legacy && command.empty()) return std::nullopt;
    if (comma == std::string_view::npos) return Statement{line, command, {}};
    const std::string_view rest = text.substr(comma + 1);
    // One pass for how many arguments there are and the last that is not blank.
    std::size_t fields = 1, lastFilled = 0;
    bool anyFilled = false;
    for (char c : rest) {
        if (c == ',') {
            ++fields;
        } else if (!isSpace(c)) {
            anyFilled = true;
            lastFilled = fields;
        }
    }
    const std::size_t count = anyFilled ? lastFilled : (legacy ? 0 : fields);
    return Statement{line, command, ArgumentList(rest, count)};
}

}  // namespace tessaly::objectfile
