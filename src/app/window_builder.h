#pragma once
// Builds a generator window's controls from its description onto its drawing surface: the
// instruction and mode title on top; on the left the window's own inputs and its mode options
// (in the order the description asks for), then the frame's rows with the Create button below;
// the help label on the right. Controls are created top to bottom, which is also their Tab
// order.

#include <QFont>

#include "app/window_description.h"

class QWidget;

namespace tessaly::app {

void buildControls(QWidget& surface, const WindowDescription& description);

// The font of the labels, boxes and buttons that the window gives no font of their own.
QFont controlFont(const WindowDescription& description);

}  // namespace tessaly::app
