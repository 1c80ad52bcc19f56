#pragma once
// The pictures the program draws itself: the splash logo and the sphere windows' icon.

#include <QIcon>
#include <QPixmap>

namespace tessaly::app {

QPixmap drawLogo(QSize size);
QIcon drawSphereIcon();

}  // namespace tessaly::app
