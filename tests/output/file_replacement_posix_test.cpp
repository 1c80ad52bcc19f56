// What only POSIX systems have: a file size limit, the umask, modes and owners, symbolic
// links, devices and FIFOs, and a user who may not write a file.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

#include "file_replacement_support.h"
#include "output/object_run.h"
#include "output/run_error.h"
#include "run_program.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::kUsersOldFile;
using ::testing::Not;
using testing::readFile;
using testing::runWith;
using ::testing::StartsWith;
using testing::TempDir;
using testing::writeFile;
using testing::writeManyLines;

mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(FileReplacement, AWriteThatFailsPartWayLeavesTheFileAsItWas) {
    TempDir dir;
    const std::string name = dir.file("Sphere.csv");
    writeFile(name, kUsersOldFile);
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
    EXPECT_EQ(readFile(name), kUsersOldFile);
    EXPECT_EQ(testing::folderEntries(dir.path()), std::vector<std::string>{"Sphere.csv"});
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
            writeFile(name, kUsersOldFile);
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
        if (row.targetExists) writeFile(target, kUsersOldFile);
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
        writeFile(name, kUsersOldFile);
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
        EXPECT_EQ(readFile(name) == kUsersOldFile, !row.written);
        EXPECT_EQ(modeOf(name), unsigned(row.file));
        EXPECT_EQ(testing::folderEntries(dir.path()), std::vector<std::string>{"Cube.csv"});
    }
}

}  // namespace
}  // namespace tessaly
