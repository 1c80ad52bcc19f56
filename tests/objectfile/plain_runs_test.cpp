// The runs of plain lines a worker weighs: where each begins and ends, what it adds, and the
// vertices it needs before it; what either parser would say a word about ends a run.

#include "objectfile/plain_runs.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <tuple>
#include <vector>

namespace tessaly::objectfile {
namespace {

std::vector<std::string> times(int count, const std::string& line) {
    return std::vector<std::string>(static_cast<std::size_t>(count), line);
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// begin, end, vertices, faces, corners, needs
using RunFigures =
    std::tuple<std::size_t, std::size_t, std::size_t, std::size_t, std::size_t, std::size_t>;

std::vector<RunFigures> runsOf(const std::vector<std::string>& lines, const ParserRules& rules) {
    std::deque<std::string> texts(lines.begin(), lines.end());  // the statements point into them
    std::vector<Statement> statements(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        makeStatement(int(i + 1), texts[i], rules.parser == Parser::Legacy, statements[i]);
    std::vector<PlainRun> runs;
    PlainRunFinder finder({&rules, Format::Csv}, runs);
    for (std::size_t i = 0; i < statements.size(); ++i)
        finder.weigh(statements[i], i);
    finder.finish();
    std::vector<RunFigures> found;
    for (const PlainRun& r : runs)
        found.emplace_back(r.begin, r.end, r.vertices, r.faces, r.corners, r.needs);
    return found;
}

TEST(PlainRuns, RunsAndWhatEndsThem) {
    const auto vertices = times(40, "AddVertex,1,2,3");
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<RunFigures> current, legacy;
    };
    const Case cases[] = {
        {"indices past the vertices so far",
         vertices + times(1, "AddFace,0,1,45,2") + times(2, "SetTextureCoordinates,50,0,0"),
         {{0, 43, 40, 1, 4, 11}},
         {{0, 43, 40, 1, 4, 11}}},
        {"too short a run", times(31, "AddVertex,1,2,3"), {}, {}},
        {"a two-sided face between two runs",
         times(33, "AddVertex,1,2,3") + times(1, "AddFace2,0,1,2") + vertices,
         {{0, 33, 33, 0, 0, 0}, {34, 74, 40, 0, 0, 0}},
         {{0, 33, 33, 0, 0, 0}, {34, 74, 40, 0, 0, 0}}},
        {"a blank value: the current parser warns",
         vertices + times(1, "SetTextureCoordinates,0,,1") + vertices,
         {{0, 40, 40, 0, 0, 0}, {41, 81, 40, 0, 0, 0}},
         {{0, 81, 80, 0, 0, 0}}},
        {"seven values: the legacy parser warns",
         vertices + times(1, "AddVertex,1,2,3,4,5,6,7") + vertices,
         {{0, 40, 40, 0, 0, 0}, {41, 81, 40, 0, 0, 0}},
         {{0, 40, 40, 0, 0, 0}, {41, 81, 40, 0, 0, 0}}},
        {"the B3D name: the legacy parser warns",
         vertices + times(1, "Vertex,1,2,3") + vertices,
         {{0, 81, 81, 0, 0, 0}},
         {{0, 40, 40, 0, 0, 0}, {41, 81, 40, 0, 0, 0}}},
        {"signed and unreadable indices, a dash for a minus",
         vertices + times(1, "AddFace,0,+1,2") + vertices + times(1, "AddFace,0,x,2") + vertices +
             times(1,
                   "AddVertex,\xE2\x80\x93"
                   "1,2,3") +
             vertices,
         {{0, 40, 40, 0, 0, 0},
          {41, 81, 40, 0, 0, 0},
          {82, 122, 40, 0, 0, 0},
          {123, 163, 40, 0, 0, 0}},
         {{0, 40, 40, 0, 0, 0},
          {41, 81, 40, 0, 0, 0},
          {82, 122, 40, 0, 0, 0},
          {123, 163, 40, 0, 0, 0}}},
        {"a mesh builder begun anew",
         vertices + times(1, "CreateMeshBuilder") + vertices,
         {{0, 40, 40, 0, 0, 0}, {41, 81, 40, 0, 0, 0}},
         {{0, 40, 40, 0, 0, 0}, {41, 81, 40, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runsOf(c.lines, kCurrentRules), c.current);
        EXPECT_EQ(runsOf(c.lines, kLegacyRules), c.legacy);
    }
}

}  // namespace
}  // namespace tessaly::objectfile
