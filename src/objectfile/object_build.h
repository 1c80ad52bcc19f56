#pragma once
// One parser's run over the statements of an object file: the mesh builder being filled, the
// meshes applied so far, and the problems that parser reports. The geometry itself is kept only
// when asked for; the counts and every message come either way.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "objectfile/command_table.h"
#include "objectfile/object_model.h"
#include "objectfile/parser_rules.h"
#include "objectfile/plain_runs.h"
#include "objectfile/problem_log.h"
#include "objectfile/texture_lookup.h"
#include "objectfile/transform_log.h"
#include "objectfile/two_sided_faces.h"

namespace tessaly::objectfile {

struct Builder {
    Mesh mesh;  // its geometry, when kept
    std::size_t vertices = 0, faces = 0;
    std::size_t addVertexLines = 0;  // the legacy parser's normals: one per AddVertex line
    bool begun = false;              // by a CreateMeshBuilder
    bool textureLoaded = false;      // a LoadTexture since it began
    bool lightMap = false;           // the legacy parser's: a LoadLightMap taken
    std::vector<bool> lightMapped;   // the legacy parser's: vertices given light map coordinates
    bool nightWithoutDay = false;    // the legacy parser's: a night texture but no day one
    bool wrapModeSet = false;        // the legacy parser's: a SetWrapMode with a known mode
    TwoSidedFaceSets twoSidedSets;
    TransformLog transforms;  // over its vertices and faces, not yet applied
};

// Beyond this many vertices and face corners in one object the reader stops rather than
// exhaust memory (a one-line Cylinder can ask for billions); real objects stay far below.
inline constexpr std::size_t kMaxElements = 8'000'000;

class ObjectBuild {
public:
    ObjectBuild(const ParserRules& rules, TextureLookup& textures, bool keepsGeometry,
                Format format = Format::Csv)
        : rules_(rules),
          textures_(textures),
          keepsGeometry_(keepsGeometry),
          format_(format),
          log_(rules.parser) {}

    // Runs one statement; false once the object is lost, when the parser reads no further.
    bool run(const Statement& statement);
    // The statements of a piece of the text, their lines numbered from the piece's start, each
    // run of plain lines among them at once where it can be; false once the object is lost.
    bool runPiece(std::span<Statement> statements, std::span<const PlainRun> runs, int linesBefore);
    // How the workers weigh a piece's plain runs for this parser.
    RunWeighing runWeighing() const {
        return keepsGeometry_ ? RunWeighing{} : RunWeighing{&rules_, format_};
    }
    void finish();

    const ParserRules& rules() const { return rules_; }
    bool isB3d() const { return format_ == Format::B3d; }
    bool isCurrent() const { return rules_.parser == Parser::Current; }
    TextureLookup& textures() { return textures_; }
    bool keepsGeometry() const { return keepsGeometry_; }
    Builder& builder() { return builder_; }
    void beginBuilder(int line);
    // Room for `more` vertices and face corners, or the reader stops at `line`.
    bool reserveElements(std::size_t more, int line);

    // What the commands make, counted, and kept when the geometry is.
    void addVertex(const Vec3& position, const Vec3& normal);
    void addFace(std::span<const int> indices, bool twoSided);
    // A buffer for a face line's indices, kept from line to line.
    std::vector<int>& scratchIndices() { return scratch_; }
    // Cube and Cylinder: what they add, then the geometry when it is kept.
    void addShape(std::size_t vertices, std::size_t faces);
    // A transform of the builder's geometry so far, and with `all` of the meshes before it.
    void transform(const Transform& transform, bool all);
    void setColorOfAll(const Rgba& color);

    bool keepsMessageAt(int line) const { return log_.keeps(line); }
    void error(int line, std::string message);
    void warning(int line, std::string message);
    // The parser throws: the whole object is lost.
    void loseObject(int line, const std::string& why);
    bool isLost() const { return lost_.has_value(); }

    std::vector<Problem> takeProblems() { return log_.takeProblems(); }
    const MessageCounts& messageCounts() const { return log_.counts(); }
    std::vector<Mesh> takeMeshes() { return std::move(meshes_); }
    const std::optional<std::string>& lost() const { return lost_; }
    Counts counts() const;

private:
    // A run of plain lines at once, when the object as it stands lets every line of it run
    // without a message; false leaves the run to its lines.
    bool runPlain(const PlainRun& run);
    const CommandSpec* resolve(const Statement& statement);
    const CommandSpec* resolveCurrent(const Statement& statement);
    const CommandSpec* resolveLegacy(const Statement& statement);
    // Whether `word` is the last command word looked up; it is the last from now on.
    bool sameWordAsLast(std::string_view word);
    void applyBuilder();
    void applyBuilderTransforms();
    void applyObjectTransforms();

    const ParserRules& rules_;
    TextureLookup& textures_;
    const bool keepsGeometry_;
    const Format format_;
    ProblemLog log_;
    bool sectionBegun_ = false;
    bool failsAtEnd_ = false;  // the legacy parser's: a face without its day texture  // the
                               // current parser's: a section or command read
    Builder builder_;
    std::vector<Mesh> meshes_;
    TransformLog objectTransforms_;   // the *All transforms over meshes_, not yet applied
    std::size_t objectElements_ = 0;  // vertices and face corners of meshes_
    std::optional<std::pair<std::size_t, Rgba>> colorOfAll_;  // the last SetColorAll over meshes_
    std::optional<std::string> lost_;
    int meshBuilders_ = 0;
    std::size_t appliedVertices_ = 0, appliedFaces_ = 0;
    std::size_t elementTotal_ = 0;
    std::vector<int> scratch_;
    // The last command word and what it names: lines of one command mostly follow each other.
    std::string lastWord_;
    bool lastKnown_ = false;
    CurrentCommand lastCurrent_;
    LegacyCommand lastLegacy_;
};

}  // namespace tessaly::objectfile
