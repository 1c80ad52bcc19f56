#pragma once
// Where a started program's standard output and error are caught, shared by both forms of
// RunningProgram.

#include <string>

#include "run_program.h"
#include "temp_dir.h"

namespace tessaly::testing {

struct RunningProgram::Capture {
    TempDir dir;
    std::string outPath = dir.file("out");
    std::string errPath = dir.file("err");
};

}  // namespace tessaly::testing
