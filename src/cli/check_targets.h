#pragma once
// What `tessaly-cli check` reports on: each file named, and the object files found in each
// folder named, sorted by the path as printed so that every run prints the same.

#include <string>
#include <vector>

namespace tessaly::cli {

struct CheckTarget {
    std::string path;  // as printed: as named, or the folder's name joined with what was found
    bool checked;      // false for B3D, X and animated objects, which are listed but not read
};

struct CheckTargets {
    std::vector<CheckTarget> files;              // sorted byte by byte, each path once
    std::vector<std::string> unreadableFolders;  // "FOLDER: reason"
};

// Folders are searched through, their own folders too (not through links to folders), for files
// ending in .csv, .b3d, .x or .animated in any case; a file named itself is taken whatever its
// name ends in.
CheckTargets findCheckTargets(const std::vector<std::string>& paths);

}  // namespace tessaly::cli
