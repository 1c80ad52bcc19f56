// The number form against the one it replaced, on the numbers that two large runs write.

#include <benchmark/benchmark.h>

#include <vector>

#include "number_form_baseline.h"
#include "number_mixes.h"
#include "output/number_form.h"

namespace {

using tessaly::Number;
using Mix = std::vector<Number> (*)();

template <char* (*Format)(char*, Number), Mix mix>
void formatMix(benchmark::State& state) {
    const std::vector<Number> numbers = mix();
    char buffer[tessaly::kMaxNumberChars];
    for (auto _ : state) {
        for (const Number& n : numbers) {
            char* end = Format(buffer, n);
            benchmark::DoNotOptimize(end);
            benchmark::ClobberMemory();
        }
    }
    const double values = double(state.iterations()) * double(numbers.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(values));
    state.counters["per_value"] =
        benchmark::Counter(values, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(formatMix<tessaly::formatNumber, vertexSphereNumbers>)->Name("NumberForm/VertexSphere");
BENCHMARK(formatMix<baseline::formatNumber, vertexSphereNumbers>)
    ->Name("NumberFormBefore/VertexSphere");
BENCHMARK(formatMix<tessaly::formatNumber, cylinderSphereNumbers>)
    ->Name("NumberForm/CylinderSphere");
BENCHMARK(formatMix<baseline::formatNumber, cylinderSphereNumbers>)
    ->Name("NumberFormBefore/CylinderSphere");

}  // namespace
