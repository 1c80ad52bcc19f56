// The legacy parser's tokenising: a line that names two commands is cut before the second, which
// moves to the end of the file; then ';' and '//' comments and '/* */' blocks go.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "objectfile/command_batches.h"
#include "objectfile/legacy_keywords.h"
#include "objectfile/line_tokens.h"
#include "objectfile/parsers.h"
#include "objectfile/plain_runs.h"
#include "objectfile/simulator_number.h"
#include "objectfile/text_pieces.h"

namespace tessaly::objectfile {
namespace {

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

constexpr std::string_view kBlockCommentFault =
    "a block comment's \"*/\" inside its line makes the parser fail";

// Reads the lines and hands on the text of each command they hold.
class LegacyLines {
public:
    LegacyLines(LineReader& reader, CommandSink& sink, bool splitsCommands)
        : reader_(reader), sink_(sink), splitsCommands_(splitsCommands) {}

    void run() {
        readLines();
        runRescuedCommands();
    }

    void readLines() {
        Line line;
        while (!sink_.stopped() && reader_.next(line))
            take(line);
    }

    void take(const Line& line) {
        lastLine_ = line.number;
        std::string_view text = line.text;
        // Two commands on one line (CSV only): the second moves to the end of the file, where
        // the parser numbers it past the last line.
        const std::size_t second =
            splitsCommands_ ? secondKeywordPassingOver(text) : std::string_view::npos;
        if (second != std::string_view::npos && !endsWithImage(text.substr(second))) {
            rescued_.push_back({++rescuedCount_, line.offset + second, line.offset + text.size()});
            text = text.substr(0, second);
        }
        parse(line.number, text);
    }

    // The lines read so far, and the commands rescued from them, numbered from 1.
    int lines() const { return lastLine_; }
    std::deque<Rescued>& rescued() { return rescued_; }
    bool inBlockComment() const { return inBlockComment_; }
    void startInBlockComment() { inBlockComment_ = true; }
    // Goes on after `lines` lines read elsewhere, with the commands rescued from them.
    void resume(int lines, std::deque<Rescued> rescued, bool inBlockComment) {
        lastLine_ = lines;
        rescuedCount_ = static_cast<int>(rescued.size());
        rescued_ = std::move(rescued);
        inBlockComment_ = inBlockComment;
    }

    void runRescuedCommands() {
        // A rescued command ends where its line ends, so whether it ends with an image's name
        // was settled when the line was cut.
        runRescued(
            reader_, rescued_, [&] { return sink_.stopped(); },
            [&](const Rescued& r, std::string_view text, bool complete) {
                const std::size_t second = secondKeywordPassingOver(text);
                if (second == std::string_view::npos && !complete) return false;
                if (second != std::string_view::npos) {
                    rescued_.push_back({++rescuedCount_, r.begin + second, r.end});
                    text = text.substr(0, second);
                }
                parse(lastLine_ + r.line, text);
                return true;
            });
    }

private:
    void parse(int number, std::string_view text) {
        std::string_view line = text.substr(0, byteFrom(text, ';', 0));
        // Comments of either kind start with a slash, which most lines lack.
        const bool slash = byteFrom(line, '/', 0) != line.size();
        const std::size_t slashes =
            slash ? line.find(std::string_view("//")) : std::string_view::npos;
        if (slashes != std::string_view::npos && !mentionsImage(line))
            line = line.substr(0, slashes);
        std::string_view kept = line;
        if (!inBlockComment_) {
            const std::size_t open =
                slash ? line.find(std::string_view("/*")) : std::string_view::npos;
            if (open != std::string_view::npos) {
                inBlockComment_ = true;
                // The parser takes what follows the line's first "*/" with a length that only
                // fits when that "*/" starts the line: anywhere else it fails.
                const std::size_t close = line.find(std::string_view("*/"));
                if (close != std::string_view::npos && close != 0) {
                    sink_.fault(number, kBlockCommentFault);
                    return;
                }
                if (close == 0) {
                    joined_.assign(line.substr(0, open));
                    joined_.append(line.substr(2));
                    kept = joined_;
                } else {
                    kept = line.substr(0, open);
                }
            }
        } else {
            const std::size_t close = line.find(std::string_view("*/"));
            kept = {};
            if (close != std::string_view::npos) {
                // The rest is taken with the same length: it fits only at the start or the end.
                if (close != 0 && close + 2 != line.size()) {
                    sink_.fault(number, kBlockCommentFault);
                    return;
                }
                inBlockComment_ = false;
                kept = line.substr(close + 2);
            }
        }
        const std::string_view content = trimmed(kept);
        if (!content.empty()) sink_.command(number, content);
    }

