#include "shapes/sphere_from_vertices.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "output/parallel_items.h"
#include "output/run_error.h"
#include "shapes/text_boxes.h"
#include "shapes/vertex_rounding.h"

namespace tessaly {
namespace {

constexpr int kProgressLines = 20;

std::string_view label(std::string SpherevertesInputs::*text) {
    return boxLabel(kSpherevertesTable, text);
}

// The running and texture indices count as Integers and become Longs past 32767.
Number countNumber(std::int64_t n) {
    return n <= 32767 ? asInteger(std::int16_t(n)) : asLong(std::int32_t(n));
}

struct Mesh {
    double r;           // radius
    double N;           // segment count, whole or negative
    std::int64_t rows;  // N as a loop bound; 0 for a negative count
    bool outside;       // one-sided command words
    bool inside;        // two-sided command words
};

struct Angle {
    double cos;
    double sin;
};

Angle angleOf(double degrees) {
    const double radians = toRadians(degrees);
    return {std::cos(radians), std::sin(radians)};
}

// The rings' latitudes and the columns' longitudes as the loops add them up, with their cosines
// and sines: every vertex of a ring shares them.
struct VertexGrid {
    std::vector<Angle> rings;    // ring k at k - 1, for k = 1 to rows - 1
    std::vector<Angle> columns;  // the longitudes from 0 while at most 359.999

