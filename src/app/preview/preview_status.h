#pragma once
// The preview's status line: what the object holds, and what the simulator's two parsers would
// say about it.

#include <QString>

#include "objectfile/object_model.h"

namespace tessaly::app {

// "2 meshes, 36 vertices, 12 faces", then the problems per parser and the first few of them.
QString statusText(const objectfile::ObjectReport& report);

}  // namespace tessaly::app
