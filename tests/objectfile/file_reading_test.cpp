// Object files read from disk: decoded the same in parts as whole, refused when they are no
// file, and one version of a file or "changed while read" when it is rewritten meanwhile.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "objectfile/object_reader.h"
#include "objectfile/work_pool.h"
#include "platform/large_memory.h"
#include "temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tessaly::objectfile {
namespace {

using testing::TempDir;
using testing::writeFile;

const ReadOptions kCountsOnly{.keepMeshes = false};

std::string utf16(std::u32string_view text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const auto unit = [&](char32_t u) {
        out += static_cast<char>(bigEndian ? u >> 8 : u & 0xFF);
        out += static_cast<char>(bigEndian ? u & 0xFF : u >> 8);
    };
    for (char32_t c : text) {
        if (c < 0x10000) {
            unit(c);
        } else {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

// Many lines naming a texture with letters beyond U+FFFF, so that the file's parts cut units
// and surrogate pairs at every offset; then one cut unit at the very end.
TEST(FileReading, AFileDecodedInPartsReadsAsTheSameTextDecodedWhole) {
    std::u32string text = U"CreateMeshBuilder\r\nCube, 1\r\n";
    for (int k = 0; k < 40000; ++k)
        text += U"LoadTexture, \U0001F600\u00e9" + std::u32string(k % 7, U'a') + U".bmp\r\n";
    TempDir dir;
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        std::string bytes = utf16(text, bigEndian);
        bytes += '\0';                      // half a unit: U+FFFD
        ASSERT_GT(bytes.size(), 1u << 20);  // more than one part
        writeFile(dir.file("wide.csv"), bytes);
        const ObjectReport fromFile = readObjectFile(dir.file("wide.csv"), kCountsOnly);
        const ObjectReport whole = readObjectText(bytes, dir.path(), kCountsOnly);
        ASSERT_FALSE(fromFile.fileError) << *fromFile.fileError;
        ASSERT_EQ(fromFile.problems.size(), whole.problems.size());
        for (std::size_t i = 0; i < whole.problems.size(); ++i)
            ASSERT_EQ(fromFile.problems[i].message, whole.problems[i].message) << i;
        EXPECT_EQ(fromFile.messagesOf(Parser::Current).errors, 40000u);
    }
}

// A large file read in parts while the workers split what has come: the byte order mark, a NUL
// near the end that stops the legacy parser before any command, a sequence cut by the end.
TEST(FileReading, AFileReadInPartsReportsAsTheSameTextReadWhole) {
    std::string lines = "\xEF\xBB\xBF;made\nCreateMeshBuilder\n";
    for (int k = 0; lines.size() < (9u << 20); ++k)
        lines += "AddVertex, " + std::to_string(k % 11) + ", 1, 2 ; /* at " + std::to_string(k) +
                 (k % 5 ? "\n" : "*/\r\n");
    TempDir dir;
    WorkPool pool(4);
    const ReadOptions options{.keepMeshes = false, .pool = &pool};
    for (const std::string& tail :
         {std::string("AddFace, 0, 1, 2\n\xC3"), std::string("AddVertex, 1 AddFace, 0\0, 1\n")}) {
        const std::string bytes = lines + tail;
        writeFile(dir.file("large.csv"), bytes);
        const ObjectReport fromFile = readObjectFile(dir.file("large.csv"), options);
        const ObjectReport whole = readObjectText(bytes, dir.path(), options);
        ASSERT_FALSE(fromFile.fileError) << *fromFile.fileError;
        for (const Parser parser : {Parser::Current, Parser::Legacy}) {
            EXPECT_EQ(fromFile.lost(parser), whole.lost(parser));
            EXPECT_EQ(fromFile.countsOf(parser).vertices, whole.countsOf(parser).vertices);
        }
        ASSERT_EQ(fromFile.problems.size(), whole.problems.size());
        for (std::size_t i = 0; i < whole.problems.size(); ++i) {
            ASSERT_EQ(fromFile.problems[i].line, whole.problems[i].line) << i;
            ASSERT_EQ(fromFile.problems[i].message, whole.problems[i].message) << i;
        }
    }
}

// A large file's memory is given back a slice per thread: only its own pages, however the
// pieces of memory around it lie.
TEST(FileReading, ALargeFilesMemoryIsGivenBackWithoutTouchingItsNeighbours) {
    constexpr std::size_t kSizes[] = {(33u << 20) + 7, 4096, (40u << 20) + 4093, 100};
    std::vector<std::shared_ptr<char[]>> blocks;
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        blocks.push_back(platform::largeMemory(kSizes[i]));
        std::memset(blocks.back().get(), 'a' + int(i), kSizes[i]);
    }
    blocks[0].reset();
    blocks[2].reset();
    for (const std::size_t i : {1u, 3u}) {
        const std::string expected(kSizes[i], char('a' + i));
        EXPECT_EQ(std::string_view(blocks[i].get(), kSizes[i]), expected) << i;
    }
}

// A messages quotes a token cut as box texts are cut, however long the token.
TEST(FileReading, ALongTokenIsQuotedCutAfterSixtyCharacters) {
    const std::string token = std::string(59, 'x') + "\xC3\xA9" + std::string(1 << 20, 'y');
    const ObjectReport report =
        readObjectText("CreateMeshBuilder\nAddVertex, " + token + "\n", {}, kCountsOnly);
    ASSERT_FALSE(report.problems.empty());
    EXPECT_EQ(report.problems[0].message,
              "Invalid value \"" + std::string(59, 'x') + "\xC3\xA9\u2026\" for vX in AddVertex");
}

#ifndef _WIN32
// A FIFO without a writer would block an open or a read for ever: it is refused at once.
TEST(FileReading, AFifoOrAFolderIsNotAFileAndNeverWaitedFor) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe.csv").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder.csv"));
    for (const char* name : {"pipe.csv", "folder.csv"}) {
        SCOPED_TRACE(name);
        const ObjectReport report = readObjectFile(dir.file(name), kCountsOnly);
        ASSERT_TRUE(report.fileError);
        EXPECT_EQ(report.fileError->rfind("not a file", 0), 0u) << *report.fileError;
    }
}

