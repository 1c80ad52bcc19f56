// tessaly-cli check end to end: the verdict in the exit status, and files that are not objects,
// not text or not there.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"
#include "temp_dir.h"

namespace tessaly {
namespace {

using testing::cliPath;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::runProgram;
using testing::TempDir;
using testing::writeFile;

TEST(CheckCli, AFileBothParsersLoadExitsZeroWithItsCounts) {
    TempDir dir;
    const auto written = runProgram(cliPath(), {"box", "--use-texture"}, {}, dir.path().string());
    ASSERT_EQ(written.exitStatus, 0) << written.err;
    writeFile(dir.file("logo.bmp"), "BM");
    const auto result = runProgram(cliPath(), {"check", dir.file("Cube.csv")});
    EXPECT_EQ(result.exitStatus, 0) << result.out << result.err;
    EXPECT_THAT(result.out, HasSubstr("hacks on"));
    EXPECT_THAT(result.out, HasSubstr("current parser: 1 mesh builders, 8 vertices, 6 faces\n"));
    EXPECT_THAT(result.out, HasSubstr("legacy parser: 1 mesh builders, 8 vertices, 6 faces\n"));
    EXPECT_THAT(result.out, HasSubstr("loads without errors in both parsers"));
}

TEST(CheckCli, AnyErrorInAnyFileExitsOneAndNamesTheLineLevelAndParser) {
    TempDir dir;
    writeFile(dir.file("good.csv"), "CreateMeshBuilder\r\nCube, 1\r\n");
    writeFile(dir.file("bad.csv"),
              "CreateMeshBuilder\r\nAddVertex, 0, 0, 0\r\nAddFace, 0, 1, -1\r\nFoo\r\n");
    const auto result = runProgram(cliPath(), {"check", dir.file("good.csv"), dir.file("bad.csv")});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_THAT(result.out, HasSubstr("current parser: loses the whole object"));
    EXPECT_THAT(result.out, HasSubstr("line 3: error (legacy): v1 (1) references a non-existing"));
    EXPECT_THAT(result.out, HasSubstr("line 4: error (legacy): The command Foo is not supported"));
}

TEST(CheckCli, FilesThatAreNoObjectOrNotThereGetAClearMessage) {
    TempDir dir;
    writeFile(dir.file("image.csv"), std::string("BM\0\0\x36\0\0\0", 8));
    writeFile(dir.file("empty.csv"), "");
    const auto result = runProgram(cliPath(), {"check", dir.file("image.csv"),
                                               dir.file("empty.csv"), dir.file("missing.csv")});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_THAT(result.out, HasSubstr("not an object: the file is not text"));
    EXPECT_THAT(result.out, HasSubstr("not an object: the file is empty"));
    EXPECT_THAT(result.err, HasSubstr("cannot read " + dir.file("missing.csv") +
                                      ": No such file or directory"));
}

TEST(CheckCli, NoFilesIsAUsageError) {
    const auto result = runProgram(cliPath(), {"check"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_THAT(result.err, HasSubstr("no files given"));
    EXPECT_THAT(result.out, Not(HasSubstr("parser")));
}

}  // namespace
}  // namespace tessaly
