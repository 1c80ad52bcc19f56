// Only a finished run replaces the named file: failures, interruptions and concurrent runs never
// leave a fragment, a mix or a stray temporary file; devices and FIFOs are written in place.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <thread>

#include "output/object_run.h"
#include "output/run_error.h"
#include "run_program.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::readFile;
using ::testing::StartsWith;
using testing::TempDir;
using testing::writeFile;

const std::string kOld = "the user's own object\r\n";

// More lines than the writer's buffer holds, so that bytes reach the disk before a failure.
void writeManyLines(ObjectWriter& w, int lines = 100'000) {
    for (int i = 0; i < lines; ++i)
        w.line("AddVertex ,", asDouble(i * 0.25), ",");
}

mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

WrittenObject runWith(const std::string& name, const std::function<void(ObjectWriter&)>& shape) {
    NoProgress progress;
    return runObjectFile(name, 20, RunEnvironment{progress, {}}, shape);
}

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
                writeFile(name, kOld);
                fs::permissions(name, fs::perms(0640));
            }
            const auto before = testing::folderEntries(dir.path());
            EXPECT_ANY_THROW(runWith(name, failure.shape));
            EXPECT_EQ(testing::folderEntries(dir.path()), before);
            if (existed) {
                EXPECT_EQ(readFile(name), kOld);
                EXPECT_EQ(modeOf(name), 0640u);
            }
        }
    }
}

TEST(FileReplacement, AWriteThatFailsPartWayLeavesTheFileAsItWas) {
    TempDir dir;
    const std::string name = dir.file("Sphere.csv");
    writeFile(name, kOld);
    // A file size limit fails a write with EFBIG as a full disk fails it with ENOSPC.
    const int status = testing::runInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100'000, 100'000};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            runWith(name, [](ObjectWriter& w) { writeManyLines(w); });
        } catch (const RunError& error) {
            const std::string message = error.what();
            return message.find("File too large") != std::string::npos ? 0 : 2;
        }
        return 3;
    });
    EXPECT_EQ(status, 0) << "2: another message, 3: no failure";
    EXPECT_EQ(readFile(name), kOld);
    EXPECT_EQ(testing::folderEntries(dir.path()), std::vector<std::string>{"Sphere.csv"});
}

// The old content stays in place until the rename, and the new one is never more readable
// than the file it replaces.
TEST(FileReplacement, WritesBesideTheFileWithItsModeUntilTheRunFinishes) {
    TempDir dir;
    const std::string name = dir.file("Cube.csv");
    writeFile(name, kOld);
    fs::permissions(name, fs::perms(0600));
    runWith(name, [&](ObjectWriter& w) {
        writeManyLines(w);
        const auto names = testing::folderEntries(dir.path());
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[1], "Cube.csv");
        EXPECT_THAT(names[0], StartsWith(".Cube.csv."));
        EXPECT_EQ(modeOf(dir.file(names[0])), 0600u);
        EXPECT_EQ(readFile(name), kOld);
    });
    EXPECT_THAT(readFile(name), StartsWith(";Created with Tessaly"));
    EXPECT_EQ(testing::folderEntries(dir.path()), std::vector<std::string>{"Cube.csv"});
}

TEST(FileReplacement, AnExistingFileKeepsItsModeAndANewOneGetsWhatTheUmaskLeaves) {
    const struct {
        int existingMode;  // -1: no file yet
        mode_t umaskBits;
        mode_t expected;
    } rows[] = {
        {0600, 022, 0600}, {0640, 022, 0640}, {0755, 077, 0755},
        {0604, 0, 0604},   {-1, 022, 0644},   {-1, 077, 0600},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.existingMode) + " umask " + std::to_string(row.umaskBits));
        TempDir dir;
        const std::string name = dir.file("Cylinder.csv");
        if (row.existingMode >= 0) {
            writeFile(name, kOld);
            fs::permissions(name, fs::perms(row.existingMode));
        }
        const mode_t before = umask(row.umaskBits);
        runWith(name, [](ObjectWriter& w) { w.line("CreateMeshBuilder,"); });
        umask(before);
        EXPECT_EQ(modeOf(name), row.expected);
    }
}

