#include "objectfile/object_lines.h"

#include <algorithm>
#include <array>

#include "objectfile/vb6_number.h"

namespace tessaly::objectfile {
namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

bool mentionsAny(std::string_view loweredText, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) {
        return loweredText.find(w) != std::string_view::npos;
    });
}

std::vector<std::string> splitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        fields.emplace_back(trimmed(line.substr(start, comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

// Makes a statement of fields; trailing blank arguments are dropped, all of them unless
// `keepAllBlank` and every argument is blank.
Statement statementOf(int line, std::vector<std::string> fields, bool keepAllBlank) {
    Statement statement{line, std::move(fields.front()), {}};
    statement.args.assign(std::make_move_iterator(fields.begin() + 1),
                          std::make_move_iterator(fields.end()));
    auto& args = statement.args;
    const bool allBlank =
        std::all_of(args.begin(), args.end(), [](const std::string& a) { return a.empty(); });
    if (!(keepAllBlank && allBlank))
        while (!args.empty() && args.back().empty())
            args.pop_back();
    return statement;
}

struct PendingLine {
    int number;
    std::string text;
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

// Where the second keyword of a line starts, if there is one.
std::size_t secondKeyword(std::string_view loweredLine) {
    auto earliest = [&](std::size_t from, std::size_t& length) {
        std::size_t best = std::string_view::npos;
        for (auto keyword : kLegacyKeywords) {
            const std::size_t at = loweredLine.find(keyword, from);
            if (at < best || (at == best && keyword.size() > length)) {
                best = at;
                length = keyword.size();
            }
        }
        return best;
    };
    std::size_t length = 0;
    const std::size_t first = earliest(0, length);
    if (first == std::string_view::npos) return first;
    std::size_t ignored = 0;
    return earliest(first + length, ignored);
}

bool endsWithImage(std::string_view loweredRest) {
    loweredRest = trimmed(loweredRest);
    for (std::string_view ext : {".bmp", ".png", ".gif", ".ace"})
        if (loweredRest.ends_with(ext)) return true;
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
        if (lowered(lines[i]).find("meshbuilder") != std::string::npos) return true;
    return false;
}

std::vector<Statement> currentStatements(const std::vector<std::string_view>& lines) {
    std::vector<Statement> statements;
    std::vector<PendingLine> appended;
    auto take = [&](int number, std::string_view raw) {
        std::string_view line = raw.substr(0, raw.find(';'));
        line = trimmed(line);
        if (line.empty()) return;
        auto fields = splitFields(line);
        // A command standing in a field from the fifth on starts a line of its own.
        for (std::size_t i = 4; fields.size() > 4 && i < fields.size(); ++i) {
            if (!isCommandName(fields[i])) continue;
            std::string rest;
            for (std::size_t j = i; j < fields.size(); ++j)
                rest += (j > i ? "," : "") + fields[j];
            appended.push_back({number, std::move(rest)});
            fields.resize(i);
            break;
        }
        statements.push_back(statementOf(number, std::move(fields), true));
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
        take(static_cast<int>(i + 1), lines[i]);
    for (std::size_t i = 0; i < appended.size(); ++i) {
        const PendingLine pending = appended[i];
        take(pending.number, pending.text);
    }
    return statements;
}

LegacyStatements legacyStatements(const std::vector<std::string_view>& input) {
    std::vector<PendingLine> lines;
    lines.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i)
        lines.push_back({static_cast<int>(i + 1), std::string(input[i])});
    // Two commands on one line: the second moves to the end of the file.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string low = lowered(lines[i].text);
        const std::size_t second = secondKeyword(low);
        if (second == std::string::npos || endsWithImage(std::string_view(low).substr(second)))
            continue;
        PendingLine rest{lines[i].number, lines[i].text.substr(second)};
        lines[i].text.resize(second);
        lines.push_back(std::move(rest));
    }

    LegacyStatements out;
    bool inBlockComment = false;
    for (const auto& [number, text] : lines) {
        std::string_view line = std::string_view(text).substr(0, text.find(';'));
        const std::string low = lowered(line);
        if (!mentionsAny(low, {".bmp", ".gif", ".jpg", ".jpeg", ".png"}))
            line = line.substr(0, low.find("//"));
        std::string kept;
        if (!inBlockComment) {
            const std::size_t open = line.find("/*");
            if (open == std::string_view::npos) {
                kept = line;
            } else {
                inBlockComment = true;
                kept = line.substr(0, open);
                line = line.substr(open + 2);
            }
        }
        if (inBlockComment) {
            const std::size_t close = line.find("*/");
            if (close != std::string_view::npos) {
                if (trimmed(std::string_view(text)).find("*/") != 0) {
                    out.faultAfter = out.statements.size();
                    out.faultLine = number;
                    return out;
                }
                inBlockComment = false;
                kept += line.substr(close + 2);
            }
        }
        std::string_view content = trimmed(kept);
        if (content.empty()) continue;
        auto fields = splitFields(content);
        std::string& command = fields.front();
        const std::size_t from = command.find_first_not_of("[]");
        command = from == std::string::npos
                      ? std::string()
                      : command.substr(from, command.find_last_not_of("[]") - from + 1);
        if (command.empty()) continue;
        out.statements.push_back(statementOf(number, std::move(fields), false));
    }
    return out;
}

}  // namespace tessaly::objectfile
