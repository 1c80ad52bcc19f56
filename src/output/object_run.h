#pragma once
// The run that every generator shares: progress text, file, header, the shape's lines, close,
// "DONE". A failure anywhere stops it there and leaves the file closed with what was written.

#include <cstdio>
#include <string>

#include "output/locale_number.h"
#include "output/object_writer.h"
#include "output/progress.h"

namespace tessaly {

// What a run needs beyond its window's inputs.
struct RunEnvironment {
    ProgressSink& progress;
    NumberSeparators separators;      // for the boxes read in the regional settings
    std::FILE* dashStream = nullptr;  // when set, the output name "-" writes there
};

ObjectWriter openObjectFile(const std::string& outname, const RunEnvironment& env);

template <class WriteShape>
void runObjectFile(const std::string& outname, int progressLines, const RunEnvironment& env,
                   WriteShape&& writeShape) {
    env.progress.start(progressLines);
    ObjectWriter writer = openObjectFile(outname, env);
    writer.header();
    writeShape(writer);
    writer.close();
    env.progress.done();
}

}  // namespace tessaly
