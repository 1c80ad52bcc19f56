#include "run_program.h"

#include <cstdlib>
#include <thread>

#include "run_program_capture.h"

namespace tessaly::testing {

ProgramResult RunningProgram::wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ProgramResult result;
    if (running()) {
        kill();
    } else {
        result.exitStatus = exitStatus();
    }
    result.out = readFile(capture_->outPath);
    result.err = readFile(capture_->errPath);
    return result;
}

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProgramSetup& setup) {
    RunningProgram running(program, args, setup);
    return running.wait();
}

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, const std::string& workDir) {
    return runProgram(program, args, ProgramSetup{.env = env, .workDir = workDir});
}

std::string cliPath() {
    const char* path = std::getenv("TESSALY_CLI");
    return path ? path : TESSALY_CLI_PATH;
}

}  // namespace tessaly::testing
