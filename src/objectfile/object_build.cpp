#include "objectfile/object_build.h"

#include <algorithm>

#include "objectfile/line_tokens.h"
#include "objectfile/message_tokens.h"

namespace tessaly::objectfile {
namespace {

std::size_t elementsOf(const Mesh& mesh) {
    std::size_t corners = 0;
    for (const auto& face : mesh.faces)
        corners += face.indices.size();
    return mesh.vertices.size() + corners;
}

// Moves the vertices [vBegin, vEnd) and the faces [fBegin, fEnd) of `mesh`.
void transformPart(Mesh& mesh, std::size_t vBegin, std::size_t vEnd, std::size_t fBegin,
                   std::size_t fEnd, const Transform& t) {
    for (std::size_t i = vBegin; i < vEnd; ++i) {
        Vertex& vertex = mesh.vertices[i];
        vertex.position = t.movePoint(vertex.position);
        if (vertex.normal) vertex.normal = t.turnNormal(*vertex.normal);
    }
    for (std::size_t i = fBegin; i < fEnd; ++i) {
        Face& face = mesh.faces[i];
        for (auto& n : face.normals)
            n = t.turnNormal(n);
        if (t.reversesFaces) {
            std::reverse(face.indices.begin(), face.indices.end());
            std::reverse(face.normals.begin(), face.normals.end());
        }
    }
}

}  // namespace

void ObjectBuild::error(int line, std::string message) {
    log_.add(line, Level::Error, std::move(message));
}

void ObjectBuild::warning(int line, std::string message) {
    log_.add(line, Level::Warning, std::move(message));
}

void ObjectBuild::loseObject(int line, const std::string& why) {
    log_.add(line, Level::Error, "The whole object is lost: " + why, true);
    lost_ = "line " + std::to_string(line) + ": " + why;
}

bool ObjectBuild::reserveElements(std::size_t more, int line) {
    if (more <= kMaxElements && elementTotal_ + more <= kMaxElements) {
        elementTotal_ += more;
        return true;
    }
    loseObject(line, "more than 8 million vertices and face corners, too many to read");
    return false;
}

void ObjectBuild::addVertex(const Vec3& position, const Vec3& normal) {
    ++builder_.vertices;
    if (!keepsGeometry_) return;
    Vertex vertex = vertexAt(position);
    if (normal.x != 0 || normal.y != 0 || normal.z != 0) vertex.normal = normal;
    builder_.mesh.vertices.push_back(vertex);
}

void ObjectBuild::addFace(std::span<const int> indices, bool twoSided) {
    ++builder_.faces;
    if (keepsGeometry_)
        builder_.mesh.faces.push_back(
            polygonFace(std::vector<int>(indices.begin(), indices.end()), twoSided));
}

void ObjectBuild::addShape(std::size_t vertices, std::size_t faces) {
    builder_.vertices += vertices;
    builder_.faces += faces;
}

void ObjectBuild::transform(const Transform& t, bool all) {
    if (!keepsGeometry_) return;
    Builder& b = builder_;
    b.transforms.add(b.mesh.vertices.size(), b.mesh.faces.size(), t);
    if (b.transforms.worthApplying(b.mesh.vertices.size() + b.mesh.faces.size()))
        applyBuilderTransforms();
    if (!all) return;
    objectTransforms_.add(meshes_.size(), 0, t);
    if (objectTransforms_.worthApplying(objectElements_)) applyObjectTransforms();
}

void ObjectBuild::setColorOfAll(const Rgba& color) {
    builder_.mesh.color = color;
    if (keepsGeometry_) colorOfAll_ = {meshes_.size(), color};
}

void ObjectBuild::applyBuilderTransforms() {
    Mesh& mesh = builder_.mesh;
    builder_.transforms.applyAll(
        [&](std::size_t vBegin, std::size_t vEnd, std::size_t fBegin, std::size_t fEnd,
            const Transform& t) { transformPart(mesh, vBegin, vEnd, fBegin, fEnd, t); });
}

void ObjectBuild::applyObjectTransforms() {
    objectTransforms_.applyAll([&](std::size_t begin, std::size_t end, std::size_t, std::size_t,
                                   const Transform& t) {
        for (std::size_t i = begin; i < end; ++i)
            transformPart(meshes_[i], 0, meshes_[i].vertices.size(), 0, meshes_[i].faces.size(), t);
    });
}

void ObjectBuild::applyBuilder() {
    // A builder without faces contributes nothing, not even its vertices.
    if (builder_.vertices > 0 && builder_.faces > 0) {
        if (builder_.nightWithoutDay && !builder_.wrapModeSet) failsAtEnd_ = true;
        appliedVertices_ += builder_.vertices;
        appliedFaces_ += builder_.faces;
        if (keepsGeometry_) {
            applyBuilderTransforms();
            objectElements_ += elementsOf(builder_.mesh);
            meshes_.push_back(std::move(builder_.mesh));
        }
    }
    builder_ = Builder{};
}

void ObjectBuild::beginBuilder(int line) {
    applyBuilder();
    builder_.begun = true;
    builder_.mesh.firstLine = line;
    ++meshBuilders_;
}

bool ObjectBuild::sameWordAsLast(std::string_view word) {
    if (lastKnown_ && word == lastWord_) return true;
    lastWord_.assign(word);
    lastKnown_ = true;
    return false;
}

const CommandSpec* ObjectBuild::resolveCurrent(const Statement& statement) {
    if (!sameWordAsLast(statement.command)) lastCurrent_ = currentCommand(statement.command);
    const CurrentCommand& found = lastCurrent_;
    if (found.section) {
        sectionBegun_ = true;
        if (found.startsBuilder) beginBuilder(statement.line);
    }
    if (!found.key) return nullptr;
    if (!sectionBegun_) {
        // The parser makes the mesh builder itself, and says so for what adds vertices.
        if (found.makesVertices)
            warning(statement.line,
                    "Attempted to add a vertex without first creating a MeshBuilder - This may "
                    "produce unexpected results");
        sectionBegun_ = true;
    }
    return found.command;
}

const CommandSpec* ObjectBuild::resolveLegacy(const Statement& statement) {
    if (statement.invalidSyntax) error(statement.line, "Invalid syntax");
    if (!sameWordAsLast(statement.command))
        lastLegacy_ = legacyCommand(legacyCommandWord(statement.command), isB3d());
    const LegacyCommand& found = lastLegacy_;
    if (found.command) {
        if (!found.insteadOf.empty())
            warning(statement.line, shownToken(found.asTyped) +
                                        " is not a supported command - did you mean " +
                                        std::string(found.insteadOf) + "?");
        return found.command;
    }
    if (statement.command.empty()) return nullptr;
    const std::string name(statement.command);
    const std::size_t space = name.find(' ');
    if (!isB3d() && space != std::string::npos &&
        legacyCommand(legacyCommandWord(std::string_view(name).substr(0, space)), false).parsed)
        error(statement.line,
              "Incorrect argument separator used for CSV format in command " + shownToken(name));
    else
        error(statement.line, "The command " + shownToken(name) + " is not supported");
    return nullptr;
}

const CommandSpec* ObjectBuild::resolve(const Statement& statement) {
    return isCurrent() ? resolveCurrent(statement) : resolveLegacy(statement);
}

bool ObjectBuild::run(const Statement& statement) {
    if (isLost()) return false;
    const CommandSpec* command = resolve(statement);
    if (!command) return true;
    const int most = command->legacyMaxArguments;
    if (rules_.warnsExtraArguments && most >= 0 && static_cast<int>(statement.args.size()) > most) {
        const std::string name(command->name);
        warning(statement.line, most == 0 ? "No arguments are expected in " + name
                                          : "At most " + std::to_string(most) +
                                                " arguments are expected in " + name);
    }
    command->run(*this, statement);
    return !isLost();
}

bool ObjectBuild::runPlain(const PlainRun& run) {
    const Builder& b = builder_;
    const bool current = isCurrent();
    // The current parser warns of the first vertex before any section; the legacy one of each
    // vertex outside a mesh builder or after its texture, and counts light-mapped coordinates.
    const bool fits =
        !isLost() && !keepsGeometry_ && (current ? sectionBegun_ : !b.lightMap) &&
        (run.vertices == 0 || !rules_.warnsVertexAfterTexture || (b.begun && !b.textureLoaded)) &&
        (rules_.cornerPastAddVertexLosesObject ? b.addVertexLines : b.vertices) >= run.needs &&
        run.vertices + run.corners <= kMaxElements - elementTotal_;
    if (!fits) return false;
    builder_.vertices += run.vertices;
    builder_.addVertexLines += run.vertices;
    builder_.faces += run.faces;
    elementTotal_ += run.vertices + run.corners;
    lastKnown_ = false;
    return true;
}

bool ObjectBuild::runPiece(std::span<Statement> statements, std::span<const PlainRun> runs,
                           int linesBefore) {
    auto run = runs.begin();
    for (std::size_t i = 0; i < statements.size(); ++i) {
        if (run != runs.end() && run->begin == i) {
            if (runPlain(*run)) {
                i = run->end - 1;
                ++run;
                continue;
            }
            ++run;
        }
        statements[i].line += linesBefore;
        if (!this->run(statements[i])) return false;
    }
    return true;
}

void ObjectBuild::finish() {
    if (isLost()) {
        meshes_.clear();
        return;
    }
    applyBuilder();
    if (failsAtEnd_) {
        loseObject(0,
                   "a face whose texture has a night image but no day image makes the parser "
                   "fail as it finishes the object");
        meshes_.clear();
        return;
    }
    applyObjectTransforms();
    if (colorOfAll_)
        for (std::size_t i = 0; i < colorOfAll_->first; ++i)
            meshes_[i].color = colorOfAll_->second;
}

Counts ObjectBuild::counts() const {
    if (isLost()) return {};
    return {meshBuilders_, appliedVertices_, appliedFaces_};
}

}  // namespace tessaly::objectfile
