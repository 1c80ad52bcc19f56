#pragma once
// Sizes a window that is about to be shown and centres it on its screen's free area. A window
// that would not fit, frame included, gets the largest size that does; its content then
// scrolls.

class QWidget;

namespace tessaly::app {

void fitOnScreen(QWidget& window);

}  // namespace tessaly::app
