// The legacy parser's tokenising: a line that names two commands is cut before the second, which
// moves to the end of the file; then ';' and '//' comments and '/* */' blocks go.

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "objectfile/line_tokens.h"
#include "objectfile/object_lines.h"
#include "objectfile/simulator_number.h"

namespace tessaly::objectfile {
namespace {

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

// The keywords by the byte they start with, in either case.
const std::array<std::vector<std::string_view>, 256>& keywordsByFirstByte() {
    static const auto table = [] {
        std::array<std::vector<std::string_view>, 256> byByte;
        for (auto keyword : kLegacyKeywords) {
            const auto c = static_cast<unsigned char>(keyword[0]);
            byByte[c].push_back(keyword);
            byByte[c - 'a' + 'A'].push_back(keyword);
        }
        return byByte;
    }();
    return table;
}

// The length of the longest keyword at `at`, 0 when none starts there.
std::size_t keywordAt(std::string_view line, std::size_t at) {
    const auto& candidates = keywordsByFirstByte()[static_cast<unsigned char>(line[at])];
    std::size_t longest = 0;
    for (auto keyword : candidates)
        if (keyword.size() > longest && startsWithWord(line.substr(at), keyword))
            longest = keyword.size();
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

class LegacyLines {
public:
    LegacyLines(LineReader& reader, ObjectBuild& build) : reader_(reader), build_(build) {}

    void run() {
        Line line;
        while (!build_.isLost() && reader_.next(line)) {
            std::string_view text = line.text;
            // Two commands on one line: the second moves to the end of the file.
            const std::size_t second = secondKeyword(text);
            if (second != std::string_view::npos && !endsWithImage(text.substr(second))) {
                rescued_.push_back({line.number, line.offset + second, line.offset + text.size()});
                text = text.substr(0, second);
            }
            parse(line.number, text);
        }
        // A rescued command ends where its line ends, so whether it ends with an image's name
        // was settled when the line was cut.
        runRescued(reader_, rescued_, build_,
                   [&](const Rescued& r, std::string_view text, bool complete) {
                       const std::size_t second = secondKeyword(text);
                       if (second == std::string_view::npos && !complete) return false;
                       if (second != std::string_view::npos) {
                           rescued_.push_back({r.line, r.begin + second, r.end});
                           text = text.substr(0, second);
                       }
                       parse(r.line, text);
                       return true;
                   });
    }

private:
    void parse(int number, std::string_view text) {
        std::string_view line = text.substr(0, text.find(';'));
        if (!mentionsImage(line)) line = line.substr(0, line.find(std::string_view("//")));
        std::string_view kept = line;
        if (!inBlockComment_) {
            const std::size_t open = line.find(std::string_view("/*"));
            if (open != std::string_view::npos) {
                inBlockComment_ = true;
                kept = line.substr(0, open);
                line = line.substr(open + 2);
            }
        } else {
            kept = {};
        }
        if (inBlockComment_) {
            const std::size_t close = line.find(std::string_view("*/"));
            if (close != std::string_view::npos) {
                if (trimmed(text).find("*/") != 0) {
                    build_.loseObject(number,
                                      "a block comment's \"*/\" not at the start of its line makes "
                                      "the parser fail");
                    return;
                }
                inBlockComment_ = false;
                joined_.assign(kept);
                joined_.append(line.substr(close + 2));
                kept = joined_;
            }
        }
        const std::string_view content = trimmed(kept);
        if (content.empty()) return;
        if (const auto statement = makeStatement(number, content, true)) build_.run(*statement);
    }

    LineReader& reader_;
    ObjectBuild& build_;
    std::deque<Rescued> rescued_;
    bool inBlockComment_ = false;
    std::string joined_;  // a line's text around a block comment it closes
};

}  // namespace

void runLegacyParser(LineReader& reader, ObjectBuild& build) {
    LegacyLines(reader, build).run();
}

}  // namespace tessaly::objectfile