TEST(FileReplacement, ALinkLeadsToTheFileThatIsReplacedAndStays) {
    const struct {
        const char* kind;
        std::string linkText;  // relative to the link's folder, or absolute
        bool chained;          // a link to a link to the target
        bool targetExists;
    } rows[] = {
        {"relative link", "../objects/Torus.csv", false, true},
        {"absolute link", "", false, true},
        {"link to a link", "../objects/Torus.csv", true, true},
        {"link that points nowhere", "../objects/Torus.csv", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        TempDir dir;
        fs::create_directories(dir.path() / "route");
        fs::create_directories(dir.path() / "objects");
        const std::string target = dir.file("objects/Torus.csv");
        if (row.targetExists) writeFile(target, kOld);
        const std::string linkText = row.linkText.empty() ? target : row.linkText;
        const std::string name = dir.file("route/Torus.csv");
        if (row.chained) {
            fs::create_symlink(linkText, dir.file("route/middle.csv"));
            fs::create_symlink("middle.csv", name);
        } else {
            fs::create_symlink(linkText, name);
        }
        const auto routeBefore = testing::folderEntries(dir.path() / "route");

        const WrittenObject written =
            runWith(name, [](ObjectWriter& w) { w.line("CreateMeshBuilder,"); });
        EXPECT_EQ(written.path, target);
        EXPECT_TRUE(fs::is_symlink(name));
        EXPECT_THAT(readFile(target), StartsWith(";Created with Tessaly"));
        EXPECT_EQ(testing::folderEntries(dir.path() / "route"), routeBefore);
        EXPECT_EQ(testing::folderEntries(dir.path() / "objects"),
                  std::vector<std::string>{"Torus.csv"});
    }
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

TEST(FileReplacement, DevicesAndFifosAreWrittenInPlaceAndStayWhatTheyAre) {
    if (!fs::exists("/dev/null") || !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    runWith("/dev/null", [](ObjectWriter& w) { writeManyLines(w); });
    try {
        runWith("/dev/full", [](ObjectWriter& w) { w.line("CreateMeshBuilder,"); });
        ADD_FAILURE() << "a write on /dev/full succeeded";
    } catch (const RunError& error) {
        EXPECT_THAT(error.what(), HasSubstr("No space left on device"));
        EXPECT_TRUE(error.partlyWritten());
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    for (const auto& entry : testing::folderEntries("/dev")) {
        EXPECT_THAT(entry, Not(StartsWith(".null.")));
        EXPECT_THAT(entry, Not(StartsWith(".full.")));
    }

    TempDir dir;
    const std::string fifo = dir.file("pipe.csv");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = readFile(fifo); });
    bool written = false;
    EXPECT_NO_THROW({
        runWith(fifo, [](ObjectWriter& w) { w.line("CreateMeshBuilder,"); });
        written = true;
    });
    if (!written) close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));  // lets the reader go
    reader.join();
    EXPECT_EQ(received, testing::kObjectHeader + "CreateMeshBuilder,\r\n");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(testing::folderEntries(dir.path()), std::vector<std::string>{"pipe.csv"});

    // A link that only the kernel can follow, as /dev/stdout is on a pipe.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::string piped;
    std::thread pipeReader([&] {
        char chunk[4096];
        for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) > 0;)
            piped.append(chunk, std::size_t(got));
    });
    EXPECT_NO_THROW(runWith("/proc/self/fd/" + std::to_string(ends[1]),
                            [](ObjectWriter& w) { w.line("CreateMeshBuilder,"); }));
    close(ends[1]);
    pipeReader.join();
    close(ends[0]);
    EXPECT_EQ(piped, testing::kObjectHeader + "CreateMeshBuilder,\r\n");
}

// Runs as a user other than root where the test runs as root, who may write any file.
int asOrdinaryUser(const std::function<int()>& body) {
    return testing::runInChild([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 98;
        return body();
    });
}

TEST(FileReplacement, AFileThatMayNotBeWrittenIsRefusedAndOneInAClosedFolderWrittenInPlace) {
    const struct {
        const char* kind;
        fs::perms folder;
        fs::perms file;
        bool written;
    } rows[] = {
        {"read-only file", fs::perms(0777), fs::perms(0444), false},
        {"writable file in a folder that is not", fs::perms(0555), fs::perms(0666), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        TempDir dir;
        const std::string name = dir.file("Cube.csv");
        writeFile(name, kOld);
        fs::permissions(name, row.file);
        fs::permissions(dir.path(), row.folder);
        const int status = asOrdinaryUser([&] {
            try {
                runWith(name, [](ObjectWriter& w) { w.line("CreateMeshBuilder,"); });
                return 0;
            } catch (const RunError& error) {
                const std::string message = error.what();
                return message == "Cannot create the file \"" + name + "\": Permission denied" ? 1
                                                                                               : 2;
            }
        });
        fs::permissions(dir.path(), fs::perms(0755));
        EXPECT_EQ(status, row.written ? 0 : 1);
        EXPECT_EQ(readFile(name) == kOld, !row.written);
        EXPECT_EQ(modeOf(name), unsigned(row.file));
        EXPECT_EQ(testing::folderEntries(dir.path()), std::vector<std::string>{"Cube.csv"});
    }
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
    writeFile(dir.file("Torus.csv"), kOld);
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
        {"/dev/null", nullptr, RunError("Failed."), ""},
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
