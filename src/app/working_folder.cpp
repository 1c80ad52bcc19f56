#include "app/working_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>

namespace tessaly::app {

bool workingFolderTakesFiles() {
    // An unnamed file that vanishes on close: the real test, for root and read-only mounts too,
    // and it leaves nothing behind in the user's folder.
    const int probe = ::open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe >= 0) {
        ::close(probe);
        return true;
    }
    // File systems without unnamed files answer by the folder's permissions.
    if (errno == EOPNOTSUPP || errno == EISDIR) return ::access(".", W_OK) == 0;
    return false;
}

void settleWorkingFolder() {
    if (!workingFolderTakesFiles()) QDir::setCurrent(QDir::homePath());
}

}  // namespace tessaly::app
