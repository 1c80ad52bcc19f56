#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <stdexcept>

#include "run_program.h"
#include "run_program_capture.h"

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

struct RunningProgram::Process {
    pid_t pid = -1;
    int status = -1;  // the wait status once it ended
};

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args,
                               const ProgramSetup& setup)
    : capture_(std::make_unique<Capture>()), process_(std::make_unique<Process>()) {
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
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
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
    process_->pid = pid;
    if (closedPipe[1] >= 0) close(closedPipe[1]);
}

RunningProgram::~RunningProgram() {
    if (running()) kill();
}

int RunningProgram::pid() const {
    return process_->pid;
}

bool RunningProgram::running() {
    if (process_->status != -1) return false;
    int status = 0;
    if (waitpid(process_->pid, &status, WNOHANG) != process_->pid) return true;
    process_->status = status;
    return false;
}

void RunningProgram::kill() {
    ::kill(process_->pid, SIGKILL);
    waitpid(process_->pid, &process_->status, 0);
}

int RunningProgram::exitStatus() const {
    return exitStatusOf(process_->status);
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

}  // namespace tessaly::testing
