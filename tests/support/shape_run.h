#pragma once
// Runs one generator into a fresh folder and keeps what a user would see: the file, the
// failure message and the progress text.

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

struct ShapeOutcome {
    std::string file;   // empty when no file was created
    std::string error;  // empty when the run completed
    std::vector<std::string> progress;
    bool done() const { return !progress.empty() && progress.back() == "DONE"; }
};

template <class Inputs, class Fields>
ShapeOutcome runShape(void (*create)(const Inputs&, Fields&, const RunEnvironment&), Inputs in,
                      const NumberSeparators& separators = {".", ","}) {
    TempDir dir;
    in.frame.outname = dir.file("object.csv");
    ProgressLines progress;
    Fields fields;
    ShapeOutcome out;
    try {
        create(in, fields, RunEnvironment{progress, separators});
    } catch (const RunError& e) {
        out.error = e.what();
    }
    out.file = readFile(in.frame.outname);
    out.progress = progress.lines();
    return out;
}

}  // namespace tessaly::testing
