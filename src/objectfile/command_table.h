#pragma once
// The commands of the CSV object format: their names, the legacy parser's argument limit and
// what each does. Both parsers run the same handlers under their own rules.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaly::objectfile {

class ObjectBuild;

// A command's arguments, split from the line's text as they are read, each trimmed: a line of
// millions of arguments costs no more memory than its own text.
class ArgumentList {
public:
    // Where the first arguments end are noted as the line is split; past them, reading in
    // order, or again the last one read, costs only that argument.
    static constexpr std::size_t kNoted = 16;

    // Splits `text`, what follows the command's comma, dropping blank arguments at the end;
    // unless `keepAllBlank`, all of them go when every one is blank.
    void split(std::string_view text, bool keepAllBlank);
    void clear() { *this = ArgumentList{}; }

    std::size_t size() const { return count_; }
    std::string_view operator[](std::size_t i) const;

private:
    std::string_view text_;
    std::size_t count_ = 0;
    std::array<std::uint32_t, kNoted> ends_{};
    std::size_t noted_ = 0;
    mutable std::size_t cursorIndex_ = 0, cursorAt_ = 0;  // where argument cursorIndex_ starts
    mutable std::size_t cursorEnd_ = kUnknown;            // and where it ends, once found
    static constexpr std::size_t kUnknown = ~std::size_t(0);
};

// One command line after tokenising: its line number in the file, name and arguments (trailing
// blank ones dropped as the parser drops them).
struct Statement {
    int line = 0;
    std::string_view command;
    ArgumentList args;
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
