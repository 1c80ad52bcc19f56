// Checking object files at the scale of a route: a generated file of 141 MB read by both parsers
// beside a plain scan of the same bytes (goal: at least 250 MB/s for both together), and the
// files made to take a reader's time or memory. Each file's peak memory is measured once, in a
// fresh process that only reads it (goal: at most twice the file size plus 64 MB).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "objectfile/object_reader.h"
#include "output/progress.h"
#include "shapes/sphere_from_vertices.h"

namespace {

using tessaly::objectfile::Parser;
using tessaly::objectfile::ReadOptions;

std::string benchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// Removes its file when the benchmarks end.
struct BenchFile {
    std::string path;
    ~BenchFile() { std::filesystem::remove(path); }
};

// The vertex sphere of 1,000 segments with texture, colour and transparency: 141 MB.
const std::string& generatedFile() {
    static const BenchFile file{[] {
        tessaly::SpherevertesInputs in{.segment = "1000"};
        in.frame.domap = in.frame.docolor = in.frame.dotrans = 1;
        in.frame.outname = benchFile("tessaly-bench-check-sphere.csv");
        tessaly::SpherevertesFields fields;
        tessaly::NoProgress progress;
        tessaly::createSphereFromVertices(in, fields, tessaly::RunEnvironment{progress, {}});
        return in.frame.outname;
    }()};
    return file.path;
}

// Writes a file of `head`, then `piece` `times` over, then `tail`.
std::string hostileFile(const char* name, const std::string& head, const std::string& piece,
                        std::size_t times, const std::string& tail) {
    const std::string file = benchFile(name);
    std::ofstream out(file, std::ios::binary);
    out << head;
    std::string block;
    for (std::size_t i = 0; i < 4096 && i < times; ++i)
        block += piece;
    const std::size_t perBlock = std::min<std::size_t>(4096, times);
    for (std::size_t done = 0; done < times; done += perBlock)
        out.write(block.data(),
                  static_cast<std::streamsize>(piece.size() * std::min(perBlock, times - done)));
    out << tail;
    return file;
}

// A run of this program that reads one file, writes its peak resident memory in kB to a
// descriptor and ends, for measuring the reader's memory alone: set by the benchmark that starts
// it, in the environment. The peak is the new program's own, none inherited from the starter.
constexpr const char* kReadOnly = "TESSALY_BENCH_READ_ONLY";
constexpr const char* kWithMeshes = "TESSALY_BENCH_WITH_MESHES";
constexpr const char* kReportTo = "TESSALY_BENCH_REPORT_TO";

long peakResidentKb() {
    long kb = -1;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
        std::fclose(status);
    }
    return kb;
}

[[maybe_unused]] const bool readOnlyRun = [] {
    const char* file = std::getenv(kReadOnly);
    const char* reportTo = std::getenv(kReportTo);
    if (!file || !reportTo) return false;
    const ReadOptions options{.keepMeshes = std::getenv(kWithMeshes) != nullptr};
    const auto report = tessaly::objectfile::readObjectFile(file, options);
    const long kb = report.fileError ? -1 : peakResidentKb();
    const ssize_t written = write(std::atoi(reportTo), &kb, sizeof kb);
    std::_Exit(written == sizeof kb ? 0 : 1);
}();

// The peak resident memory of a fresh run of this program that reads `file` once, in MB.
double peakMbOfReading(const std::string& file, bool keepMeshes) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    environment.push_back(std::string(kReadOnly) + "=" + file);
    environment.push_back(std::string(kReportTo) + "=" + std::to_string(pipeEnds[1]));
    if (keepMeshes) environment.push_back(std::string(kWithMeshes) + "=1");
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t child = 0;
    const bool started = posix_spawn(&child, self, nullptr, nullptr, argv, envp.data()) == 0;
    close(pipeEnds[1]);
    long kb = -1024;
    if (!started || read(pipeEnds[0], &kb, sizeof kb) != sizeof kb) kb = -1024;
    close(pipeEnds[0]);
    int status = 0;
    if (started) waitpid(child, &status, 0);
    return static_cast<double>(kb) / 1024.0;
}

