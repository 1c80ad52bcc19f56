// A signal that ends the program during a run takes the run's temporary file with it, and the
// program still ends by that signal.

#include "output/interruption_cleanup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "temp_dir.h"

namespace tessaly {
namespace {

using testing::TempDir;
using testing::writeFile;

enum class Registration { WhileRunning, Released, SignalIgnoredAtStart };

// A child registers `path` as asked, says it is ready and waits; the parent sends `signal`.
// Gives the child's wait status.
int signalAChild(const std::string& path, int signalNumber, Registration registration) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (registration == Registration::SignalIgnoredAtStart) std::signal(signalNumber, SIG_IGN);
        removeTemporaryFilesOnSignals();
        PendingRemoval* pending = new PendingRemoval(path);
        if (registration == Registration::Released) delete pending;
        (void)!write(ready[1], "r", 1);
        for (int i = 0; i < 100; ++i)
            usleep(100'000);
        _exit(0);  // ignored the signal
    }
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    kill(child, signalNumber);
    if (registration == Registration::SignalIgnoredAtStart) {
        usleep(100'000);
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(InterruptionCleanup, EachStopSignalRemovesTheFileAndStillEndsTheProgramByItself) {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signalNumber));
        TempDir dir;
        const std::string path = dir.file(".Torus.csv.tessaly-abcdefgh");
        writeFile(path, "part of a run");
        const int status = signalAChild(path, signalNumber, Registration::WhileRunning);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(InterruptionCleanup, LeavesAReleasedFileAndKeepsASignalIgnoredAtStartIgnored) {
    const struct {
        Registration registration;
        int sent;
        int endedBy;
    } rows[] = {
        {Registration::Released, SIGTERM, SIGTERM},
        {Registration::SignalIgnoredAtStart, SIGHUP, SIGKILL},  // killed after it lived on
    };
    for (const auto& row : rows) {
        TempDir dir;
        const std::string path = dir.file("Torus.csv");
        writeFile(path, "a finished run");
        const int status = signalAChild(path, row.sent, row.registration);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.endedBy) << status;
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}

}  // namespace
}  // namespace tessaly
