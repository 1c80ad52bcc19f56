#pragma once
// One parser's run over the statements of an object file: the mesh builder being filled, the
// meshes applied so far, and the problems that parser reports.

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "objectfile/command_table.h"
#include "objectfile/object_model.h"
#include "objectfile/parser_rules.h"
#include "objectfile/texture_lookup.h"

namespace tessaly::objectfile {

struct IndexSetHash {
    std::size_t operator()(const std::vector<int>& indices) const;
};

struct Builder {
    Mesh mesh;
    bool begun = false;          // by a CreateMeshBuilder
    bool textureLoaded = false;  // a LoadTexture since it began
    std::unordered_set<std::vector<int>, IndexSetHash>
        face2Sets;  // AddFace2 index sets with their length
};

// Beyond this many vertices and face corners in one object the reader stops rather than
// exhaust memory (a one-line Cylinder can ask for billions); real objects stay far below.
inline constexpr std::size_t kMaxElements = 8'000'000;

class ObjectBuild {
public:
    ObjectBuild(const ParserRules& rules, TextureLookup& textures)
        : rules_(rules), textures_(textures) {}

    // Runs the first `count` statements; the parser then fails at `faultLine` when that is set.
    void run(const std::vector<Statement>& statements, std::size_t count, int faultLine,
             const std::string& faultWhy);
    void finish();

    const ParserRules& rules() const { return rules_; }
    TextureLookup& textures() { return textures_; }
    Builder& builder() { return builder_; }
    std::vector<Mesh>& meshes() { return meshes_; }
    void beginBuilder(int line);
    // Room for `more` vertices and face corners, or the reader stops at `line`.
    bool reserveElements(std::size_t more, int line);

    void error(int line, std::string message);
    void warning(int line, std::string message);
    // The parser throws: the whole object is lost.
    void loseObject(int line, const std::string& why);
    bool isLost() const { return lost_.has_value(); }

    std::vector<Problem> takeProblems() { return std::move(problems_); }
    std::vector<Mesh> takeMeshes() { return std::move(meshes_); }
    const std::optional<std::string>& lost() const { return lost_; }
    Counts counts() const;

private:
    void runOne(const Statement& statement);
    const CommandSpec* resolve(const Statement& statement);
    void applyBuilder();

    const ParserRules& rules_;
    TextureLookup& textures_;
    Builder builder_;
    std::vector<Mesh> meshes_;
    std::vector<Problem> problems_;
    std::optional<std::string> lost_;
    int meshBuilders_ = 0;
    std::size_t elementTotal_ = 0;
};

}  // namespace tessaly::objectfile
