#include "shapes/sphere_from_vertices.h"

#include <cmath>
#include <cstdint>

#include "output/run_error.h"
#include "shapes/text_boxes.h"
#include "shapes/vertex_rounding.h"

namespace tessaly {
namespace {

constexpr int kProgressLines = 20;
constexpr std::string_view kRadiusLabel = "Radius of Sphere";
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

void writeVertex(ObjectWriter& w, double r, double latitude, double longitude, std::int64_t n) {
    const double a = toRadians(latitude);
    const double b = toRadians(longitude);
    const double x = hundredthsDown((r * std::cos(a)) * std::cos(b));
    const double y = hundredthsDown(r * std::sin(a));
    const double z = hundredthsDown((r * std::cos(a)) * std::sin(b));
    w.line("AddVertex ,", asDouble(x), ",", asDouble(y), ",", asDouble(z), ",", "; Vertex",
           countNumber(n));
}

void writeVertices(ObjectWriter& w, const Mesh& m) {
    if (m.rows < 1) return;
    const double latitudeStep = 180 / m.N;
    const double longitudeStep = 360 / m.N;
    std::int64_t n = 0;
    writeVertex(w, m.r, -90, 0, n++);
    double latitude = -90;
    for (std::int64_t k = 1; k < m.rows; ++k) {
        latitude += latitudeStep;
        for (double longitude = 0; longitude <= 359.999; longitude += longitudeStep)
            writeVertex(w, m.r, latitude, longitude, n++);
    }
    writeVertex(w, m.r, 90, 0, n);
}

void writeBottomFace(ObjectWriter& w, const Mesh& m, std::int64_t c, std::int64_t n) {
    if (m.outside) w.openLine("AddFace,", asInteger(0), ",");
    if (m.inside) w.openLine("AddFace2,", asInteger(0), ",");
    if (c < m.rows) {
        w.line(countNumber(c), ",", countNumber(c + 1), ",", countNumber(n));
        return;
    }
    w.line(countNumber(c), ",", asDouble(double(c) - m.N + 1), ",");
    w.line(" ;end bottom");
    w.line(" ");
}

void writeBandFace(ObjectWriter& w, const Mesh& m, std::int64_t c, std::int64_t n) {
    const double N = m.N;
    const double first = c < m.rows ? n - N + 1 : n - 2 * N + 1;
    const double last = c < m.rows ? double(n + 1) : n - N + 1;
    if (m.outside)
        w.line("Addface,", asDouble(first), ",", asDouble(n - N), ",", countNumber(n), ",",
               asDouble(last), ",");
    if (m.inside)
        w.line("Addface2,", asDouble(first), ",", asDouble(n - N), ",", countNumber(n), ",",
               asDouble(last), ",");
}

void writeTopFace(ObjectWriter& w, const Mesh& m, std::int64_t c) {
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

// Face row N writes nothing: its patches are the top cap's, written in row N + 1.
void writeFaces(ObjectWriter& w, const Mesh& m) {
    std::int64_t n = 0;
    if (m.rows < 1) return;
    for (std::int64_t R = 1; R <= m.rows + 1; ++R) {
        for (std::int64_t c = 1; c <= m.rows; ++c) {
            ++n;
            if (R == 1)
                writeBottomFace(w, m, c, n);
            else if (R < m.rows)
                writeBandFace(w, m, c, n);
            else if (R == m.rows + 1)
                writeTopFace(w, m, c);
        }
    }
}

void writeTextureBlock(ObjectWriter& w, const SpherevertesInputs& in, const Mesh& m) {
    w.line(" LoadTexture, ", in.frame.texture);
    if (m.rows >= 1) {
        const double h = readLenient(in.horzmapval, "Horz. map rate");
        const double v = readLenient(in.vertmapval, "Vertical map rate");
        std::int64_t t = 1;
        for (std::int64_t R = 1; R <= m.rows; ++R) {
            const std::int64_t columns = R == m.rows ? 1 : m.rows;
            for (std::int64_t c = 1; c <= columns; ++c) {
                w.line("SetTextureCoordinates, ", countNumber(t), ",",
                       asDouble(((c - 1) / m.N) * h), ",", asDouble((-R / m.N) * v), ",");
                ++t;
            }
            w.emptyLine();
        }
    }
    if (in.frame.dotrans == 1) w.line("SetDecalTransparentColor,", in.frame.Trans);
}

[[noreturn]] void failFractionalSegments(const std::string& text) {
    throw RunError(
        "The number of segments must be a whole number (the box \"Number of segments\" holds " +
        quotedBoxText(text) + ").");
}

}  // namespace

double plannedLines(const SpherevertesInputs& in) {
    double lines = ObjectWriter::kHeaderLines + 5 + (in.frame.docolor == 1);
    if (in.frame.domap == 1) lines += 1 + (in.frame.dotrans == 1);
    const double N = readLenient(in.segment, "Number of segments");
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
    f.inrad = readLenient(in.radius, kRadiusLabel);
    f.inseg = readLenient(in.segment, "Number of segments");
    keepFrameTexts(in.frame, f);
    if (f.inseg == 0) failZeroSegments(in.segment, "Number of segments");
    // A fraction would make the vertex, face and texture loops disagree about the rings.
    if (f.inseg > 0 && std::floor(f.inseg) != f.inseg) failFractionalSegments(in.segment);
    f.tall = f.inrad / f.inseg;

    Mesh m{f.inrad, f.inseg, 0, in.outside1 == 1, in.inside1 == 1};
    refuseOversizedRun(plannedLines(in));
    if (f.inseg > 0) m.rows = std::int64_t(f.inseg);

    return runObjectFile(in.frame.outname, kProgressLines, env, [&](ObjectWriter& w) {
        w.line("CreateMeshBuilder,");
        w.line(";Make vertex");
        try {
            writeVertices(w, m);
        } catch (const NumberTooLarge&) {
            failTooLarge(kRadiusLabel, in.radius);  // every coordinate grows from it
        }
        w.line("GenerateNormals,");
        w.emptyLine();
        w.line(";Make Faces");
        writeFaces(w, m);
        if (in.frame.docolor == 1) w.line("SetColor,", in.frame.color, ",");
        if (in.frame.domap == 1) writeTextureBlock(w, in, m);
    });
}

}  // namespace tessaly
