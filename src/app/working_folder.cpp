#include "app/working_folder.h"

#include <QDir>

#include "platform/files.h"

namespace tessaly::app {

bool workingFolderTakesFiles() {
    return platform::workingFolderTakesFiles();
}

void settleWorkingFolder() {
    if (!workingFolderTakesFiles()) QDir::setCurrent(QDir::homePath());
}

}  // namespace tessaly::app
