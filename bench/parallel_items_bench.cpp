// Where threads start to pay: the same items written by the calling thread alone and by the
// workers, for sections of 64 KiB to 8 MiB. ParallelSettings::thresholdBytes is set from where
// the parallel run becomes the faster one.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "output/parallel_items.h"

namespace {

// Lines like the vertex sphere's, about 47 bytes each, at about its speed.
void writeVertexLines(tessaly::LineBuffer& lines, std::uint64_t first, std::uint64_t last) {
    for (std::uint64_t i = first; i < last; ++i) {
        const auto n = std::int32_t(i);
        lines.line("AddVertex ,", tessaly::asDouble((n % 800 - 400) / 100.0), ",",
                   tessaly::asDouble((n % 777 - 388) / 100.0), ",", tessaly::asDouble(-1.5), ",",
                   "; Vertex", tessaly::asLong(n));
    }
}

// Arguments: the section's size in KiB, and 1 to let it start threads.
void BM_SectionOnOneOrAllThreads(benchmark::State& state) {
    const std::uint64_t items = std::uint64_t(state.range(0)) * 1024 / 47;
    tessaly::ParallelSettings& settings = tessaly::parallelSettings();
    const tessaly::ParallelSettings saved = settings;
    settings.thresholdBytes = state.range(1) ? 0 : std::numeric_limits<std::uint64_t>::max();
    const std::string file =
        (std::filesystem::temp_directory_path() / "tessaly-bench-section.csv").string();
    for (auto _ : state) {
        auto writer = tessaly::ObjectWriter::create(file);
        tessaly::writeItems(writer, items, writeVertexLines);
        writer.close();
    }
    settings = saved;
    state.SetBytesProcessed(state.iterations() * std::int64_t(std::filesystem::file_size(file)));
    std::filesystem::remove(file);
}

BENCHMARK(BM_SectionOnOneOrAllThreads)
    ->ArgsProduct({{64, 256, 512, 1024, 2048, 4096, 8192}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
