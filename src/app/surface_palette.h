#pragma once
// The colours of a generator window's surface: the light orange of every window, and for
// disabled captions a dark brown that stays readable on it, where the system's grey nearly
// vanishes.

#include <QColor>
#include <QPalette>

namespace tessaly::app {

inline const QColor kLightOrange(255, 192, 128);

// `base` with the surface's colours: the orange as the window colour in every state, the
// brown as the text colour of disabled controls.
QPalette surfacePalette(QPalette base);

}  // namespace tessaly::app
