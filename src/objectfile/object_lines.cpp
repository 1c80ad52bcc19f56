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
    if (i < noted_) {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1] + 1;
        return trimmed(text_.substr(begin, ends_[i] - begin));
    }
    if (cursorIndex_ < noted_) {
        cursorIndex_ = noted_ - 1;
        cursorAt_ = noted_ == 1 ? 0 : ends_[noted_ - 2] + 1;
        cursorEnd_ = ends_[noted_ - 1];
    }
    if (i < cursorIndex_) {
        cursorIndex_ = cursorAt_ = 0;
        cursorEnd_ = kUnknown;
    }
    while (true) {
        if (cursorEnd_ == kUnknown) cursorEnd_ = commaFrom(text_, cursorAt_);
        if (cursorIndex_ == i) break;
        cursorAt_ = std::min(cursorEnd_ + 1, text_.size());
        cursorEnd_ = kUnknown;
        ++cursorIndex_;
    }
    return trimmed(text_.substr(cursorAt_, cursorEnd_ - cursorAt_));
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

void ArgumentList::split(std::string_view text, bool keepAllBlank) {
    text_ = text;
    cursorIndex_ = cursorAt_ = 0;
    cursorEnd_ = kUnknown;
    // One pass: where the first arguments end, how many there are, and the last not blank.
    std::size_t fields = 1, lastFilled = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',') {
            if (fields <= kNoted) ends_[fields - 1] = static_cast<std::uint32_t>(i);
            ++fields;
        } else if (!isSpace(c)) {
            lastFilled = fields;
        }
    }
    if (fields <= kNoted) ends_[fields - 1] = static_cast<std::uint32_t>(text.size());
    count_ = lastFilled > 0 ? lastFilled : (keepAllBlank ? fields : 0);
    noted_ = std::min({fields, kNoted, count_});
}

bool makeStatement(int line, std::string_view text, bool legacy, Statement& statement) {
    const std::size_t found = commaFrom(text, 0);
    std::string_view command = trimmed(text.substr(0, found));
    if (legacy) command = withoutBrackets(command);
    if (legacy && command.empty()) return false;
    statement.line = line;
    statement.command = command;
    if (found == text.size())
        statement.args.clear();
    else
        statement.args.split(text.substr(found + 1), !legacy);
    return true;
}

}  // namespace tessaly::objectfile
