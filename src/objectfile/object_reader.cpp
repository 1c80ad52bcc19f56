#include "objectfile/object_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <system_error>

#include "objectfile/object_build.h"
#include "objectfile/object_lines.h"

namespace tessaly::objectfile {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

void refuseAsNoObject(ObjectReport& report, const std::string& why) {
    for (auto& lost : report.lostBy)
        lost = why;
}

// What one parser made of the lines.
struct ParserRun {
    Parser parser;
    std::vector<Mesh> meshes;
    std::vector<Problem> problems;
    std::optional<std::string> lost;
    Counts counts;
};

ParserRun finished(ObjectBuild& build) {
    build.finish();
    ParserRun run{build.rules().parser, {}, {}, build.lost(), build.counts()};
    run.meshes = build.takeMeshes();  // after counting them
    run.problems = build.takeProblems();
    return run;
}

ParserRun runCurrent(const std::vector<std::string_view>& lines,
                     const std::filesystem::path& folder) {
    TextureLookup textures(folder);
    const Statements statements = currentStatements(lines);
    ObjectBuild build(kCurrentRules, textures);
    build.run(statements.list, statements.list.size(), 0, {});
    return finished(build);
}

ParserRun runLegacy(const std::vector<std::string_view>& lines,
                    const std::filesystem::path& folder) {
    TextureLookup textures(folder);
    const LegacyStatements legacy = legacyStatements(lines);
    ObjectBuild build(kLegacyRules, textures);
    build.run(legacy.statements.list, legacy.faultAfter.value_or(legacy.statements.list.size()),
              legacy.faultLine,
              "a block comment's \"*/\" not at the start of its line makes the parser fail");
    return finished(build);
}

void takeRun(ObjectReport& report, ParserRun run) {
    const int index = static_cast<int>(run.parser);
    report.lostBy[index] = std::move(run.lost);
    report.counts[index] = run.counts;
    for (auto& problem : run.problems)
        report.problems.push_back(std::move(problem));
}

// The whole file, or the reason it cannot be had.
std::optional<std::string> readBounded(const std::filesystem::path& path, std::string& text) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error) return error.message();
    if (std::filesystem::is_directory(status)) return "it is a folder";
    if (!std::filesystem::is_regular_file(status)) return "it is not a regular file";
    const auto size = std::filesystem::file_size(path, error);
    if (error) return error.message();
    if (size > kMaxFileBytes) return "it is larger than 256 MiB, too large for an object file";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return std::strerror(errno);
    text.resize(static_cast<std::size_t>(size));
    const std::size_t got = std::fread(text.data(), 1, text.size(), file.get());
    if (std::ferror(file.get())) return std::strerror(errno);
    text.resize(got);
    return std::nullopt;
}

bool hasCsvExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return extension == ".csv";
}

}  // namespace

const char* parserName(Parser parser) {
    return parser == Parser::Current ? "current" : "legacy";
}
const char* levelName(Level level) {
    return level == Level::Error ? "error" : "warning";
}

bool ObjectReport::loadsCleanly(Parser parser) const {
    if (fileError || lost(parser)) return false;
    for (const auto& problem : problems)
        if (problem.parser == parser && problem.level == Level::Error) return false;
    return true;
}

ObjectReport readObjectText(std::string_view text, const std::filesystem::path& folder) {
    ObjectReport report;
    if (text.find('\0') != std::string_view::npos) {
        refuseAsNoObject(report, "not an object: the file is not text (it contains NUL bytes)");
        return report;
    }
    if (text.empty()) {
        refuseAsNoObject(report, "not an object: the file is empty");
        return report;
    }
    const auto lines = splitLines(text);
    if (!looksLikeObject(lines)) {
        refuseAsNoObject(report,
                         "not an object: no \"meshbuilder\" in the first 100 lines, so the "
                         "simulator does not take the file as an object");
        return report;
    }
    // The two parsers share nothing but the lines, so the legacy one runs beside.
    std::future<ParserRun> legacy;
    try {
        legacy = std::async(std::launch::async, runLegacy, std::cref(lines), std::cref(folder));
    } catch (const std::system_error&) {
        legacy = std::async(std::launch::deferred, runLegacy, std::cref(lines), std::cref(folder));
    }
    ParserRun current = runCurrent(lines, folder);
    report.meshes = std::move(current.meshes);
    takeRun(report, current);
    takeRun(report, legacy.get());
    return report;
}

ObjectReport readObjectFile(const std::filesystem::path& path) {
    std::string text;
    if (auto why = readBounded(path, text)) {
        ObjectReport report;
        report.fileError = *why;
        refuseAsNoObject(report, "the file could not be read: " + *why);
        return report;
    }
    if (!hasCsvExtension(path)) {
        ObjectReport report;
        refuseAsNoObject(report,
                         "not an object: the simulator reads CSV objects only from files whose "
                         "names end in .csv");
        return report;
    }
    return readObjectText(text, path.parent_path());
}

}  // namespace tessaly::objectfile