// The name swapped between a file and a FIFO while it is read: every read returns, with the
// file's report or "not a file", whenever the swap comes between asking and opening.
TEST(FileReading, AFifoSwappedInIsNotAFileAndNeverWaitedFor) {
    TempDir dir;
    const std::string path = dir.file("swapped.csv");
    writeFile(path, "CreateMeshBuilder\nCube, 1\n");
    std::atomic<bool> done{false};
    std::thread swapper([&] {
        for (int k = 0; !done; ++k) {
            const std::string next = dir.file("next");
            if (k % 2) {
                writeFile(next, "CreateMeshBuilder\nCube, 1\n");
            } else if (mkfifo(next.c_str(), 0600) != 0) {
                continue;
            }
            std::filesystem::rename(next, path);
        }
    });
    for (int run = 0; run < 300; ++run) {
        const ObjectReport report = readObjectFile(path, kCountsOnly);
        if (report.fileError) {
            EXPECT_EQ(report.fileError->rfind("not a file", 0), 0u) << *report.fileError;
        } else {
            EXPECT_EQ(report.countsOf(Parser::Current).faces, 6u);
        }
    }
    done = true;
    swapper.join();
}
#endif

// Rewritten in place and replaced whole, again and again, by two versions of different size and
// encoding while it is read `runs` times: each report is one version's, or says that the file
// changed. A version has one mesh builder or two, and no errors.
void rewriteWhileRead(const std::string& one, const std::string& two, const ReadOptions& options,
                      int runs) {
    TempDir dir;
    const std::string path = dir.file("busy.csv");
    writeFile(path, one);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int k = 0; !done; ++k) {
            const std::string& content = k % 2 ? one : two;
            if (k % 3 == 0) {
                writeFile(path + ".new", content);
                // Windows refuses to replace a file that is open; the rewrites go on.
                std::error_code busy;
                std::filesystem::rename(path + ".new", path, busy);
            } else {
                std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
            }
        }
    });
    int changed = 0;
    for (int run = 0; run < runs; ++run) {
        const ObjectReport report = readObjectFile(path, options);
        if (report.fileError) {
            EXPECT_EQ(*report.fileError, "changed while read");
            ++changed;
            continue;
        }
        if (report.notAnObject) continue;  // caught between truncation and writing
        const std::size_t builders = report.countsOf(Parser::Current).meshBuilders;
        EXPECT_TRUE(builders == 1 || builders == 2) << builders;
        EXPECT_EQ(report.countsOf(Parser::Legacy).meshBuilders, builders);
        EXPECT_EQ(report.messagesOf(Parser::Current).errors, 0u);
    }
    done = true;
    writer.join();
    ::testing::Test::RecordProperty("changed", changed);
}

TEST(FileReading, AFileRewrittenWhileReadGivesOneVersionOrChangedWhileRead) {
    std::string one = "CreateMeshBuilder\nCube, 1\n";
    for (int k = 0; k < 3000; ++k)
        one += "Translate, 0, 0, 0\n";
    const std::string two = utf16(
        U"CreateMeshBuilder\r\nCube, 1\r\nCreateMeshBuilder\r\n"
        U"Cube, 2\r\nCylinder, 6, 1, 1, 1\r\n",
        false);
    rewriteWhileRead(one, two, kCountsOnly, 300);
}

// Read in parts while the workers split the parts that have come.
TEST(FileReading, ALargeFileRewrittenWhileReadGivesOneVersionOrChangedWhileRead) {
    std::string one = "CreateMeshBuilder\nCube, 1\n", two = one + "CreateMeshBuilder\n";
    while (one.size() < (6u << 20))
        one += "Translate, 0, 0, 0\n";
    while (two.size() < (5u << 20))
        two += "Rotate, 0, 1, 0, 5\r\n";
    two += "Cube, 2\n";
    WorkPool pool(4);
    rewriteWhileRead(one, two, {.keepMeshes = false, .pool = &pool}, 20);
}

}  // namespace
}  // namespace tessaly::objectfile
