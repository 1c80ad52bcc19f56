// CreateMeshBuilder, AddVertex, AddFace, AddFace2, Cube and Cylinder.

#include <algorithm>
#include <cmath>
#include <limits>

#include "objectfile/arguments.h"
#include "objectfile/command_handlers.h"
#include "objectfile/message_tokens.h"
#include "objectfile/primitives.h"
#include "objectfile/simulator_number.h"

namespace tessaly::objectfile::commands {
namespace {

bool isLetterO(std::string_view text) {
    return text == "o" || text == "O";
}

// "v2": how the legacy parser names an index by its place.
std::string placeName(std::size_t j) {
    std::string name = "v";
    name += std::to_string(j);
    return name;
}

// The usual face line: three or more plain whole numbers, each naming a vertex there is. Both
// parsers take those as they are, without a message.
bool plainFaceIndices(Arguments& args, std::vector<int>& indices) {
    const std::size_t size = args.size();
    if (size < 3) return false;
    const auto count = static_cast<int>(args.build().builder().vertices);
    indices.clear();
    indices.reserve(size);
    for (std::size_t j = 0; j < size; ++j) {
        const std::optional<int> index = plainInteger(args.text(j));
        if (!index || *index < 0 || *index >= count) return false;
        indices.push_back(*index);
    }
    return true;
}

// The indices of a face line, or false when the parser drops it (its message given).
bool faceIndices(Arguments& args, std::vector<int>& indices) {
    if (plainFaceIndices(args, indices)) return true;
    bool legacyPadded = false;
    ObjectBuild& build = args.build();
    const ParserRules& rules = build.rules();
    const auto command = [&] { return std::string(args.command()); };
    if (!rules.badFaceIndexStopsList && args.size() < 3) {
        build.error(args.line(), "At least 3 arguments are required in " + command());
        return false;
    }
    indices.clear();
    indices.reserve(args.size());  // exactly, for a line of millions
    for (std::size_t j = 0; j < args.size(); ++j) {
        std::optional<int> index = readSimulatorInt(args.text(j));
        if (!index && rules.badFaceIndexStopsList) {
            // The current parser: the first index or an "o" reads 0; a blank one ends the list
            // without a message, any other one with an Error.
            if (j == 0 || isLetterO(args.text(j))) {
                indices.push_back(0);
                continue;
            }
            if (!args.blank(j))
                build.error(args.line(), placeName(j) + " " + quotedToken(args.text(j)) +
                                             " is invalid in " + command());
            break;
        }
        if (!index) {
            // The legacy parser: a blank first index reads 0; any other that does not read ends
            // the list with an Error, the face keeping its corners, 0 from there on.
            if (j == 0 && args.blank(j)) {
                indices.push_back(0);
                continue;
            }
            build.error(args.line(), placeName(j) + " " + quotedToken(args.text(j)) +
                                         " is invalid in " + command());
            indices.resize(args.size(), 0);
            legacyPadded = true;
            break;
        }
        if (!rules.badFaceIndexStopsList &&
            (*index < 0 || *index >= static_cast<int>(build.builder().vertices))) {
            build.error(args.line(), placeName(j) + " (" + std::to_string(*index) +
                                         ") references a non-existing vertex in " + command());
            return false;
        }
        indices.push_back(*index);
    }
    if (indices.size() < 3) {
        build.error(args.line(), command() + " contains an insufficient number of arguments");
        return false;
    }
    const int count = static_cast<int>(build.builder().vertices);
    bool missing = false;
    // The legacy parser checked each index as it read it; those it padded with are not.
    if (legacyPadded) return true;
    for (std::size_t j = 0; j < indices.size() && !missing; ++j) {
        const int index = indices[j];
        if (index < 0 && rules.negativeIndexLosesObject) {
            build.loseObject(args.line(), "the negative vertex index " + std::to_string(index) +
                                              " in " + command() + " makes the parser fail");
            return false;
        }
        if (index >= 0 && index < count) continue;
        if (rules.badFaceIndexStopsList) {  // the current parser names every one
            build.error(args.line(), build.keepsMessageAt(args.line())
                                         ? "VertexIndex " + std::to_string(index) +
                                               " does not reference an existing vertex"
                                         : std::string());
        } else {
            build.error(args.line(), placeName(j) + " (" + std::to_string(index) +
                                         ") references a non-existing vertex in " + command());
            missing = true;
        }
    }
    for (int index : indices)
        if (index < 0 || index >= count) return false;
    return true;
}

// The legacy parser gives the corner at place j the normal of AddVertex line indices[j] while j
// is below their number, and fails when there is no such line.
bool cornerPastAddVertexLines(Arguments& args, const std::vector<int>& indices) {
    ObjectBuild& build = args.build();
    const std::size_t lines = build.builder().addVertexLines;
    for (std::size_t j = 0; j < indices.size() && j < lines; ++j) {
        if (static_cast<std::size_t>(indices[j]) < lines) continue;
        build.loseObject(args.line(), placeName(j) + " (" + std::to_string(indices[j]) + ") in " +
                                          std::string(args.command()) +
                                          " names a vertex that no AddVertex line made, at a "
                                          "place below the mesh builder's " +
                                          std::to_string(lines) +
                                          " AddVertex lines, which makes the parser fail");
        return true;
    }
    return false;
}

void addFaceLine(ObjectBuild& build, const Statement& statement, bool twoSided) {
    using namespace std::string_view_literals;
    Arguments args(build, statement, twoSided ? "AddFace2"sv : "AddFace"sv);
    std::vector<int>& indices = build.scratchIndices();
    if (!faceIndices(args, indices) || !build.reserveElements(indices.size(), statement.line))
        return;
    if (twoSided && !build.builder().twoSidedSets.insert(indices)) {
        // A repeat of an earlier two-sided face.
        if (build.rules().repeatedFace2LeavesEmptyFace) build.addFace({}, true);
        return;
    }
    if (build.rules().cornerPastAddVertexLosesObject && cornerPastAddVertexLines(args, indices))
        return;
    build.addFace(indices, twoSided);
}

bool shapeWithoutArguments(Arguments& args) {
    if (args.size() > 0) return false;
    if (!args.build().rules().warnsShapeWithoutArguments) return false;
    args.build().warning(args.line(),
                         "No arguments were supplied in " + std::string(args.command()));
    return true;
}

// The simulator's conversion of a double to int: out of range or not a number, the lowest int.
int truncatedSides(double n) {
    if (!(n > -2147483649.0 && n < 2147483648.0)) return std::numeric_limits<int>::min();
    return static_cast<int>(n);
}

struct CylinderSize {
    int sides = 8;
    double upper = 0, lower = 0, height = 1;
};

// The current parser reads up to four values, a blank one 0, stopping at one that does not
// read; without any it makes nothing. Missing radii and height are 1.
std::optional<CylinderSize> currentCylinder(Arguments& args) {
    static constexpr std::string_view kNames[] = {"n", "UpperRadius", "LowerRadius", "Height"};
    double v[4] = {0, 1, 1, 1};
    std::size_t read = 0;
    for (; read < 4 && read < args.size(); ++read) {
        if (args.blank(read)) {
            v[read] = 0;
            continue;
        }
        const auto value = args.read(read);
        if (!value) {
            args.invalidValue(read, kNames[read]);
            break;
        }
        v[read] = *value;
    }
    if (read == 0) return std::nullopt;
    for (std::size_t i = read; i < 4; ++i)
        v[i] = 1;
    return CylinderSize{truncatedSides(v[0]), v[1], v[2], v[3]};
}

// The legacy parser rounds the count, a blank one 8, and checks it before reading the rest: a
// missing radius is 0 and an unreadable one 1.
std::optional<CylinderSize> legacyCylinder(Arguments& args) {
    CylinderSize size;
    size.sides = args.integer(0, "n", 8);
    if (size.sides < 2) return size;
    size.upper = args.number(1, "UpperRadius", 0, 1);
    size.lower = args.number(2, "LowerRadius", 0, 1);
    size.height = args.number(3, "Height", 1, 1);
    return size;
}

}  // namespace

void createMeshBuilder(ObjectBuild& build, const Statement& statement) {
    build.beginBuilder(statement.line);
}

void addVertex(ObjectBuild& build, const Statement& statement) {
    Arguments args(build, statement, "AddVertex");
    Builder& builder = build.builder();
    if (build.rules().warnsVertexAfterTexture && (!builder.begun || builder.textureLoaded))
        build.warning(statement.line,
                      "AddVertex comes before any CreateMeshBuilder or after LoadTexture");
    static constexpr std::string_view kNames[] = {"vX", "vY", "vZ", "nX", "nY", "nZ"};
    double v[6] = {};
    for (std::size_t i = 0; i < 6; ++i) {
        if (build.keepsGeometry())
            v[i] = args.number(i, kNames[i], 0);
        else
            args.checkNumber(i, kNames[i]);
    }
    if (!build.reserveElements(1, statement.line)) return;
    ++builder.addVertexLines;
    build.addVertex({v[0], v[1], v[2]}, {v[3], v[4], v[5]});
}

void addFace(ObjectBuild& build, const Statement& statement) {
    addFaceLine(build, statement, false);
}

void addFace2(ObjectBuild& build, const Statement& statement) {
    addFaceLine(build, statement, true);
}

void cube(ObjectBuild& build, const Statement& statement) {
    Arguments args(build, statement, "Cube");
    if (shapeWithoutArguments(args)) return;
    const ParserRules& rules = build.rules();
    const double invalid = rules.invalidCubeSize;
    const double x = args.number(0, "HalfWidth", 0, invalid);
    const double others = rules.cubeSizesFollowFirst ? x : 0;
    const double y = args.number(1, "HalfHeight", others, invalid);
    const double z = args.number(2, "HalfDepth", others, invalid);
    if (!build.reserveElements(8 + 36, statement.line)) return;
    if (build.keepsGeometry()) appendCube(build.builder().mesh, {x, y, z});
    build.addShape(8, 6);
}

void cylinder(ObjectBuild& build, const Statement& statement) {
    Arguments args(build, statement, "Cylinder");
    const auto size = build.isCurrent() ? currentCylinder(args) : legacyCylinder(args);
    if (!size) return;
    const int n = size->sides;
    if (n < 2) {
        // With hacks on, neither parser falls back to 8 sides.
        build.error(statement.line, "n is expected to be at least 2 in Cylinder");
        return;
    }
    const double upper = size->upper, lower = size->lower, height = size->height;
    if (!build.reserveElements(14 * static_cast<std::size_t>(n), statement.line)) return;
    if (build.keepsGeometry()) appendCylinder(build.builder().mesh, n, upper, lower, height);
    build.addShape(2 * static_cast<std::size_t>(n),
                   static_cast<std::size_t>(n) + (upper > 0) + (lower > 0));
}

}  // namespace tessaly::objectfile::commands
