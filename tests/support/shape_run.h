#pragma once
// Runs one generator and keeps what a user would see: what it wrote, the failure message and
// the progress text.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "output/object_run.h"
#include "output/run_error.h"
#include "temp_dir.h"

namespace tessaly::testing {

// Records the progress calls of a run in order.
struct RecordingProgress : ProgressSink {
    std::vector<std::string> events;
    void start(int lines) override { events.push_back("start " + std::to_string(lines)); }
    void done() override { events.push_back("done"); }
};

// A stream for the output name "-". A run keeps there the lines it wrote before it failed,
// which shows where it stopped (a named file is left as it was). The stream is a file in a
// folder of its own: Windows' tmpfile() gives two processes started at once the same name.
class CapturedStream {
public:
    CapturedStream() : stream_(openForReadingBack(folder_.path() / "stream"), &std::fclose) {
        if (!stream_) ADD_FAILURE() << "no stream in " << folder_.file("stream");
    }
    std::FILE* get() const { return stream_.get(); }
    std::string text() const {
        if (!stream_) return {};
        std::fflush(stream_.get());
        std::rewind(stream_.get());
        std::string out;
        char chunk[65536];
        while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, stream_.get()))
            out.append(chunk, got);
        return out;
    }

private:
    static std::FILE* openForReadingBack(const std::filesystem::path& path) {
#ifdef _WIN32
        return _wfopen(path.c_str(), L"w+b");
#else
        return std::fopen(path.c_str(), "w+b");
#endif
    }

    TempDir folder_;  // made before the stream and removed after it is closed
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream_;
};

struct ShapeOutcome {
    std::string file;   // what the run wrote up to where it ended; empty when it wrote nothing
    std::string error;  // empty when the run completed
    std::vector<std::string> progress;
    bool done() const { return !progress.empty() && progress.back() == "DONE"; }
};

template <class Inputs, class Fields>
ShapeOutcome runShape(WrittenObject (*create)(const Inputs&, Fields&, const RunEnvironment&),
                      Inputs in, const NumberSeparators& separators = {".", ","}) {
    CapturedStream stream;
    in.frame.outname = "-";
    ProgressLines progress;
    Fields fields;
    ShapeOutcome out;
    try {
        create(in, fields, RunEnvironment{progress, separators, stream.get()});
    } catch (const RunError& e) {
        out.error = e.what();
    }
    out.file = stream.text();
    out.progress = progress.lines();
    return out;
}

}  // namespace tessaly::testing
