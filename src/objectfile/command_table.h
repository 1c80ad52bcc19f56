#pragma once
// The commands of the CSV object format: their names, the legacy parser's argument limit and
// what each does. Both parsers run the same handlers under their own rules.

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::objectfile {

class ObjectBuild;

// One command line after tokenising: its line number in the file, name and arguments (trimmed,
// trailing blank ones dropped as the parser drops them).
struct Statement {
    int line = 0;
    std::string_view command;
    std::span<const std::string_view> args;
};

// The statements of a file and the text they point into beyond the file's own.
struct Statements {
    std::vector<Statement> list;
    std::vector<std::string_view> argPool;
    std::deque<std::string> madeText;
};

struct CommandSpec {
    std::string_view name;     // the CSV spelling, matched in any case
    std::string_view b3dName;  // the B3D spelling the legacy parser also takes, with a Warning
    int legacyMaxArguments;    // more draw a legacy Warning; -1: not checked
    void (*run)(ObjectBuild& build, const Statement& statement);
};

const CommandSpec* findCommand(std::string_view name);     // CSV names
const CommandSpec* findB3dCommand(std::string_view name);  // B3D names, "[MeshBuilder]" too
// The legacy parser takes a leading whole number as a command's place in its list of names.
const CommandSpec* commandByLegacyNumber(int number);
bool isCommandName(std::string_view name);

}  // namespace tessaly::objectfile