    LineReader& reader_;
    CommandSink& sink_;
    const bool splitsCommands_;
    std::deque<Rescued> rescued_;
    int lastLine_ = 0;
    int rescuedCount_ = 0;
    bool inBlockComment_ = false;
    std::string joined_;  // a line's text around a block comment it closes
};

// Runs each command as it is handed on.
class Runner {
public:
    explicit Runner(ObjectBuild& build) : build_(build) {}
    bool run(int line, std::string_view text) {
        if (build_.isB3d())
            makeLegacyB3dStatement(line, text, statement_);
        else
            makeStatement(line, text, true, statement_);
        build_.run(statement_);
        return !build_.isLost();
    }
    void fault(int line, std::string_view why) { build_.loseObject(line, std::string(why)); }

private:
    ObjectBuild& build_;
    Statement statement_;  // made anew for each command
};

class RunAtOnce : public CommandSink {
public:
    explicit RunAtOnce(ObjectBuild& build) : build_(build), runner_(build) {}
    void command(int line, std::string_view text) override { runner_.run(line, text); }
    void fault(int line, std::string_view why) override { runner_.fault(line, why); }
    bool stopped() const override { return build_.isLost(); }

private:
    ObjectBuild& build_;
    Runner runner_;
};

// What the lines of one piece of a large text make, read as if a block comment was open at its
// start or not: their statements, numbered from the piece's first line, where the parser fails,
// and the commands rescued from them.
struct LegacyPiece {
    std::vector<Statement> statements;
    std::vector<PlainRun> plainRuns;                   // weighed when the geometry is not kept
    std::vector<std::unique_ptr<std::string>> copies;  // texts of lines joined around a comment
    std::optional<std::pair<int, std::string>> fault;
    std::deque<Rescued> rescued;  // numbered from 1
    int lines = 0;
    std::size_t resumeAt = 0;  // where the reading stopped short, else the piece's end
    bool startsInComment = false, endsInComment = false;
};

// Makes the statements of a piece's commands, as the thread that runs them would, up to the
// memory a piece may take.
class PieceStatements : public CommandSink {
public:
    PieceStatements(LegacyPiece& into, std::string_view text, bool b3d, const RunWeighing& weighing)
        : into_(into), text_(text), b3d_(b3d), runs_(weighing, into.plainRuns) {
        into_.statements.reserve(kPieceMadeBytes / sizeof(Statement));  // never grown beyond
    }
    void command(int line, std::string_view text) override {
        const std::less_equal<const char*> notAfter;  // a total order, whatever the pointers
        if (!notAfter(text_.data(), text.data()) ||
            !notAfter(text.data() + text.size(), text_.data() + text_.size())) {
            into_.copies.push_back(std::make_unique<std::string>(text));
            text = *into_.copies.back();
        }
        Statement& made = into_.statements.emplace_back();
        if (b3d_)
            makeLegacyB3dStatement(line, text, made);
        else
            makeStatement(line, text, true, made);
        runs_.weigh(made, into_.statements.size() - 1);
    }
    void fault(int line, std::string_view why) override {
        into_.fault.emplace(line, std::string(why));
    }
    bool stopped() const override {
        return into_.fault || into_.statements.size() >= kPieceMadeBytes / sizeof(Statement);
    }
    void finish() { runs_.finish(); }

private:
    LegacyPiece& into_;
    std::string_view text_;
    const bool b3d_;
    PlainRunFinder runs_;
};

// Reads the piece's lines into `piece`, whose memory is kept.
void readPiece(const ObjectText& text, std::size_t begin, std::size_t end, bool b3d, bool inComment,
               const RunWeighing& weighing, LegacyPiece& piece) {
    piece.statements.clear();
    piece.copies.clear();
    piece.fault.reset();
    piece.startsInComment = inComment;
    LineReader reader(text, begin, end);
    PieceStatements sink(piece, text.memory(), b3d, weighing);
    LegacyLines lines(reader, sink, !b3d);
    if (inComment) lines.startInBlockComment();
    lines.readLines();
    sink.finish();
    piece.rescued = std::move(lines.rescued());
    piece.lines = lines.lines();
    piece.resumeAt = reader.position();
    piece.endsInComment = lines.inBlockComment();
}

// The statements of the pieces run in order, then the commands rescued from all of them. A
// piece is read as if no block comment was open at its start; where one was, it is read again.
void runInPieces(const ObjectText& text, ObjectBuild& build, WorkPool* pool) {
    const bool b3d = build.isB3d();
    const RunWeighing weighing = build.runWeighing();
    PiecesAhead<LegacyPiece> ahead(pool, text, [&](const TextPiece& piece, LegacyPiece& into) {
        readPiece(text, piece.begin, piece.end, b3d, false, weighing, into);
    });
    int linesBefore = 0;
    bool inComment = false;
    std::deque<Rescued> rescued;
    TextPiece piece;
    while (LegacyPiece* made = ahead.next(piece)) {
        if (made->startsInComment != inComment)
            readPiece(text, piece.begin, piece.end, b3d, inComment, weighing, *made);
        while (true) {
            if (!build.runPiece(made->statements, made->plainRuns, linesBefore)) return;
            if (made->fault) {
                build.loseObject(linesBefore + made->fault->first, made->fault->second);
                return;
            }
            const int rescuedBefore = static_cast<int>(rescued.size());
            for (Rescued r : made->rescued) {
                r.line += rescuedBefore;
                rescued.push_back(r);
            }
            linesBefore += made->lines;
            inComment = made->endsInComment;
            if (made->resumeAt >= piece.end) break;
            readPiece(text, made->resumeAt, piece.end, b3d, inComment, weighing, *made);
        }
    }
    LineReader reader(text);
    RunAtOnce atOnce(build);
    LegacyLines rest(reader, atOnce, !b3d);
    rest.resume(linesBefore, std::move(rescued), inComment);
    rest.runRescuedCommands();
}

// Runs each command as it is handed on, with the current parser's statement of the same text
// where that parser made one: split alike, but for the blank arguments that the legacy parser
// drops even when all are blank.
class RunSharing : public CommandSink {
public:
    RunSharing(ObjectBuild& build, const CurrentReading* current)
        : build_(build), runner_(build), current_(current) {}
    void command(int line, std::string_view text) override {
        const Statement* made =
            current_ && !build_.isB3d() ? current_->madeOf(line, text) : nullptr;
        const std::size_t count = made ? made->args.size() : 0;
        if (made && (count == 0 || !isBlank(made->args.untrimmed(count - 1))))
            build_.run(*made);
        else
            runner_.run(line, text);
    }
    void fault(int line, std::string_view why) override { runner_.fault(line, why); }
    bool stopped() const override { return build_.isLost(); }

private:
    ObjectBuild& build_;
    Runner runner_;
    const CurrentReading* current_;
};

}  // namespace

struct LegacyReading::Lines {
    Lines(LineReader& reader, ObjectBuild& build, const CurrentReading* current)
        : sharing(build, current), lines(reader, sharing, !build.isB3d()) {}
    RunSharing sharing;
    LegacyLines lines;
};

LegacyReading::LegacyReading(LineReader& reader, ObjectBuild& build, const CurrentReading* current)
    : build_(build), lines_(std::make_unique<Lines>(reader, build, current)) {}
LegacyReading::~LegacyReading() = default;

void LegacyReading::take(const Line& line) {
    if (!build_.isLost()) lines_->lines.take(line);
}

void LegacyReading::finish() {
    lines_->lines.runRescuedCommands();
}

bool legacySplitMeetsNul(const ObjectText& text) {
    // The parser splits every line before it reads any command, asking for the extension of
    // what follows a line's second command: with a NUL in it, that fails at once.
    LineReader reader(text);
    Line line;
    while (reader.next(line)) {
        if (line.text.find('\0') == std::string_view::npos) continue;
        const std::size_t second = secondKeywordPassingOver(line.text);
        if (second != std::string_view::npos &&
            line.text.find('\0', second) != std::string_view::npos)
            return true;
    }
    return false;
}

void runLegacyParser(const ObjectText& text, ObjectBuild& build, WorkPool* pool) {
    if (readsInPieces(text, pool)) {
        runInPieces(text, build, pool);
        return;
    }
    LineReader reader(text);
    // Reading and cutting the lines takes a third of the parser's time: a worker of its own, when
    // one waits for work.
    CommandBatches batches(reader.text());
    Runner runner(build);
    const bool alongside = runAlongside(
        pool,
        [&] {
            try {
                LegacyLines(reader, batches, !build.isB3d()).run();
            } catch (...) {
                batches.finish();
                throw;
            }
            batches.finish();
        },
        [&] {
            batches.consume([&](int line, std::string_view text) { return runner.run(line, text); },
                            [&](int line, std::string_view why) { runner.fault(line, why); });
        },
        [&] { batches.stopReading(); });
    if (alongside) return;
    RunAtOnce atOnce(build);
    LegacyLines(reader, atOnce, !build.isB3d()).run();
}

}  // namespace tessaly::objectfile
