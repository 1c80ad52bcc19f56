#include "shapes/sphere_from_cylinders.h"

#include <cmath>
#include <cstdint>

#include "output/parallel_items.h"
#include "output/run_error.h"
#include "shapes/running_sum.h"
#include "shapes/text_boxes.h"

namespace tessaly {
namespace {

constexpr int kProgressLines = 19;

std::string_view label(std::string SpherecylinderInputs::*text) {
    return boxLabel(kSpherecylinderTable, text);
}

// Radius of the sphere at the height `height`; rounding can push the poles just below zero.
double sliceRadius(double inrad, double height, const std::string& radiusText) {
    const double square = inrad * inrad - height * height;
    if (!std::isfinite(square)) failTooLarge(label(&SpherecylinderInputs::radius), radiusText);
    if (square >= 0) return std::sqrt(square);
    if (square >= -1e-9 * inrad * inrad) return 0;
    throw RunError("The square root of a negative number was needed for a slice radius.");
}

// How many values a loop from `first` down (or up) to `last` in steps of 1 takes.
double loopCount(double first, double last) {
    return first < last ? 0 : std::floor(first - last) + 1;
}

// Where the slice loop ends: 1 - inseg for a sphere, 1 for a hemisphere.
double loopEndOf(const SpherecylinderInputs& in, double inseg) {
    const double low = in.dohemi == 0 ? inseg : 0;
    return -(low - 1);
}

// Every slice's texture block has the same line numbers and first coordinates; its second
// coordinate takes turns between two values.
struct TextureTexts {
    CountingText number;
    TextCache first;
    CountingText second[2];
};

void writeTextureBlock(LineBuffer& w, TextureTexts& t, const SpherecylinderInputs& in, double k,
                       double inseg) {
    w.line(" LoadTexture, ", in.frame.texture);
    const std::string_view hLabel = label(&SpherecylinderInputs::vertmapval);
    const std::string_view vLabel = label(&SpherecylinderInputs::horzmaprate);
    const double hr = readLenient(in.vertmapval, hLabel);
    const double vr = readLenient(in.horzmaprate, vLabel);
    double uRatio = 0;
    // The second coordinate of the odd and the even lines, made by the first of each.
    double second[2] = {0, 0};
    const double last = 2 * inseg;
    for (std::int64_t i = 1; double(i) <= last; ++i) {
        const bool odd = i % 2 == 1;
        if (i <= 2) {
            const double vRatio = odd ? ((k + inseg) / inseg) / 2 : ((k + inseg - 1) / inseg) / 2;
            second[odd] = grownFrom(vr * -vRatio, vLabel, in.horzmaprate);
            uRatio = 0;
        } else if (odd) {
            uRatio = (double(i - 1) / (inseg - 1)) / 2;
        }
        w.line("SetTextureCoordinates, ", Counted{t.number, asDouble(double(i - 1))}, ",",
               Cached{t.first, asDouble(grownFrom(hr * uRatio, hLabel, in.vertmapval))}, ",",
               Counted{t.second[odd], asDouble(second[odd])}, ",");
    }
    if (in.frame.dotrans == 1) w.line("SetDecalTransparentColor,", in.frame.Trans);
}

void writeSlice(LineBuffer& w, TextureTexts& t, const SpherecylinderInputs& in,
                const SpherecylinderFields& f, double k) {
    const std::string_view radiusLabel = label(&SpherecylinderInputs::radius);
    const double lower = sliceRadius(f.inrad, (k - 1) * f.tall, in.radius);
    const double upper = sliceRadius(f.inrad, k * f.tall, in.radius);
    w.line(";Segment ", asDouble(std::fabs(k - f.inseg) + 1));
    w.line("CreateMeshBuilder,");
    w.line("Cylinder,", asDouble(f.inseg), ",", asDouble(upper), ",", asDouble(lower), ",",
           asDouble(grownFrom(f.tall, radiusLabel, in.radius)), ",");
    if (in.frame.docolor == 1) w.line("SetColor,", in.frame.color, ",");
    w.line("Translate,0,", asDouble(grownFrom(k * f.tall, radiusLabel, in.radius)), ",0,");
    w.line(" ");
    if (in.frame.domap == 1) writeTextureBlock(w, t, in, k, f.inseg);
    w.line(" ");
}

}  // namespace

double plannedLines(const SpherecylinderInputs& in) {
    const double inseg = readLenient(in.segment, label(&SpherecylinderInputs::segment));
    const double perTexture =
        in.frame.domap == 1 ? 1 + loopCount(2 * inseg, 1) + (in.frame.dotrans == 1) : 0;
    return ObjectWriter::kHeaderLines +
           loopCount(inseg, loopEndOf(in, inseg)) * (6 + (in.frame.docolor == 1) + perTexture);
}

WrittenObject createSphereFromCylinders(const SpherecylinderInputs& in, SpherecylinderFields& f,
                                        const RunEnvironment& env) {
    const std::string_view segmentLabel = label(&SpherecylinderInputs::segment);
    f.inrad = readLenient(in.radius, label(&SpherecylinderInputs::radius));
    f.inseg = readLenient(in.segment, segmentLabel);
    keepFrameTexts(in.frame, f);
    if (f.inseg == 0) failZeroSegments(in.segment, segmentLabel);
    f.tall = f.inrad / f.inseg;
    const double loopEnd = loopEndOf(in, f.inseg);
    refuseOversizedRun(plannedLines(in));

    return runObjectFile(in.frame.outname, kProgressLines, env, [&](ObjectWriter& w) {
        // k counts the slices down from inseg by 1, as the window's loop subtracts it.
        const RunningSum<double> slices(f.inseg, -1, [&](double k) { return k >= loopEnd; });
        writeItems(w, slices.passes(),
                   [&](LineBuffer& lines, std::uint64_t first, std::uint64_t last) {
                       double k = slices.at(first);
                       TextureTexts texts;
                       for (std::uint64_t slice = first; slice < last; ++slice, k -= 1)
                           writeSlice(lines, texts, in, f, k);
                   });
    });
}

}  // namespace tessaly
