#pragma once
// Checks the files on as many threads as the machine has and hands on each result in the order
// of the files, as soon as it and those before it are done.

#include <functional>
#include <vector>

#include "cli/check_targets.h"
#include "objectfile/object_model.h"

namespace tessaly::cli {

// The five kinds of file the summary counts; a file that cannot be read has errors.
enum class Verdict { LoadsCleanly, LoadsWithWarnings, HasErrors, NotAnObject, NotChecked };

struct CheckedFile {
    const CheckTarget& target;
    const objectfile::ObjectReport& report;  // empty when not checked
    Verdict verdict;
};

Verdict verdictOf(const objectfile::ObjectReport& report);

void checkInOrder(const std::vector<CheckTarget>& targets,
                  const std::function<void(const CheckedFile&)>& handOn);

}  // namespace tessaly::cli
