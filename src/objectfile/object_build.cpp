#include "objectfile/object_build.h"

#include <cctype>

namespace tessaly::objectfile {
namespace {

bool isWholeNumber(std::string_view text) {
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::size_t IndexSetHash::operator()(const std::vector<int>& indices) const {
    std::size_t hash = indices.size();
    for (int index : indices)
        hash = hash * 1000003u ^ static_cast<std::size_t>(index);
    return hash;
}

void ObjectBuild::error(int line, std::string message) {
    problems_.push_back(Problem{line, Level::Error, rules_.parser, std::move(message)});
}

void ObjectBuild::warning(int line, std::string message) {
    problems_.push_back(Problem{line, Level::Warning, rules_.parser, std::move(message)});
}

void ObjectBuild::loseObject(int line, const std::string& why) {
    error(line, "The whole object is lost: " + why);
    lost_ = "line " + std::to_string(line) + ": " + why;
}

bool ObjectBuild::reserveElements(std::size_t more, int line) {
    if (more <= kMaxElements && elementTotal_ + more <= kMaxElements) {
        elementTotal_ += more;
        return true;
    }
    loseObject(line, "more than 8 million vertices and face corners, too many to read");
    return false;
}

void ObjectBuild::applyBuilder() {
    // A builder without faces contributes nothing, not even its vertices.
    if (!builder_.mesh.vertices.empty() && !builder_.mesh.faces.empty())
        meshes_.push_back(std::move(builder_.mesh));
    builder_ = Builder{};
}

void ObjectBuild::beginBuilder(int line) {
    applyBuilder();
    builder_.begun = true;
    builder_.mesh.firstLine = line;
    ++meshBuilders_;
}

const CommandSpec* ObjectBuild::resolve(const Statement& statement) {
    const std::string name(statement.command);
    if (const auto* command = findCommand(name)) return command;
    if (rules_.takesB3dNames) {
        const CommandSpec* command = findB3dCommand(name);
        if (!command && isWholeNumber(name)) command = commandByLegacyNumber(std::stoi(name));
        if (command) {
            std::string instead = command->name.empty() ? "nothing" : std::string(command->name);
            warning(statement.line,
                    name + " is not a supported command - did you mean " + instead + "?");
            return command;
        }
    }
    if (rules_.reportsUnknownCommands) {
        if (name.find_first_of(" \t") != std::string::npos)
            error(statement.line,
                  "Incorrect argument separator used for CSV format in command " + name);
        else
            error(statement.line, "The command " + name + " is not supported");
    }
    return nullptr;
}

void ObjectBuild::runOne(const Statement& statement) {
    const CommandSpec* command = resolve(statement);
    if (!command) return;
    const int most = command->legacyMaxArguments;
    if (rules_.warnsExtraArguments && most >= 0 && static_cast<int>(statement.args.size()) > most) {
        const std::string name(command->name);
        warning(statement.line, most == 0 ? "No arguments are expected in " + name
                                          : "At most " + std::to_string(most) +
                                                " arguments are expected in " + name);
    }
    command->run(*this, statement);
}

void ObjectBuild::run(const std::vector<Statement>& statements, std::size_t count, int faultLine,
                      const std::string& faultWhy) {
    for (std::size_t i = 0; i < count && i < statements.size() && !isLost(); ++i)
        runOne(statements[i]);
    if (faultLine > 0 && !isLost()) loseObject(faultLine, faultWhy);
}

void ObjectBuild::finish() {
    if (isLost()) {
        meshes_.clear();
        return;
    }
    applyBuilder();
}

Counts ObjectBuild::counts() const {
    Counts counts;
    if (isLost()) return counts;
    counts.meshBuilders = meshBuilders_;
    for (const auto& mesh : meshes_) {
        counts.vertices += mesh.vertices.size();
        counts.faces += mesh.faces.size();
    }
    return counts;
}

}  // namespace tessaly::objectfile
