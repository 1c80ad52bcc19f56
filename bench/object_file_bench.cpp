// Writing object files: whole runs to disk, and the writer against formatting alone.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "output/object_writer.h"
#include "shapes/sphere_from_cylinders.h"
#include "shapes/sphere_from_vertices.h"

namespace {

std::atomic<long long> allocations{0};

std::string benchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// Texture lines of a large sphere: 2 x 300 slices of 600 coordinate lines, about 360,000 lines.
void BM_SphereFileWithTexture(benchmark::State& state) {
    tessaly::SpherecylinderInputs in{.segment = "300"};
    in.frame.domap = 1;
    in.frame.outname = benchFile("tessaly-bench-sphere.csv");
    tessaly::SpherecylinderFields fields;
    tessaly::NoProgress progress;
    long long perRun = 0;
    for (auto _ : state) {
        const long long before = allocations.load();
        tessaly::createSphereFromCylinders(in, fields, tessaly::RunEnvironment{progress, {}});
        perRun = allocations.load() - before;
    }
    const auto bytes = std::filesystem::file_size(in.frame.outname);
    const double lines = 2.0 * 300 * (6 + 1 + 600);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(lines));
    state.counters["allocs_per_line"] = perRun / lines;
    std::filesystem::remove(in.frame.outname);
}

// The vertex sphere with everything on at N = 1000: about 3 million lines.
void BM_SphereFromVerticesThousand(benchmark::State& state) {
    tessaly::SpherevertesInputs in{.segment = "1000"};
    in.frame.domap = in.frame.docolor = in.frame.dotrans = 1;
    in.frame.outname = benchFile("tessaly-bench-vertex-sphere.csv");
    tessaly::SpherevertesFields fields;
    tessaly::NoProgress progress;
    for (auto _ : state)
        tessaly::createSphereFromVertices(in, fields, tessaly::RunEnvironment{progress, {}});
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(in.frame.outname));
    std::filesystem::remove(in.frame.outname);
}

constexpr int kLines = 100'000;

tessaly::Number u(int i) {
    return tessaly::asDouble(i * 0.001953125);
}
tessaly::Number v(int i) {
    return tessaly::asDouble(-(i % 17) / 16.0);
}

// The writer's cost per line, to hold against BM_FormatTheSameNumbers.
void BM_WriterCoordinateLines(benchmark::State& state) {
    for (auto _ : state) {
        auto writer = tessaly::ObjectWriter::create("/dev/null");
        for (int i = 0; i < kLines; ++i)
            writer.line("SetTextureCoordinates, ", tessaly::asDouble(i), ",", u(i), ",", v(i), ",");
        writer.close();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_FormatTheSameNumbers(benchmark::State& state) {
    char buffer[3 * tessaly::kMaxNumberChars];
    for (auto _ : state) {
        for (int i = 0; i < kLines; ++i) {
            char* end = tessaly::formatNumber(buffer, tessaly::asDouble(i));
            end = tessaly::formatNumber(end, u(i));
            end = tessaly::formatNumber(end, v(i));
            benchmark::DoNotOptimize(end);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_SphereFileWithTexture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SphereFromVerticesThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriterCoordinateLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatTheSameNumbers)->Unit(benchmark::kMillisecond);

}  // namespace

// Counting allocations shows that a run allocates nothing per line. g++ takes the replaced
// operators for a mismatched pair at inlined call sites; they are a matched malloc/free pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
