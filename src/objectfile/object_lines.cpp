#include "objectfile/object_lines.h"

#include <algorithm>
#include <array>

#include "objectfile/simulator_number.h"

namespace tessaly::objectfile {
namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether `text` holds the lower-case `word` in any case.
bool containsWord(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [](char a, char b) { return lower(a) == b; }) != text.end();
}

bool startsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && std::equal(word.begin(), word.end(), text.begin(),
                                                    [](char w, char t) { return w == lower(t); });
}

bool mentionsImage(std::string_view text) {
    for (std::size_t dot = text.find('.'); dot != std::string_view::npos;
         dot = text.find('.', dot + 1)) {
        const std::string_view rest = text.substr(dot);
        static constexpr std::string_view kImages[] = {".bmp", ".gif", ".jpg", ".jpeg", ".png"};
        for (std::string_view ext : kImages)
            if (startsWithWord(rest, ext)) return true;
    }
    return false;
}

std::string_view withoutBrackets(std::string_view command) {
    while (!command.empty() && (command.front() == '[' || command.front() == ']'))
        command.remove_prefix(1);
    while (!command.empty() && (command.back() == '[' || command.back() == ']'))
        command.remove_suffix(1);
    return command;
}

// Collects statements, their arguments in one pool; spans are made when all are in.
class StatementMaker {
public:
    // `legacy`: trailing blank arguments all go, and the command loses its brackets
    // ("[MeshBuilder]" is "MeshBuilder").
    void add(int line, std::string_view text, bool legacy) {
        const std::size_t first = out_.argPool.size();
        std::string_view command;
        std::size_t start = 0;
        bool isCommand = true;
        while (true) {
            const std::size_t comma = text.find(',', start);
            const std::string_view field = trimmed(text.substr(start, comma - start));
            if (isCommand)
                command = legacy ? withoutBrackets(field) : field;
            else
                out_.argPool.push_back(field);
            isCommand = false;
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        // Trailing blank arguments go, but the current parser keeps them when all are blank.
        const auto begin = out_.argPool.begin() + static_cast<std::ptrdiff_t>(first);
        const bool allBlank =
            std::all_of(begin, out_.argPool.end(), [](std::string_view a) { return a.empty(); });
        if (legacy || !allBlank)
            while (out_.argPool.size() > first && out_.argPool.back().empty())
                out_.argPool.pop_back();
        if (legacy && command.empty()) {
            out_.argPool.resize(first);
            return;
        }
        pending_.push_back({line, command, first, out_.argPool.size() - first});
    }
    std::string_view keep(std::string text) { return out_.madeText.emplace_back(std::move(text)); }
    std::size_t count() const { return pending_.size(); }

    Statements finish() {
        out_.list.reserve(pending_.size());
        for (const auto& p : pending_)
            out_.list.push_back(Statement{
                p.line, p.command,
                std::span<const std::string_view>(out_.argPool.data() + p.first, p.count)});
        return std::move(out_);
    }

private:
    struct Pending {
        int line;
        std::string_view command;
        std::size_t first, count;
    };
    Statements out_;
    std::vector<Pending> pending_;
};

struct PendingLine {
    int number;
    std::string_view text;
};

// Keywords the legacy parser looks for twice on one line, to split it.
constexpr std::array<std::string_view, 13> kLegacyKeywords = {"createmeshbuilder",
                                                              "addvertex",
                                                              "addface",
                                                              "setcolor",
                                                              "translate",
                                                              "rotate",
                                                              "generatenormals",
                                                              "loadtexture",
                                                              "settexturecoordinates",
                                                              "setemissivecolor",
                                                              "setdecaltransparentcolor",
                                                              "enablecrossfading",
                                                              "loadlightmap"};

// The keywords by their first letter.
const std::array<std::vector<std::string_view>, 26>& keywordsByLetter() {
    static const auto table = [] {
        std::array<std::vector<std::string_view>, 26> byLetter;
        for (auto keyword : kLegacyKeywords)
            byLetter[keyword[0] - 'a'].push_back(keyword);
        return byLetter;
    }();
    return table;
}

// The length of the longest keyword at `at`, 0 when none starts there.
std::size_t keywordAt(std::string_view line, std::size_t at) {
    const char c = lower(line[at]);
    if (c < 'a' || c > 'z') return 0;
    std::size_t longest = 0;
    const std::string_view rest = line.substr(at);
    for (auto keyword : keywordsByLetter()[c - 'a'])
        if (keyword.size() > longest && startsWithWord(rest, keyword)) longest = keyword.size();
    return longest;
}

// Where the second keyword of a line starts, if there is one.
std::size_t secondKeyword(std::string_view line) {
    bool seenFirst = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::size_t length = keywordAt(line, i);
        if (length == 0) continue;
        if (seenFirst) return i;
        seenFirst = true;
        i += length - 1;
    }
    return std::string_view::npos;
}

