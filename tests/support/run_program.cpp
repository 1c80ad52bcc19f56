#include "run_program.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "temp_dir.h"

extern char** environ;

namespace tessaly::testing {
namespace {

std::vector<std::string> environmentWith(const std::vector<std::string>& added) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    for (const auto& entry : added) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        std::erase_if(environment, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        environment.push_back(entry);
    }
    return environment;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

int exitStatusOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

struct RunningProgram::Capture {
    TempDir dir;
    std::string outPath = dir.file("out");
    std::string errPath = dir.file("err");
};

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args,
                               const ProgramSetup& setup)
    : capture_(std::make_unique<Capture>()) {
    // Everything the child needs is ready before the fork: it only opens, duplicates and execs.
    std::vector<std::string> argvTexts{program};
    argvTexts.insert(argvTexts.end(), args.begin(), args.end());
    std::vector<std::string> envTexts = environmentWith(setup.env);
    const std::vector<char*> argv = pointersTo(argvTexts);
    const std::vector<char*> envp = pointersTo(envTexts);
    const std::string outPath =
        setup.out == StandardOutput::FullDevice ? "/dev/full" : capture_->outPath;
    int closedPipe[2] = {-1, -1};
    if (setup.out == StandardOutput::ClosedPipe) {
        if (pipe(closedPipe) != 0) throw std::runtime_error("pipe failed");
        close(closedPipe[0]);
    }
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = closedPipe[1] >= 0
                            ? closedPipe[1]
                            : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(capture_->errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (closedPipe[1] >= 0) std::signal(SIGPIPE, SIG_IGN);
        if (setup.fileSizeLimit >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(setup.fileSizeLimit), rlim_t(setup.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (!setup.workDir.empty() && chdir(setup.workDir.c_str()) != 0) _exit(126);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    if (closedPipe[1] >= 0) close(closedPipe[1]);
}

RunningProgram::~RunningProgram() {
    if (pid_ > 0 && running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
    }
}

bool RunningProgram::running() {
    if (status_ != -1) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    status_ = status;
    return false;
}

ProgramResult RunningProgram::wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ProgramResult result;
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
    } else {
        result.exitStatus = exitStatusOf(status_);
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

int runInChild(const std::function<int()>& body) {
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return exitStatusOf(status);
}

std::string cliPath() {
    const char* path = std::getenv("TESSALY_CLI");
    return path ? path : TESSALY_CLI_PATH;
}

}  // namespace tessaly::testing
