#pragma once
// What reading an object file gives: the meshes the simulator would build, and every problem
// that either of its two parsers would report.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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
    double u = 0, v = 0;  // texture coordinate
};

struct Face {
    std::vector<int> indices;  // into the mesh's vertices
    bool twoSided = false;     // AddFace2: seen from both sides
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

// The simulator's two CSV parsers: the current one, and the legacy one routes were made with.
enum class Parser { Current, Legacy };
enum class Level { Error, Warning };

struct Problem {
    int line = 0;  // 1-based; 0 for the file as a whole
    Level level = Level::Error;
    Parser parser = Parser::Current;
    std::string message;
};

struct ObjectReport {
    std::vector<Mesh> meshes;  // as the current parser builds them; builders without faces dropped
    std::vector<Problem> problems;
    // Set when a parser would lose the whole object (or refuse the file as no object).
    std::array<std::optional<std::string>, 2> lostBy;  // indexed by Parser

    bool loadsCleanly(Parser parser) const;  // not lost and no Error from that parser
};

}  // namespace tessaly::objectfile
