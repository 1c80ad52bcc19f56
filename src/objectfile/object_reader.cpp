#include "objectfile/object_reader.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "objectfile/line_tokens.h"
#include "objectfile/object_build.h"
#include "objectfile/object_text.h"
#include "objectfile/parsers.h"
#include "platform/text.h"

namespace tessaly::objectfile {
namespace {

void refuseAsNoObject(ObjectReport& report, const std::string& why) {
    report.notAnObject = why;
    for (auto& lost : report.lostBy)
        lost = why;
}

void failToRead(ObjectReport& report, const std::string& why) {
    report = ObjectReport{};
    report.fileError = why;
    for (auto& lost : report.lostBy)
        lost = "the file could not be read: " + why;
}

// What one parser made of the text.
struct ParserRun {
    Parser parser;
    std::vector<Mesh> meshes;
    std::vector<Problem> problems;
    MessageCounts messages;
    std::optional<std::string> lost;
    Counts counts;
};

ParserRun finished(ObjectBuild& build, Parser parser) {
    build.finish();
    ParserRun run{parser, {}, {}, {}, build.lost(), build.counts()};
    run.meshes = build.takeMeshes();
    run.messages = build.messageCounts();
    run.problems = build.takeProblems();
    return run;
}

// Whether the legacy parser fails on the text before any command: then it is lost at once.
bool loseBeforeAnyCommand(ObjectBuild& legacy, const ObjectText& text) {
    if (legacy.isB3d() || !text.containsNul() || !legacySplitMeetsNul(text)) return false;
    legacy.loseObject(0,
                      "a NUL after the second command of a line makes the parser fail as it "
                      "splits the lines, before any command");
    return true;
}

constexpr std::size_t kFirstLinesBytes = 1u << 20;

ParserRun runParser(const ParserRules& rules, const ObjectText& text,
                    const std::filesystem::path& folder, bool keepMeshes,
                    const ReadOptions& options) {
    TextureLookup textures(folder, options.listings);
    ObjectBuild build(rules, textures, keepMeshes, options.format);
    if (rules.parser == Parser::Current) {
        runCurrentParser(text, build, options.pool);
    } else if (text.arrived() >= text.memory().size()) {
        if (!loseBeforeAnyCommand(build, text)) runLegacyParser(text, build, options.pool);
    } else {
        // Whether a NUL stops the parser before any command is known only once the whole
        // file has come: the parser runs meanwhile, and where one does, all it made is dropped.
        runLegacyParser(text, build, options.pool);
        if (!build.isB3d() && text.containsNul() && legacySplitMeetsNul(text))
            return runParser(rules, text, folder, keepMeshes, options);
    }
    return finished(build, rules.parser);
}

// Both parsers in one pass over the lines, on this thread: each line is read once, and split
// once where both parsers cut it alike.
std::pair<ParserRun, ParserRun> runBothParsers(const ObjectText& text,
                                               const std::filesystem::path& folder,
                                               const ReadOptions& options) {
    TextureLookup currentTextures(folder, options.listings);
    TextureLookup legacyTextures(folder, options.listings);
    ObjectBuild current(kCurrentRules, currentTextures, options.keepMeshes, options.format);
    ObjectBuild legacy(kLegacyRules, legacyTextures, false, options.format);
    loseBeforeAnyCommand(legacy, text);
    LineReader reader(text);
    CurrentReading currentReading(reader, current);
    LegacyReading legacyReading(reader, legacy, &currentReading);
    Line line;
    while ((!current.isLost() || !legacy.isLost()) && reader.next(line)) {
        currentReading.take(line);
        legacyReading.take(line);
    }
    currentReading.finish();
    legacyReading.finish();
    return {finished(current, Parser::Current), finished(legacy, Parser::Legacy)};
}

void takeRun(ObjectReport& report, ParserRun run) {
    const int index = static_cast<int>(run.parser);
    report.lostBy[index] = std::move(run.lost);
    report.counts[index] = run.counts;
    report.messageCounts[index] = run.messages;
    for (auto& problem : run.problems)
        report.problems.push_back(std::move(problem));
}

const char* const kShowsNothing =
    "The object shows nothing: no mesh builder has both vertices and faces";

// Where the lines that have all come end, while the file is read in parts: a line whose LF
// has come is whole. The first part is waited for, as the first lines lie in it.
std::size_t firstWholeLines(const ObjectText& text) {
    const std::string_view memory = text.memory();
    text.awaitBytes(std::min<std::size_t>(memory.size(), kFirstLinesBytes));
    const std::size_t arrived = text.arrived();
    if (arrived >= memory.size()) return memory.size();
    const std::size_t lf = memory.substr(0, arrived).rfind('\n');
    return lf == std::string_view::npos || lf < text.start() ? memory.size() : lf + 1;
}

// Whether one of the first 100 lines mentions a mesh builder, looking at those before `end`
// first and at the rest only when fewer than 100 lie there.
bool firstLinesMention(const ObjectText& text, std::size_t end) {
    LineReader reader(text, static_cast<std::size_t>(text.start()), end);
    Line line;
    int lines = 0;
    while (lines < 100 && reader.next(line)) {
        ++lines;
        if (mentionsMeshBuilder(line.text)) return true;
    }
    if (lines == 100 || end >= text.memory().size()) return false;
    return firstLinesMention(text, text.memory().size());
}

// Why the simulator would not take the text as an object, as far as its first 100 lines tell.
// A NUL is a character like any other to it.
std::optional<std::string> refusalOf(const ObjectText& text) {
    if (text.size() == 0) return "not an object: the file is empty";
    if (firstLinesMention(text, firstWholeLines(text))) return std::nullopt;
    return "not an object: no \"meshbuilder\" in the first 100 lines, so the simulator does not "
           "take the file as an object";
}

// Below this a file's parsers take its lines together: a worker's hand-over would cost more.
constexpr std::uint64_t kBesideBytes = 1u << 20;

// The format the simulator reads a file in, by its name's ending in any case.
std::optional<Format> formatOf(const std::filesystem::path& path) {
    std::string extension = platform::utf8FromPath(path.extension());
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (extension == ".csv") return Format::Csv;
    if (extension == ".b3d") return Format::B3d;
    return std::nullopt;
}

ObjectReport readText(const ObjectText& text, const std::filesystem::path& folder,
                      ReadOptions options) {
    ObjectReport report;
    if (auto why = refusalOf(text)) {
        refuseAsNoObject(report, *why);
        return report;
    }
    // A large text's parsers run beside each other when workers wait for work; else both take
    // the lines in one pass here.
    const bool large = text.memory().size() >= kBesideBytes;
    if (!large || (options.pool && !options.pool->hasIdleWorker())) {
        auto [current, old] = runBothParsers(text, folder, options);
        report.meshes = std::move(current.meshes);
        takeRun(report, std::move(current));
        takeRun(report, std::move(old));
    } else {
        std::optional<WorkPool> own;
        if (!options.pool) {
            own.emplace(2);
            options.pool = &*own;
        }
        // The two parsers share nothing but the text (and the listings, which lock).
        std::optional<ParserRun> old;
        Beside legacy(options.pool,
                      [&] { old = runParser(kLegacyRules, text, folder, false, options); });
        ParserRun current = runParser(kCurrentRules, text, folder, options.keepMeshes, options);
        legacy.join();
        report.meshes = std::move(current.meshes);
        takeRun(report, std::move(current));
        takeRun(report, std::move(*old));
    }
    // Our own observation, apart from what the parsers report.
    if (!report.lost(Parser::Current) && report.countsOf(Parser::Current).faces == 0)
        report.observations.push_back(kShowsNothing);
    return report;
}

}  // namespace

const char* parserName(Parser parser) {
    return parser == Parser::Current ? "current" : "legacy";
}
const char* levelName(Level level) {
    return level == Level::Error ? "error" : "warning";
}

bool ObjectReport::loadsCleanly(Parser parser) const {
    return !fileError && !lost(parser) && messagesOf(parser).errors == 0;
}

ObjectReport readObjectText(std::string_view text, const std::filesystem::path& folder,
                            const ReadOptions& options) {
    return readText(ObjectText(text), folder, options);
}

ObjectReport readObjectFile(const std::filesystem::path& path, const ReadOptions& options) {
    std::string why;
    // With workers to read the lines, they start on the first part of a large file while the
    // rest comes; what they made is dropped when the read fails after all.
    const bool inParts = options.pool && options.pool->workers() > 0;
    const auto text = ObjectText::open(path, why, inParts);
    ObjectReport report;
    if (!text) {
        failToRead(report, why);
        return report;
    }
    const auto format = formatOf(path);
    if (!format) {
        refuseAsNoObject(report,
                         "not an object: the simulator reads CSV and B3D objects only from files "
                         "whose names end in .csv or .b3d");
    } else {
        ReadOptions asNamed = options;
        asNamed.format = *format;
        report = readText(*text, path.parent_path(), asNamed);
    }
    if (auto failure = text->finishReading()) failToRead(report, *failure);
    return report;
}

}  // namespace tessaly::objectfile