void readBoth(benchmark::State& state, const std::string& file, bool keepMeshes) {
    const ReadOptions options{.keepMeshes = keepMeshes};
    std::size_t faces = 0, messages = 0;
    for (auto _ : state) {
        const auto report = tessaly::objectfile::readObjectFile(file, options);
        faces = report.countsOf(Parser::Current).faces;
        messages = report.messagesOf(Parser::Current).errors;
        benchmark::DoNotOptimize(report.problems.data());
    }
    const auto bytes = std::filesystem::file_size(file);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(bytes));
    state.counters["faces"] = static_cast<double>(faces);
    state.counters["errors"] = static_cast<double>(messages);
    state.counters["file_MB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["budget_MB"] = 2.0 * static_cast<double>(bytes) / (1 << 20) + 64;
    state.counters["peak_MB"] = peakMbOfReading(file, keepMeshes);
}

void BM_CheckGeneratedFile(benchmark::State& state) {
    readBoth(state, generatedFile(), false);
}
BENCHMARK(BM_CheckGeneratedFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file read for drawing: the current parser keeps its meshes.
void BM_ReadGeneratedFileWithMeshes(benchmark::State& state) {
    readBoth(state, generatedFile(), true);
}
BENCHMARK(BM_ReadGeneratedFileWithMeshes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading the same bytes and finding their line ends, and nothing more.
void BM_PlainScanOfTheGeneratedFile(benchmark::State& state) {
    const std::string& file = generatedFile();
    std::string chunk(1 << 20, '\0');
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        for (ssize_t n; (n = read(fd, chunk.data(), chunk.size())) > 0;)
            for (const char *p = chunk.data(), *end = p + n;
                 (p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)))); ++p)
                ++lines;
        close(fd);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<long long>(std::filesystem::file_size(file)));
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_PlainScanOfTheGeneratedFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1.5 KB: a cylinder of 571,000 sides turned 100 times, or 1,000 times.
void BM_HugeCylinderTurned(benchmark::State& state) {
    const int turns = static_cast<int>(state.range(0));
    const std::string file =
        hostileFile("tessaly-bench-turned.csv", "CreateMeshBuilder\nCylinder,571000,1,1,1\n",
                    "Rotate,0,1,0,1\n", static_cast<std::size_t>(turns), "");
    readBoth(state, file, state.range(1) != 0);
    std::filesystem::remove(file);
}
BENCHMARK(BM_HugeCylinderTurned)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 10 MB: one AddFace line of empty indices, each an Error in the current parser.
void BM_FaceLineOfEmptyIndices(benchmark::State& state) {
    const std::string file = hostileFile("tessaly-bench-empty-indices.csv",
                                         "CreateMeshBuilder\nAddFace", ", ", 5'000'000, "\n");
    readBoth(state, file, false);
    std::filesystem::remove(file);
}
BENCHMARK(BM_FaceLineOfEmptyIndices)->Unit(benchmark::kMillisecond)->UseRealTime();

// 12.8 MB: one line of 800,000 commands, each rescued to a line of its own.
void BM_LineOfRepeatedCommands(benchmark::State& state) {
    const std::string file = hostileFile("tessaly-bench-one-line.csv", "CreateMeshBuilder\n",
                                         "AddVertex,1,2,3,", 800'000, "AddFace,0,1,2\n");
    readBoth(state, file, false);
    std::filesystem::remove(file);
}
BENCHMARK(BM_LineOfRepeatedCommands)->Unit(benchmark::kMillisecond)->UseRealTime();

// 250 MB of blank lines after a mesh builder.
void BM_BlankLines(benchmark::State& state) {
    const std::string file = hostileFile("tessaly-bench-blank-lines.csv", "CreateMeshBuilder\n",
                                         "\n", 250'000'000, "Cube,1\n");
    readBoth(state, file, false);
    std::filesystem::remove(file);
}
BENCHMARK(BM_BlankLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
