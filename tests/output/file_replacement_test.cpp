// Only a finished run replaces the named file: failures, interruptions and concurrent runs never
// leave a fragment, a mix or a stray temporary file. The cases that only POSIX systems have
// (modes and owners, links, devices, FIFOs) are in file_replacement_posix_test.cpp.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <thread>

#include "file_replacement_support.h"
#include "output/object_run.h"
#include "output/run_error.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::kUsersOldFile;
using testing::permissionsOf;
using testing::readFile;
using testing::runWith;
using ::testing::StartsWith;
using testing::TempDir;
using testing::writeFile;
using testing::writeManyLines;

TEST(FileReplacement, AFailedRunLeavesTheFileAsItWasAndNothingBeside) {
    const struct {
        const char* failure;
        std::function<void(ObjectWriter&)> shape;
    } failures[] = {
        {"the shape's arithmetic",
         [](ObjectWriter& w) {
             writeManyLines(w);
             throw RunError("division by zero");
         }},
        {"a number too large",
         [](ObjectWriter& w) {
             writeManyLines(w);
             w.line(asDouble(std::numeric_limits<double>::infinity()));
         }},
        {"something that is no RunError",
         [](ObjectWriter& w) {
             writeManyLines(w);
             throw std::bad_alloc();
         }},
    };
    for (const auto& failure : failures) {
        for (const bool existed : {true, false}) {
            SCOPED_TRACE(std::string(failure.failure) + (existed ? ", existing file" : ""));
            TempDir dir;
            const std::string name = dir.file("Torus.csv");
            if (existed) {
                writeFile(name, kUsersOldFile);
                testing::setPermissions(name, fs::perms(0640));
            }
            const auto before = testing::folderEntries(dir.path());
            const auto permissionsBefore = permissionsOf(name);
            EXPECT_ANY_THROW(runWith(name, failure.shape));
            EXPECT_EQ(testing::folderEntries(dir.path()), before);
            if (existed) {
                EXPECT_EQ(readFile(name), kUsersOldFile);
                EXPECT_EQ(permissionsOf(name), permissionsBefore);
            }
        }
    }
}

// The old content stays in place until the rename, and the new one is never more readable
// than the file it replaces.
TEST(FileReplacement, WritesBesideTheFileWithItsModeUntilTheRunFinishes) {
    TempDir dir;
    const std::string name = dir.file("Cube.csv");
    writeFile(name, kUsersOldFile);
    testing::setPermissions(name, fs::perms(0600));
    runWith(name, [&](ObjectWriter& w) {
        writeManyLines(w);
        const auto names = testing::folderEntries(dir.path());
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[1], "Cube.csv");
        EXPECT_THAT(names[0], StartsWith(".Cube.csv."));
        EXPECT_EQ(permissionsOf(dir.file(names[0])), permissionsOf(name));
        EXPECT_EQ(readFile(name), kUsersOldFile);
    });
    EXPECT_THAT(readFile(name), StartsWith(";Created with Tessaly"));
    EXPECT_EQ(testing::folderEntries(dir.path()), std::vector<std::string>{"Cube.csv"});
}

TEST(FileReplacement, ALongNameStillLeavesRoomForItsTemporaryFile) {
    TempDir dir;
    // 250 bytes, the multi-byte letters where the temporary name is cut.
    std::string base(196, 'a');
    for (int i = 0; i < 25; ++i)
        base += "\u00e9";
    base += ".csv";
    ASSERT_EQ(base.size(), 250u);
    runWith(dir.file(base), [](ObjectWriter& w) { w.line("CreateMeshBuilder,"); });
    EXPECT_EQ(testing::folderEntries(dir.path()), std::vector<std::string>{base});
}

TEST(FileReplacement, ConcurrentRunsOfOneNameNeverMix) {
    TempDir dir;
    const std::string name = dir.file("Sphere.csv");
    std::vector<std::string> outputs(4);
    std::vector<std::thread> runs;
    for (int run = 0; run < 4; ++run) {
        runs.emplace_back([&, run] {
            runWith(name, [&](ObjectWriter& w) {
                for (int i = 0; i < 50'000; ++i)
                    w.line("AddVertex ,", asInteger(std::int16_t(run)), ",", asInteger(0), ",");
            });
        });
    }
    for (auto& run : runs)
        run.join();
    const std::string file = readFile(name);
    const std::size_t first = file.find("AddVertex");
    const std::string firstVertex = file.substr(first, file.find("\r\n", first) - first);
    std::string expected = testing::kObjectHeader;
    for (int i = 0; i < 50'000; ++i)
        expected += firstVertex + "\r\n";
    EXPECT_EQ(file, expected);
    EXPECT_EQ(testing::folderEntries(dir.path()), std::vector<std::string>{"Sphere.csv"});
}

TEST(FailureMessage, SaysWhatBecameOfTheFile) {
    TempDir dir;
    writeFile(dir.file("Torus.csv"), kUsersOldFile);
    std::FILE* dash = stdout;
    RunError streamed("Cannot write to the file \"standard output\": Broken pipe");
    streamed.markPartlyWritten();
    const struct {
        std::string outname;
        std::FILE* dashStream;
        RunError error;
        std::string sentence;
    } rows[] = {
        {dir.file("Torus.csv"), nullptr, RunError("Failed."),
         " The file \"" + dir.file("Torus.csv") + "\" was not changed."},
        {dir.file("New.csv"), nullptr, RunError("Failed."),
         " The file \"" + dir.file("New.csv") + "\" was not created."},
        {dir.file("no/New.csv"), nullptr, RunError("Failed."),
         " The file \"" + dir.file("no/New.csv") + "\" was not created."},
        {"-", dash, streamed, ""},
        {testing::kNullDevice, nullptr, RunError("Failed."), ""},
        {dir.file("Torus.csv"), nullptr, streamed, ""},
        {"", nullptr, RunError("Failed."), ""},
        {dir.file("Torus.csv"), nullptr, RunError("Cannot write: File too large"),
         ". The file \"" + dir.file("Torus.csv") + "\" was not changed."},
    };
    NoProgress progress;
    for (const auto& row : rows) {
        const RunEnvironment env{progress, {}, row.dashStream};
        EXPECT_EQ(failureMessage(row.error, row.outname, env), row.error.what() + row.sentence)
            << row.outname;
    }
}

}  // namespace
}  // namespace tessaly
