#pragma once
// Runs a program with arguments and extra environment, capturing what it prints.

#include <string>
#include <utility>
#include <vector>

namespace tessaly::testing {

struct ProgramResult {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `args` in `workDir` (the current folder when empty), with the
// environment entries "NAME=value" of `env` added; standard input is empty.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {}, const std::string& workDir = {});

// The tessaly-cli built beside the tests (TESSALY_CLI in the environment overrides it).
std::string cliPath();

}  // namespace tessaly::testing
