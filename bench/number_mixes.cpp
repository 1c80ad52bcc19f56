#include "number_mixes.h"

#include <cmath>
#include <cstdint>

#include "shapes/vertex_rounding.h"

namespace {

using tessaly::asDouble;
using tessaly::Number;

constexpr double kRadius = 4;
constexpr std::int64_t kRingStride = 10;

Number countNumber(std::int64_t n) {
    return n <= 32767 ? tessaly::asInteger(static_cast<std::int16_t>(n))
                      : tessaly::asLong(static_cast<std::int32_t>(n));
}

void addVertex(std::vector<Number>& out, double latitude, double longitude, std::int64_t n) {
    const double a = tessaly::toRadians(latitude), b = tessaly::toRadians(longitude);
    out.push_back(asDouble(tessaly::hundredthsDown((kRadius * std::cos(a)) * std::cos(b))));
    out.push_back(asDouble(tessaly::hundredthsDown(kRadius * std::sin(a))));
    out.push_back(asDouble(tessaly::hundredthsDown((kRadius * std::cos(a)) * std::sin(b))));
    out.push_back(countNumber(n));
}

void addVertices(std::vector<Number>& out, std::int64_t rows) {
    const double N = double(rows), latitudeStep = 180 / N, longitudeStep = 360 / N;
    std::int64_t n = 0;
    addVertex(out, -90, 0, n++);
    double latitude = -90;
    for (std::int64_t k = 1; k < rows; ++k) {
        latitude += latitudeStep;
        for (double longitude = 0; longitude <= 359.999; longitude += longitudeStep, ++n)
            if (k % kRingStride == 0) addVertex(out, latitude, longitude, n);
    }
    addVertex(out, 90, 0, n);
}

void addFaces(std::vector<Number>& out, std::int64_t rows) {
    const double N = double(rows);
    std::int64_t n = 0;
    for (std::int64_t c = 1; c <= rows; ++c) {  // the bottom cap
        ++n;
        out.push_back(tessaly::asInteger(0));
        out.push_back(countNumber(c));
        if (c < rows) {
            out.insert(out.end(), {countNumber(c + 1), countNumber(n)});
        } else {
            out.push_back(asDouble(double(c) - N + 1));
        }
    }
    for (std::int64_t R = 2; R < rows; ++R) {  // the bands
        for (std::int64_t c = 1; c <= rows; ++c) {
            ++n;
            if (R % kRingStride != 0) continue;
            const double first = c < rows ? n - N + 1 : n - 2 * N + 1;
            const double last = c < rows ? double(n + 1) : n - N + 1;
            out.insert(out.end(),
                       {asDouble(first), asDouble(n - N), countNumber(n), asDouble(last)});
        }
    }
    const double T = (N - 1) * N + 1, P = N * (N - 1);
    for (std::int64_t c = 1; c <= rows; ++c) {  // the top cap
        out.push_back(asDouble(T));
        if (c < rows)
            out.insert(out.end(), {asDouble(P - c + 1), asDouble(P - c)});
        else
            out.insert(out.end(), {asDouble(P - N + 1), asDouble(P)});
    }
}

void addTextureCoordinates(std::vector<Number>& out, std::int64_t rows) {
    const double N = double(rows), h = 1, v = 1;
    std::int64_t t = 1;
    for (std::int64_t R = 1; R <= rows; ++R) {
        const std::int64_t columns = R == rows ? 1 : rows;
        for (std::int64_t c = 1; c <= columns; ++c, ++t)
            if (R % kRingStride == 0)
                out.insert(out.end(),
                           {countNumber(t), asDouble(((c - 1) / N) * h), asDouble((-R / N) * v)});
    }
}

double sliceRadius(double height) {
    const double square = kRadius * kRadius - height * height;
    return square >= 0 ? std::sqrt(square) : 0;
}

}  // namespace

std::vector<Number> vertexSphereNumbers() {
    constexpr std::int64_t kSegments = 1000;
    std::vector<Number> out;
    addVertices(out, kSegments);
    addFaces(out, kSegments);
    addTextureCoordinates(out, kSegments);
    return out;
}

std::vector<Number> cylinderSphereNumbers() {
    const double N = 300, tall = kRadius / N, hr = 1, vr = 1;
    std::vector<Number> out;
    for (double k = N; k >= -(N - 1); k -= 1) {
        out.insert(out.end(),
                   {asDouble(std::fabs(k - N) + 1), asDouble(N), asDouble(sliceRadius(k * tall)),
                    asDouble(sliceRadius((k - 1) * tall)), asDouble(tall), asDouble(k * tall)});
        double uRatio = 0;
        for (double i = 1; i <= 2 * N; i += 1) {
            const bool odd = std::fmod(i, 2) == 1;
            const double vRatio = odd ? ((k + N) / N) / 2 : ((k + N - 1) / N) / 2;
            if (i <= 2)
                uRatio = 0;
            else if (odd)
                uRatio = ((i - 1) / (N - 1)) / 2;
            out.insert(out.end(), {asDouble(i - 1), asDouble(hr * uRatio), asDouble(vr * -vRatio)});
        }
    }
    return out;
}
