// The current parser's tokenising: the line cut at its first ';' and trimmed, and a command
// standing in a field from the fifth on moved to a line of its own at the end of the file.

#include <deque>
#include <memory>
#include <vector>

#include "objectfile/line_tokens.h"
#include "objectfile/parsers.h"
#include "objectfile/plain_runs.h"
#include "objectfile/simulator_number.h"
#include "objectfile/statement_batches.h"
#include "objectfile/text_pieces.h"

namespace tessaly::objectfile {
namespace {

class CurrentLines {
public:
    CurrentLines(LineReader& reader, StatementSink& sink, bool b3d)
        : reader_(reader), sink_(sink), b3d_(b3d) {}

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
        text = text.substr(0, byteFrom(text, ';', 0));
        const std::string_view content = trimmed(text);
        if (content.empty()) return;
        if (b3d_) {
            // B3D: no multi-column rescue.
            makeCurrentB3dStatement(line.number, content, statement_);
            sink_.statement(statement_);
            return;
        }
        const std::uint64_t begin = line.offset + std::size_t(content.data() - line.text.data());
        takeWhole(line.number, content, begin, begin + content.size());
    }

    // The statement made last, when it was made of all of `content` of line `line`.
    const Statement* madeOf(int line, std::string_view content) const {
        const bool same = wholeLine_ == line && whole_.data() == content.data() &&
                          whole_.size() == content.size();
        return same ? &statement_ : nullptr;
    }

    // The lines read so far, and the commands rescued from them, numbered from 1.
    int lines() const { return lastLine_; }
    std::deque<Rescued>& rescued() { return rescued_; }
    // Goes on after `lines` lines read elsewhere, with the commands rescued from them.
    void resume(int lines, std::deque<Rescued> rescued) {
        lastLine_ = lines;
        rescuedCount_ = static_cast<int>(rescued.size());
        rescued_ = std::move(rescued);
    }

    void runRescuedCommands() {
        // A rescued command was cut and trimmed with its line; only the blanks before it remain.
        // The parser appends it to its lines, so its messages name a line past the last.
        runRescued(
            reader_, rescued_, [&] { return sink_.stopped(); },
            [&](const Rescued& r, std::string_view text, bool complete) {
                const std::string_view content = trimmed(text);
                if (content.empty()) return complete;
                const std::size_t lead = std::size_t(content.data() - text.data());
                return take(lastLine_ + r.line, text.substr(lead), r.begin + lead, r.end, complete);
            });
    }

private:
    // Runs the command that `content` (the file's bytes [begin, end), or their start when not
    // `complete`) starts with, and queues the one it holds from its fifth field on, if any.
    // False when more of the text is needed. A rescued command's text runs to the end of its
    // line, so only the part up to the next command is read, however long the line.
    bool take(int line, std::string_view content, std::uint64_t begin, std::uint64_t end,
              bool complete) {
        std::size_t start = 0, field = 0, cut = std::string_view::npos;
        while (true) {
            const std::size_t found = commaFrom(content, start);
            const std::size_t comma = found == content.size() ? std::string_view::npos : found;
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
            rescued_.push_back({++rescuedCount_, begin + cut, end});
            content = content.substr(0, cut - 1);
        }
        if (makeStatement(line, content, false, statement_)) sink_.statement(statement_);
        return true;
    }

    // The same for a line read whole, split once: the fields from the fifth on are the
    // statement's arguments from the fourth on.
    void takeWhole(int line, std::string_view content, std::uint64_t begin, std::uint64_t end) {
        makeStatement(line, content, false, statement_);
        wholeLine_ = line;
        whole_ = content;
        const ArgumentList& args = statement_.args;
        for (std::size_t a = 3; a < args.size(); ++a) {
            if (!isCommandName(args[a])) continue;
            // The cut is where that field starts, blanks and all: past the comma before it.
            const std::string_view field = args[a];
            std::size_t cut = std::size_t(field.data() - content.data());
            while (content[cut - 1] != ',')
                --cut;
            rescued_.push_back({++rescuedCount_, begin + cut, end});
            makeStatement(line, content.substr(0, cut - 1), false, statement_);
            wholeLine_ = 0;
            break;
        }
        sink_.statement(statement_);
    }

