#pragma once
// Runs a program with arguments and extra environment, capturing what it prints; or, on POSIX
// systems, runs a piece of the test itself in a child process.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tessaly::testing {

struct ProgramResult {
    // 128 + the signal's number when a signal ended it; on Windows the process's exit code
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Where the program's standard output goes.
enum class StandardOutput {
    Captured,
    FullDevice,  // /dev/full: every write fails with ENOSPC (not on Windows)
    ClosedPipe,  // a pipe whose reader is gone, SIGPIPE ignored: writes fail with EPIPE
};

struct ProgramSetup {
    std::vector<std::string> env;  // "NAME=value" entries added to the environment
    std::string workDir;           // the current folder when empty
    StandardOutput out = StandardOutput::Captured;
    long long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes with SIGXFSZ ignored; -1: none
                                   // (not on Windows)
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

    // The process id, for a signal.
    int pid() const;
    // Whether it has not ended yet.
    bool running();
    // Waits for its end; past `limit` it is killed and exitStatus stays -1.
    ProgramResult wait(std::chrono::milliseconds limit = std::chrono::minutes(2));

private:
    struct Capture;
    struct Process;  // the system's own
    void kill();     // kills and waits for the end
    int exitStatus() const;
    std::unique_ptr<Capture> capture_;
    std::unique_ptr<Process> process_;
};

#ifndef _WIN32
// Runs `body` in a forked child of the test and gives its exit status (128 + the signal's
// number when a signal ended it). The child ends with what `body` returns, or 99 when it
// throws; it never returns into the test.
int runInChild(const std::function<int()>& body);
#endif

// The tessaly-cli built beside the tests (TESSALY_CLI in the environment overrides it).
std::string cliPath();

}  // namespace tessaly::testing
