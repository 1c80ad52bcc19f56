#pragma once
// Runs a program with arguments and extra environment, capturing what it prints; or runs a
// piece of the test itself in a child process.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tessaly::testing {

struct ProgramResult {
    int exitStatus = -1;  // 128 + the signal's number when a signal ended it
    std::string out;
    std::string err;
};

// Where the program's standard output goes.
enum class StandardOutput {
    Captured,
    FullDevice,  // /dev/full: every write fails with ENOSPC
    ClosedPipe,  // a pipe whose reader is gone, SIGPIPE ignored: writes fail with EPIPE
};

struct ProgramSetup {
    std::vector<std::string> env;  // "NAME=value" entries added to the environment
    std::string workDir;           // the current folder when empty
    StandardOutput out = StandardOutput::Captured;
    long long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes with SIGXFSZ ignored; -1: none
};

// Runs `program` with `args` in `workDir` (the current folder when empty), with the
// environment entries "NAME=value" of `env` added; standard input is empty.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {}, const std::string& workDir = {});
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProgramSetup& setup);

// A program started and not yet waited for; killed when dropped while it still runs.
class RunningProgram {
public:
    RunningProgram(const std::string& program, const std::vector<std::string>& args,
                   const ProgramSetup& setup = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    pid_t pid() const { return pid_; }
    // Whether it has not ended yet.
    bool running();
    // Waits for its end; past `limit` it is killed and exitStatus stays -1.
    ProgramResult wait(std::chrono::milliseconds limit = std::chrono::minutes(2));

private:
    struct Capture;
    std::unique_ptr<Capture> capture_;
    pid_t pid_ = -1;
    int status_ = -1;  // the wait status once it ended
};

// Runs `body` in a forked child of the test and gives its exit status (128 + the signal's
// number when a signal ended it). The child ends with what `body` returns, or 99 when it
// throws; it never returns into the test.
int runInChild(const std::function<int()>& body);

// The tessaly-cli built beside the tests (TESSALY_CLI in the environment overrides it).
std::string cliPath();

}  // namespace tessaly::testing
