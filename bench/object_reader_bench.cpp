// Reading object files back as the simulator does: a vertex sphere of about 100,000 faces,
// the size the preview reads (target: well under a second for both parsers).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "objectfile/object_reader.h"
#include "output/progress.h"
#include "shapes/sphere_from_vertices.h"

namespace {

void BM_ReadVertexSphereOf100kFaces(benchmark::State& state) {
    tessaly::SpherevertesInputs in{.segment = "320"};  // 102,400 faces
    in.frame.domap = in.frame.docolor = in.frame.dotrans = 1;
    in.frame.outname =
        (std::filesystem::temp_directory_path() / "tessaly-bench-read-sphere.csv").string();
    tessaly::SpherevertesFields fields;
    tessaly::NoProgress progress;
    tessaly::createSphereFromVertices(in, fields, tessaly::RunEnvironment{progress, {}});
    std::size_t faces = 0;
    for (auto _ : state) {
        const auto report = tessaly::objectfile::readObjectFile(in.frame.outname);
        faces = report.countsOf(tessaly::objectfile::Parser::Current).faces;
        benchmark::DoNotOptimize(report.meshes.data());
    }
    state.counters["faces"] = static_cast<double>(faces);
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(in.frame.outname));
    std::filesystem::remove(in.frame.outname);
}
BENCHMARK(BM_ReadVertexSphereOf100kFaces)->Unit(benchmark::kMillisecond);

}  // namespace
