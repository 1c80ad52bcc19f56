#pragma once
// Small object files for the preview tests, each a mesh of separate triangles.

#include <QString>
#include <string>

#include "temp_dir.h"

namespace tessaly::testing {

// An object of one mesh with `faces` triangles.
inline std::string objectText(int faces) {
    std::string text = "CreateMeshBuilder\n";
    for (int i = 0; i < faces; ++i) {
        const std::string x = std::to_string(i);
        text += "AddVertex," + x + ",0,0\nAddVertex," + x + ",1,0\nAddVertex," + x + ",0,1\n";
        text += "AddFace," + std::to_string(3 * i) + "," + std::to_string(3 * i + 1) + "," +
                std::to_string(3 * i + 2) + "\n";
    }
    return text;
}

inline QString writeObject(const TempDir& dir, const std::string& name, int faces) {
    const std::string file = dir.file(name);
    writeFile(file, objectText(faces));
    return QString::fromStdString(file);
}

// The status line's first words for an object of objectText(faces).
inline QString countsOf(int faces) {
    return QString("1 mesh, %1 vertices, %2 face%3;")
        .arg(3 * faces)
        .arg(faces)
        .arg(faces == 1 ? "" : "s");
}

}  // namespace tessaly::testing
