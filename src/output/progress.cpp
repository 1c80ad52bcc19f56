#include "output/progress.h"

namespace tessaly {

void ProgressLines::start(int emptyLines) {
    lines_.assign(emptyLines, std::string());
    lines_.push_back(" Creating");
}

void ProgressLines::done() {
    lines_.push_back("DONE");
}

}  // namespace tessaly
