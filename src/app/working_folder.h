#pragma once
// Relative output names land in the working folder. A launcher may start the program in a
// folder where it cannot create files (such as "/"); then the home folder takes its place.

namespace tessaly::app {

// Whether a file can be created in the working folder.
bool workingFolderTakesFiles();

// Moves to the home folder when the working folder takes no files; otherwise stays.
void settleWorkingFolder();

}  // namespace tessaly::app
