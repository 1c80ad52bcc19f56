#include "objectfile/problem_log.h"

namespace tessaly::objectfile {

bool ProblemLog::keeps(int line) const {
    if (kept_.size() >= kMessagesKeptPerFile) return false;
    const auto slot = lines_.find(line);
    return slot == lines_.end() || slot->second.kept < kMessagesKeptPerLine;
}

void ProblemLog::add(int line, Level level, std::string message, bool losesObject) {
    ++(level == Level::Error ? counts_.errors : counts_.warnings);
    if (!losesObject && kept_.size() >= kMessagesKeptPerFile) {
        ++counts_.leftOut;
        ++counts_.leftOutOfFile;
        return;
    }
    LineSlot& slot = lines_[line];
    if (!losesObject && slot.kept >= kMessagesKeptPerLine) {
        ++kept_[slot.last].moreOnLine;
        ++counts_.leftOut;
        return;
    }
    ++slot.kept;
    slot.last = kept_.size();
    kept_.push_back(Problem{line, level, parser_, std::move(message), losesObject, 0});
}

}  // namespace tessaly::objectfile