    explicit VertexGrid(const Mesh& m) {
        const double latitudeStep = 180 / m.N;
        const double longitudeStep = 360 / m.N;
        double latitude = -90;
        for (std::int64_t k = 1; k < m.rows; ++k) {
            latitude += latitudeStep;
            rings.push_back(angleOf(latitude));
        }
        for (double longitude = 0; longitude <= 359.999; longitude += longitudeStep)
            columns.push_back(angleOf(longitude));
    }
    // The poles and every vertex of every ring.
    std::uint64_t vertices() const { return 2 + rings.size() * columns.size(); }
};

// The texts a range of vertex lines copies: the ring's y and the running number count on from
// the line before, x and z come back around every ring.
struct VertexTexts {
    HundredthsTexts xz;
    CountingText y;
    CountingText number;
};

// What every vertex of a ring shares: its distance from the axis and its height.
struct Ring {
    double radius;
    double y;
};

Ring ringOf(double r, Angle latitude) {
    return {r * latitude.cos, hundredthsDown(r * latitude.sin)};
}

void writeVertex(LineBuffer& w, VertexTexts& t, const Ring& ring, Angle longitude, std::int64_t n) {
    const double x = hundredthsBelow(ring.radius * longitude.cos);
    const double z = hundredthsBelow(ring.radius * longitude.sin);
    w.line("AddVertex ,", Hundredths{t.xz, x}, ",", Counted{t.y, asDouble(ring.y)}, ",",
           Hundredths{t.xz, z}, ",", "; Vertex", Counted{t.number, countNumber(n)});
}

// Vertex n: the bottom pole, ring by ring from the bottom, then the top pole.
void writeVertices(LineBuffer& w, const Mesh& m, const VertexGrid& grid, std::uint64_t first,
                   std::uint64_t last) {
    const std::uint64_t topPole = grid.vertices() - 1;
    const std::size_t perRing = grid.columns.size();
    std::size_t ring = first == 0 ? 0 : (first - 1) / perRing;
    std::size_t column = first == 0 ? 0 : (first - 1) % perRing;
    VertexTexts texts;
    Ring shared = ring < grid.rings.size() ? ringOf(m.r, grid.rings[ring]) : Ring{};
    for (std::uint64_t n = first; n < last; ++n) {
        if (n == 0) {
            writeVertex(w, texts, ringOf(m.r, angleOf(-90)), angleOf(0), 0);
        } else if (n == topPole) {
            writeVertex(w, texts, ringOf(m.r, angleOf(90)), angleOf(0), std::int64_t(n));
        } else {
            writeVertex(w, texts, shared, grid.columns[column], std::int64_t(n));
            if (++column == perRing) {
                column = 0;
                if (++ring < grid.rings.size()) shared = ringOf(m.r, grid.rings[ring]);
            }
        }
    }
}

// The face lines' numbers count up by one from face to face, column by column.
struct FaceTexts {
    CountingText columns[4];
};

void writeBottomFace(LineBuffer& w, FaceTexts& t, const Mesh& m, std::int64_t c, std::int64_t n) {
    if (m.outside) w.openLine("AddFace,", asInteger(0), ",");
    if (m.inside) w.openLine("AddFace2,", asInteger(0), ",");
    if (c < m.rows) {
        w.line(Counted{t.columns[0], countNumber(c)}, ",",
               Counted{t.columns[1], countNumber(c + 1)}, ",",
               Counted{t.columns[2], countNumber(n)});
        return;
    }
    w.line(countNumber(c), ",", asDouble(double(c) - m.N + 1), ",");
    w.line(" ;end bottom");
    w.line(" ");
}

void writeBandFace(LineBuffer& w, FaceTexts& t, const Mesh& m, std::int64_t c, std::int64_t n) {
    const double N = m.N;
    const double first = c < m.rows ? n - N + 1 : n - 2 * N + 1;
    const double last = c < m.rows ? double(n + 1) : n - N + 1;
    const auto numbers = [&](std::string_view command) {
        w.line(command, Counted{t.columns[0], asDouble(first)}, ",",
               Counted{t.columns[1], asDouble(n - N)}, ",", Counted{t.columns[2], countNumber(n)},
               ",", Counted{t.columns[3], asDouble(last)}, ",");
    };
    if (m.outside) numbers("Addface,");
    if (m.inside) numbers("Addface2,");
}

void writeTopFace(LineBuffer& w, const Mesh& m, std::int64_t c) {
    const double N = m.N;
    if (c == 1) {
        w.line(" ");
        w.line(" ;start top");
    }
    const double T = (N - 1) * N + 1;
    if (m.outside) w.openLine("AddFace,", asDouble(T), ",");
    if (m.inside) w.openLine("AddFace2,", asDouble(T), ",");
    const double P = N * (N - 1);
    if (c < m.rows)
        w.line(asDouble(P - c + 1), ",", asDouble(P - c), ",");
    else
        w.line(asDouble(P - N + 1), ",", asDouble(P), ",");
}

// Face n (from 1) stands in row R and column c of rows + 1 rows of `rows` faces. Face row N
// writes nothing: its patches are the top cap's, written in row N + 1.
void writeFaces(LineBuffer& w, const Mesh& m, std::uint64_t first, std::uint64_t last) {
    const auto rows = std::uint64_t(m.rows);
    std::int64_t R = std::int64_t(first / rows) + 1;
    std::int64_t c = std::int64_t(first % rows) + 1;
    FaceTexts texts;
    for (std::uint64_t i = first; i < last; ++i) {
        const auto n = std::int64_t(i) + 1;
        if (R == 1)
            writeBottomFace(w, texts, m, c, n);
        else if (R < m.rows)
            writeBandFace(w, texts, m, c, n);
        else if (R == m.rows + 1)
            writeTopFace(w, m, c);
        if (c++ == m.rows) {
            c = 1;
            ++R;
        }
    }
}

// Texture line t (from 1) stands in row R and column c; the last row has one column, and an
// empty line ends each row.
void writeTextureCoordinates(LineBuffer& w, const Mesh& m, double h, double v, std::uint64_t first,
                             std::uint64_t last) {
    const auto rows = std::uint64_t(m.rows);
    std::int64_t R = std::int64_t(first / rows) + 1;
    std::int64_t c = std::int64_t(first % rows) + 1;
    // The line number counts up, the first coordinate comes back in every row, the second
    // stays for a row.
    CountingText number, second;
    TextCache firstCoordinates;
    double rowSecond = (-R / m.N) * v;
    for (std::uint64_t i = first; i < last; ++i) {
        const std::int64_t columns = R == m.rows ? 1 : m.rows;
        w.line("SetTextureCoordinates, ", Counted{number, countNumber(std::int64_t(i) + 1)}, ",",
               Cached{firstCoordinates, asDouble(((c - 1) / m.N) * h)}, ",",
               Counted{second, asDouble(rowSecond)}, ",");
        if (c++ == columns) {
            w.emptyLine();
            c = 1;
            ++R;
            rowSecond = (-R / m.N) * v;
        }
    }
}

void writeTextureBlock(ObjectWriter& w, const SpherevertesInputs& in, const Mesh& m) {
    w.line(" LoadTexture, ", in.frame.texture);
    if (m.rows >= 1) {
        const double h = readLenient(in.horzmapval, label(&SpherevertesInputs::horzmapval));
        const double v = readLenient(in.vertmapval, label(&SpherevertesInputs::vertmapval));
        const auto rows = std::uint64_t(m.rows);
        writeItems(w, (rows - 1) * rows + 1,
                   [&](LineBuffer& lines, std::uint64_t first, std::uint64_t last) {
                       writeTextureCoordinates(lines, m, h, v, first, last);
                   });
    }
    if (in.frame.dotrans == 1) w.line("SetDecalTransparentColor,", in.frame.Trans);
}

[[noreturn]] void failFractionalSegments(const std::string& text) {
    throw RunError("The number of segments must be a whole number (the box \"" +
                   std::string(label(&SpherevertesInputs::segment)) + "\" holds " +
                   quotedBoxText(text) + ").");
}

}  // namespace

double plannedLines(const SpherevertesInputs& in) {
    double lines = ObjectWriter::kHeaderLines + 5 + (in.frame.docolor == 1);
    if (in.frame.domap == 1) lines += 1 + (in.frame.dotrans == 1);
    const double N = readLenient(in.segment, label(&SpherevertesInputs::segment));
    if (N < 1) return lines;
    const double vertices = (N - 1) * N + 2;
    const double faceKinds = double(in.outside1 == 1) + double(in.inside1 == 1);
    const double bands = N >= 3 ? (N - 2) * N * faceKinds : 0;
    lines += vertices + (N + 2) + bands + (N + 2);
    if (in.frame.domap == 1) lines += vertices - 1 + N;
    return lines;
}

WrittenObject createSphereFromVertices(const SpherevertesInputs& in, SpherevertesFields& f,
                                       const RunEnvironment& env) {
    const std::string_view segmentLabel = label(&SpherevertesInputs::segment);
    f.inrad = readLenient(in.radius, label(&SpherevertesInputs::radius));
    f.inseg = readLenient(in.segment, segmentLabel);
    keepFrameTexts(in.frame, f);
    if (f.inseg == 0) failZeroSegments(in.segment, segmentLabel);
    // A fraction would make the vertex, face and texture loops disagree about the rings.
    if (f.inseg > 0 && std::floor(f.inseg) != f.inseg) failFractionalSegments(in.segment);
    f.tall = f.inrad / f.inseg;

    Mesh m{f.inrad, f.inseg, 0, in.outside1 == 1, in.inside1 == 1};
    refuseOversizedRun(plannedLines(in));
    if (f.inseg > 0) m.rows = std::int64_t(f.inseg);

    return runObjectFile(in.frame.outname, kProgressLines, env, [&](ObjectWriter& w) {
        w.line("CreateMeshBuilder,");
        w.line(";Make vertex");
        if (m.rows >= 1) {
            const VertexGrid grid(m);
            try {
                writeItems(w, grid.vertices(),
                           [&](LineBuffer& lines, std::uint64_t first, std::uint64_t last) {
                               writeVertices(lines, m, grid, first, last);
                           });
            } catch (const NumberTooLarge&) {
                // Every coordinate grows from it.
                failTooLarge(label(&SpherevertesInputs::radius), in.radius);
            }
        }
        w.line("GenerateNormals,");
        w.emptyLine();
        w.line(";Make Faces");
        if (m.rows >= 1) {
            const auto rows = std::uint64_t(m.rows);
            writeItems(w, rows * (rows + 1),
                       [&](LineBuffer& lines, std::uint64_t first, std::uint64_t last) {
                           writeFaces(lines, m, first, last);
                       });
        }
        if (in.frame.docolor == 1) w.line("SetColor,", in.frame.color, ",");
        if (in.frame.domap == 1) writeTextureBlock(w, in, m);
    });
}

}  // namespace tessaly
