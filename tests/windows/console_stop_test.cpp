// Ctrl+C in the console ends a run of tessaly-cli as it ends any program, and takes the run's
// temporary file with it. Run in a console that passes Ctrl+C on: Wine has one on a terminal.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>

#include "run_program.h"
#include "temp_dir.h"
#include "users_file.h"

namespace tessaly {
namespace {

constexpr int kCtrlCExitCode = int(0xC000013A);

// The test itself lives on when Ctrl+C reaches every program of its console.
BOOL WINAPI keepRunning(DWORD event) {
    return event == CTRL_C_EVENT;
}

TEST(ConsoleStop, CtrlCRemovesTheTemporaryFileAndEndsTessalyCliAsCtrlCDoes) {
    if (!GetConsoleWindow()) GTEST_SKIP() << "no console to press Ctrl+C in";
    SetConsoleCtrlHandler(keepRunning, TRUE);
    const testing::UsersFile file("Sphere.csv");
    testing::RunningProgram run(testing::cliPath(),
                                {"sphere-vertex", "--segments", "1000", "--output", file.path});
    ASSERT_TRUE(testing::seenWritingBeside(file, run))
        << "the run ended before its temporary file was seen";
    ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    const auto result = run.wait(std::chrono::seconds(30));
    SetConsoleCtrlHandler(keepRunning, FALSE);
    EXPECT_EQ(result.exitStatus, kCtrlCExitCode) << result.err;
    file.expectUntouched();
}

}  // namespace
}  // namespace tessaly
