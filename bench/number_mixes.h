#pragma once
// The numbers that two large runs write, with their types and in their order, computed as
// their generators compute them: the value mixes that the number form is measured on.

#include <vector>

#include "output/number_form.h"

// sphere-vertex --segments 1000 with texture, colour and transparency: every tenth ring of its
// vertex, face and texture lines (the full run writes about 11 million numbers).
std::vector<tessaly::Number> vertexSphereNumbers();

// sphere-cylinder --segments 300 --use-texture: all its numbers, about a million.
std::vector<tessaly::Number> cylinderSphereNumbers();