    LineReader& reader_;
    StatementSink& sink_;
    const bool b3d_;
    std::deque<Rescued> rescued_;  // numbered in the order the parser appends them
    int lastLine_ = 0;
    int rescuedCount_ = 0;
    Statement statement_;  // made anew for each command
    int wholeLine_ = 0;    // the line statement_ was made of whole, if it was
    std::string_view whole_;
};

// Runs each statement as it is made.
class RunAtOnce : public StatementSink {
public:
    explicit RunAtOnce(ObjectBuild& build) : build_(build) {}
    void statement(const Statement& statement) override { build_.run(statement); }
    bool stopped() const override { return build_.isLost(); }

private:
    ObjectBuild& build_;
};

// What the lines of one piece of a large text make: their statements, numbered from the
// piece's first line, and the commands rescued from them.
struct CurrentPiece {
    std::vector<Statement> statements;
    std::vector<PlainRun> plainRuns;  // weighed when the geometry is not kept
    std::deque<Rescued> rescued;      // numbered from 1
    int lines = 0;
    std::size_t resumeAt = 0;  // where the reading stopped short, else the piece's end
};

// Keeps the statements of a piece, up to the memory a piece may take, and weighs their runs.
class PieceStatements : public StatementSink {
public:
    PieceStatements(CurrentPiece& into, const RunWeighing& weighing)
        : into_(into.statements), runs_(weighing, into.plainRuns) {
        into_.reserve(kPieceMadeBytes / sizeof(Statement));  // never grown beyond
    }
    void statement(const Statement& statement) override {
        into_.push_back(statement);
        runs_.weigh(into_.back(), into_.size() - 1);
    }
    bool stopped() const override { return into_.size() >= kPieceMadeBytes / sizeof(Statement); }
    void finish() { runs_.finish(); }

private:
    std::vector<Statement>& into_;
    PlainRunFinder runs_;
};

// Reads the piece's lines into `piece`, whose memory is kept.
void readPiece(const ObjectText& text, std::size_t begin, std::size_t end, bool b3d,
               const RunWeighing& weighing, CurrentPiece& piece) {
    piece.statements.clear();
    LineReader reader(text, begin, end);
    PieceStatements sink(piece, weighing);
    CurrentLines lines(reader, sink, b3d);
    lines.readLines();
    sink.finish();
    piece.rescued = std::move(lines.rescued());
    piece.lines = lines.lines();
    piece.resumeAt = reader.position();
}

// The statements of the pieces run in order, then the commands rescued from all of them.
void runInPieces(const ObjectText& text, ObjectBuild& build, WorkPool* pool) {
    const bool b3d = build.isB3d();
    const RunWeighing weighing = build.runWeighing();
    PiecesAhead<CurrentPiece> ahead(pool, text, [&](const TextPiece& piece, CurrentPiece& into) {
        readPiece(text, piece.begin, piece.end, b3d, weighing, into);
    });
    int linesBefore = 0;
    std::deque<Rescued> rescued;
    TextPiece piece;
    while (CurrentPiece* made = ahead.next(piece)) {
        while (true) {
            if (!build.runPiece(made->statements, made->plainRuns, linesBefore)) return;
            const int rescuedBefore = static_cast<int>(rescued.size());
            for (Rescued r : made->rescued) {
                r.line += rescuedBefore;
                rescued.push_back(r);
            }
            linesBefore += made->lines;
            if (made->resumeAt >= piece.end) break;
            readPiece(text, made->resumeAt, piece.end, b3d, weighing, *made);
        }
    }
    LineReader reader(text);
    RunAtOnce atOnce(build);
    CurrentLines rest(reader, atOnce, b3d);
    rest.resume(linesBefore, std::move(rescued));
    rest.runRescuedCommands();
}

}  // namespace

struct CurrentReading::Lines {
    Lines(LineReader& reader, ObjectBuild& build)
        : atOnce(build), lines(reader, atOnce, build.isB3d()) {}
    RunAtOnce atOnce;
    CurrentLines lines;
};

CurrentReading::CurrentReading(LineReader& reader, ObjectBuild& build)
    : build_(build), lines_(std::make_unique<Lines>(reader, build)) {}
CurrentReading::~CurrentReading() = default;

void CurrentReading::take(const Line& line) {
    if (!build_.isLost()) lines_->lines.take(line);
}

void CurrentReading::finish() {
    lines_->lines.runRescuedCommands();
}

const Statement* CurrentReading::madeOf(int line, std::string_view content) const {
    return lines_->lines.madeOf(line, content);
}

void runCurrentParser(const ObjectText& text, ObjectBuild& build, WorkPool* pool) {
    if (readsInPieces(text, pool)) {
        runInPieces(text, build, pool);
        return;
    }
    LineReader reader(text);
    // Reading and splitting the lines, beside running their statements, as the legacy parser's.
    StatementBatches batches;
    const bool alongside = runAlongside(
        pool,
        [&] {
            try {
                CurrentLines(reader, batches, build.isB3d()).run();
            } catch (...) {
                batches.finish();
                throw;
            }
            batches.finish();
        },
        [&] {
            batches.consume([&](const Statement& statement) {
                build.run(statement);
                return !build.isLost();
            });
        },
        [&] { batches.stopReading(); });
    if (alongside) return;
    RunAtOnce atOnce(build);
    CurrentLines(reader, atOnce, build.isB3d()).run();
}

}  // namespace tessaly::objectfile
