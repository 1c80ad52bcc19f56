#pragma once
// What reading an object file gives: the meshes the simulator would build, and every problem
// that either of its two parsers would report.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessaly::objectfile {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

struct Rgba {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct Vertex {
    Vec3 position;
    double u = 0, v = 0;         // texture coordinate
    std::optional<Vec3> normal;  // AddVertex's nx, ny, nz when not all zero
};

// How a face's indices make its surface: AddFace and AddFace2 give one polygon; Cube and
// Cylinder give lists of triangles, three indices each (some degenerate).
enum class FaceShape { Polygon, Triangles };

struct Face {
    std::vector<int> indices;  // into the mesh's vertices; empty for a face a duplicate replaced
    bool twoSided = false;     // AddFace2: seen from both sides
    FaceShape shape = FaceShape::Polygon;
    // One normal per index when the command set them (Cylinder); otherwise empty, and the
    // simulator uses the vertex normal or (v1 - v0) x (v2 - v0), or (0, -1, 0) when that is zero.
    std::vector<Vec3> normals;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<Face> faces;
    Rgba color;
    std::optional<std::filesystem::path> texture;  // resolved against the object's folder
    bool textureFound = false;
    std::optional<Rgba> transparentColor;
    int firstLine = 0;  // line of its CreateMeshBuilder
};

inline Vertex vertexAt(const Vec3& position) {
    Vertex vertex;
    vertex.position = position;
    return vertex;
}

inline Face polygonFace(std::vector<int> indices, bool twoSided) {
    Face face;
    face.indices = std::move(indices);
    face.twoSided = twoSided;
    return face;
}

// The simulator's two CSV parsers: the current one, and the legacy one routes were made with.
enum class Parser { Current, Legacy };
enum class Level { Error, Warning };

struct Problem {
    int line = 0;  // 1-based; 0 for the file as a whole
    Level level = Level::Error;
    Parser parser = Parser::Current;
    std::string message;
};

// What one parser ends up with.
struct Counts {
    int meshBuilders = 0;  // CreateMeshBuilder commands read
    std::size_t vertices = 0;
    std::size_t faces = 0;
};

struct ObjectReport {
    std::vector<Mesh> meshes;  // as the current parser builds them; builders without faces dropped
    std::vector<Problem> problems;  // in line order for each parser, current first
    // Set when a parser would lose the whole object (or refuse the file as no object).
    std::array<std::optional<std::string>, 2> lostBy;  // indexed by Parser
    std::array<Counts, 2> counts;                      // indexed by Parser; zero when lost
    // Set when the file could not be read at all: the system's reason, or why it was refused.
    std::optional<std::string> fileError;

    bool loadsCleanly(Parser parser) const;  // not lost and no Error from that parser
    bool lost(Parser parser) const { return lostBy[static_cast<int>(parser)].has_value(); }
    const Counts& countsOf(Parser parser) const { return counts[static_cast<int>(parser)]; }
};

// "current" or "legacy", as the checker prints it.
const char* parserName(Parser parser);
const char* levelName(Level level);

}  // namespace tessaly::objectfile
