#include "shapes/ring_pairs.h"

#include "output/run_error.h"
#include "shapes/text_boxes.h"

namespace tessaly {
namespace {

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string segmentsBox(const std::string& text) {
    return "The box " + quoted(kSegmentsLabel) + " holds " + quotedBoxText(text);
}

// A whole-number loop from `first` in steps of 2 while the counter is at most `last`.
double passesInStepsOfTwo(double first, float last) {
    return last < first ? 0 : std::floor((last - first) / 2) + 1;
}

}  // namespace

float readSegmentCount(const std::string& text) {
    const float n = float(readLenient(text, kSegmentsLabel));
    if (!std::isfinite(n))
        throw RunError(segmentsBox(text) + ", a number too large for a segment count.");
    return n;
}

RingCounts countRings(float n, RingSweep sweep, const std::string& segmentsText) {
    if (!std::isfinite(2 * n - 1))
        throw RunError(segmentsBox(segmentsText) +
                       ", a segment count too large to number the closing face.");
    RingCounts counts;
    counts.sideFaces = passesInStepsOfTwo(1, 2 * n - 2);
    if (n == 0) return counts;  // the run stops before the first pair
    const float step = 360 / n;
    if (!std::isfinite(step)) return counts;

    // Walk the counter as the run will: a step too small to move it must not loop for ever.
    const double maxPairs = kMaxObjectLines / 2;
    for (float angle = sweep.first; inSweep(angle, step, sweep); angle += step) {
        if (++counts.pairs > maxPairs)
            throw RunError(segmentsBox(segmentsText) +
                           ": so many segments would make an object of more than 20000000 "
                           "lines; use fewer segments.");
    }
    return counts;
}

float angleStep(float n, const std::string& segmentsText) {
    if (n == 0) failZeroSegments(segmentsText, kSegmentsLabel);
    const float step = 360 / n;
    if (!std::isfinite(step))
        throw RunError(segmentsBox(segmentsText) +
                       ": 360 divided by it is too large for the angle between segments.");
    return step;
}

void writeSideFace(ObjectWriter& w, std::string_view command, std::int32_t j) {
    w.line(command, asLong(j - 1), ", ", asLong(j), ", ", asLong(j + 2), ", ", asLong(j + 1), ",");
}

void writeClosingFace(ObjectWriter& w, std::string_view command, float n) {
    const float secondLast = 2 * n - 2;
    const float last = 2 * n - 1;
    w.line(command, asSingle(secondLast), ", ", asSingle(last), ", 1, 0,");
}

double ringTextureLines(const FrameInputs& frame, float n) {
    if (frame.domap != 1) return 0;
    return 1 + 2 * passesInStepsOfTwo(0, 2 * n - 1) + (frame.dotrans == 1);
}

void writeRingTexture(ObjectWriter& w, const RingTexture& texture, float n) {
    w.line(" LoadTexture, ", texture.frame.texture);
    const double h = readLenient(texture.horzmaprate, "Horz. map rate");
    const double v = texture.oddSign * readLenient(texture.vertmaprate, "Vertical map rate");
    const float last = 2 * n - 1;
    const float divisor = n - 1;
    for (double k = 0; k <= last; k += 2) {
        if (divisor == 0)
            throw RunError(segmentsBox(texture.segmentsText) +
                           ": the texture coordinates divide by the number of segments minus 1, "
                           "which is 0.");
        const float share = float(k / 2) / divisor;
        const double u = grownFrom(share * h, "Horz. map rate", texture.horzmaprate);
        w.line("SetTextureCoordinates, ", asLong(std::int32_t(k)), ", ", asDouble(u), ", ", "0",
               ",");
        w.line("SetTextureCoordinates, ", asLong(std::int32_t(k + 1)), ", ", asDouble(u), ", ",
               asDouble(v), ",");
    }
    if (texture.frame.dotrans == 1) w.line("SetDecalTransparentColor,", texture.frame.Trans);
}

}  // namespace tessaly