bool endsWithImage(std::string_view rest) {
    rest = trimmed(rest);
    static constexpr std::string_view kImages[] = {".bmp", ".png", ".gif", ".ace"};
    for (std::string_view ext : kImages)
        if (rest.size() >= ext.size() && containsWord(rest.substr(rest.size() - ext.size()), ext))
            return true;
    return false;
}

}  // namespace

std::vector<std::string_view> splitLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool looksLikeObject(const std::vector<std::string_view>& lines) {
    const std::size_t first = std::min<std::size_t>(lines.size(), 100);
    for (std::size_t i = 0; i < first; ++i)
        if (containsWord(lines[i], "meshbuilder")) return true;
    return false;
}

Statements currentStatements(const std::vector<std::string_view>& lines) {
    StatementMaker maker;
    std::vector<PendingLine> appended;
    auto take = [&](int number, std::string_view raw) {
        const std::string_view line = trimmed(raw.substr(0, raw.find(';')));
        if (line.empty()) return;
        // A command standing in a field from the fifth on starts a line of its own, at the end.
        std::size_t start = 0, field = 0, cut = std::string_view::npos;
        while (cut == std::string_view::npos) {
            const std::size_t comma = line.find(',', start);
            if (field >= 4 && isCommandName(trimmed(line.substr(start, comma - start))))
                cut = start;
            if (comma == std::string_view::npos) break;
            start = comma + 1;
            ++field;
        }
        if (cut != std::string_view::npos) appended.push_back({number, line.substr(cut)});
        maker.add(number, line.substr(0, cut == std::string_view::npos ? line.size() : cut - 1),
                  false);
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
        take(static_cast<int>(i + 1), lines[i]);
    for (std::size_t i = 0; i < appended.size(); ++i)
        take(appended[i].number, appended[i].text);
    return maker.finish();
}

LegacyStatements legacyStatements(const std::vector<std::string_view>& input) {
    std::vector<PendingLine> lines;
    lines.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i)
        lines.push_back({static_cast<int>(i + 1), input[i]});
    // Two commands on one line: the second moves to the end of the file.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view text = lines[i].text;
        const std::size_t second = secondKeyword(text);
        if (second == std::string_view::npos || endsWithImage(text.substr(second))) continue;
        lines[i].text = text.substr(0, second);
        lines.push_back({lines[i].number, text.substr(second)});
    }

    StatementMaker maker;
    LegacyStatements out;
    bool inBlockComment = false;
    for (const auto& [number, text] : lines) {
        std::string_view line = text.substr(0, text.find(';'));
        if (!mentionsImage(line)) line = line.substr(0, line.find(std::string_view("//")));
        std::string_view kept = line;
        if (!inBlockComment) {
            const std::size_t open = line.find(std::string_view("/*"));
            if (open != std::string_view::npos) {
                inBlockComment = true;
                kept = line.substr(0, open);
                line = line.substr(open + 2);
            }
        } else {
            kept = {};
        }
        if (inBlockComment) {
            const std::size_t close = line.find(std::string_view("*/"));
            if (close != std::string_view::npos) {
                if (trimmed(text).find("*/") != 0) {
                    out.faultAfter = maker.count();
                    out.faultLine = number;
                    break;
                }
                inBlockComment = false;
                kept = maker.keep(std::string(kept) + std::string(line.substr(close + 2)));
            }
        }
        const std::string_view content = trimmed(kept);
        if (content.empty()) continue;
        maker.add(number, content, true);
    }
    out.statements = maker.finish();
    return out;
}

}  // namespace tessaly::objectfile
