#pragma once
// Runs of the commands a large mesh builder is made of (AddVertex, SetTextureCoordinates and
// AddFace) that hold nothing but plain numbers. When the geometry is not kept, all such a run
// does is count, and whether any of its lines gives a message depends only on how many vertices
// the mesh builder has when the run starts. The workers that split a large text's pieces weigh
// the runs in them; the thread that runs a parser's commands then takes a whole run at once.

#include <cstddef>
#include <span>
#include <vector>

#include "objectfile/line_tokens.h"
#include "objectfile/object_model.h"
#include "objectfile/parser_rules.h"

namespace tessaly::objectfile {

struct PlainRun {
    std::size_t begin = 0, end = 0;  // statements [begin, end) of a piece
    std::size_t vertices = 0;        // its AddVertex lines
    std::size_t faces = 0, corners = 0;
    // The fewest vertices the mesh builder needs before the run (made by AddVertex lines, for
    // the legacy parser) for every index in the run to name one.
    std::size_t needs = 0;
};

// What the workers weigh the runs by: the parser's rules, none when the geometry is kept, and the
// format its names are read in.
struct RunWeighing {
    const ParserRules* rules = nullptr;
    Format format = Format::Csv;
};

// Shorter runs are left to the commands one by one.
inline constexpr std::size_t kShortestPlainRun = 32;

// Finds the runs among a piece's statements as they are made, while each is fresh in memory.
class PlainRunFinder {
public:
    // Into `runs`, emptied first; none when weighing is off.
    PlainRunFinder(const RunWeighing& weighing, std::vector<PlainRun>& runs);
    // Weighs the piece's statement `at`, the one made after statement at - 1.
    void weigh(const Statement& statement, std::size_t at);
    // Keeps the run the last statements made, if any.
    void finish() { close(); }

    enum class Kind : unsigned char { Other, Nothing, Vertex, Coordinates, Face };

private:
    bool vertex(const ArgumentList& args);
    bool coordinates(const ArgumentList& args);
    bool face(const ArgumentList& args);
    void needs(int index);
    void close();

    const ParserRules* rules_;
    bool b3d_;
    std::vector<PlainRun>& runs_;
    PlainRun run_;
    // Lines of one command mostly follow each other: its word is looked up once for them.
    std::string_view lastWord_;
    Kind lastKind_ = Kind::Other;
    bool known_ = false;
};

}  // namespace tessaly::objectfile
