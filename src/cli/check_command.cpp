// tessaly-cli check: reads object files as the simulator does and reports, per file, what each
// of its two parsers builds and every problem it reports. Exit 0 only when both load every file
// without an error.

#include <iostream>
#include <new>
#include <string>

#include "cli/commands.h"
#include "cli/run_shape.h"
#include "objectfile/object_reader.h"

namespace tessaly::cli {
namespace {

using objectfile::ObjectReport;
using objectfile::Parser;

constexpr Parser kParsers[] = {Parser::Current, Parser::Legacy};

void printHelp() {
    std::cout << "Usage: tessaly-cli check FILE...\n"
                 "Reads each CSV object file as the simulator does, with BVE-TS hacks on (its\n"
                 "default in the game), in its current parser (1.14 and later) and its legacy\n"
                 "parser (up to 1.13). Prints the mesh builders, vertices and faces each builds\n"
                 "and every problem each reports. Exit status 0 when both parsers load every\n"
                 "file without an error, 1 otherwise, 2 for a usage error.\n";
}

void printCounts(const ObjectReport& report, Parser parser) {
    const auto& counts = report.countsOf(parser);
    std::cout << "  " << objectfile::parserName(parser) << " parser: ";
    if (report.lost(parser)) {
        std::cout << "loses the whole object (" << *report.lostBy[static_cast<int>(parser)]
                  << ")\n";
        return;
    }
    std::cout << counts.meshBuilders << " mesh builders, " << counts.vertices << " vertices, "
              << counts.faces << " faces\n";
}

// Prints one file's report; returns whether both parsers load it without an error.
bool checkFile(const std::string& name) {
    const ObjectReport report = objectfile::readObjectFile(name);
    if (report.fileError) {
        std::cerr << "tessaly-cli check: cannot read " << name << ": " << *report.fileError << '\n';
        std::cout << name << "\n  cannot be read: " << *report.fileError << "\n\n";
        return false;
    }
    std::cout << name << '\n';
    const auto& current = report.lostBy[static_cast<int>(Parser::Current)];
    if (current && current == report.lostBy[static_cast<int>(Parser::Legacy)] &&
        report.problems.empty()) {
        std::cout << "  " << *current << "\n\n";
        return false;
    }
    for (Parser parser : kParsers)
        printCounts(report, parser);
    for (const auto& problem : report.problems) {
        std::cout << "  line " << problem.line << ": " << objectfile::levelName(problem.level)
                  << " (" << objectfile::parserName(problem.parser) << "): " << problem.message
                  << '\n';
    }
    const bool clean = report.loadsCleanly(Parser::Current) && report.loadsCleanly(Parser::Legacy);
    std::cout << (clean ? "  loads without errors in both parsers\n\n"
                        : "  does not load cleanly\n\n");
    return clean;
}

}  // namespace

int checkCommand(Args args) {
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (const auto& arg : args) {
        if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            printHelp();
            return kExitWritten;
        }
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg.starts_with("--"))
            throw UsageError{"unknown option \"" + arg + "\""};
        files.push_back(arg);
    }
    if (files.empty()) throw UsageError{"no files given"};
    std::cout << "Read as the simulator reads them with BVE-TS hacks on (its default in the "
                 "game).\n\n";
    bool allClean = true;
    for (const auto& file : files) {
        try {
            allClean = checkFile(file) && allClean;
        } catch (const std::bad_alloc&) {
            std::cerr << "tessaly-cli check: out of memory reading " << file << '\n';
            allClean = false;
        }
    }
    return allClean ? kExitWritten : kExitFailed;
}

}  // namespace tessaly::cli
